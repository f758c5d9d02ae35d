#include "src/ui/ui_services.h"

#include "engine/core/engine.h"

namespace {
struct State {
    bool blocked = false;
    engine::Event<const std::string&> sounds;
};
State& S() {
    static State s;
    return s;
}
const bool kReset = (engine::Engine::OnReset([] {
                         S().blocked = false;
                         S().sounds.RemoveAllListeners();
                     }),
                     true);
}  // namespace

namespace UiServices {

void PlaySound(const std::string& resourcePath, float, float) { S().sounds.Invoke(resourcePath); }

void PlayPageMusic(const std::shared_ptr<engine::AudioClip>&) {}

void SetWorldInputBlocked(bool blocked) { S().blocked = blocked; }
bool worldInputBlocked() { return S().blocked; }

engine::Event<const std::string&>& soundRequested() { return S().sounds; }

}  // namespace UiServices
