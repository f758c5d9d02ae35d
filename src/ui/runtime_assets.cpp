#include "src/ui/runtime_assets.h"

#include <memory>
#include <unordered_map>

#include "engine/core/engine.h"

namespace {
// Keyed by address; the stored token proves the entry is the same object (a token
// held here is never reused for another object).
std::unordered_map<const engine::Object*, std::shared_ptr<engine::LifeToken>>& Table() {
    static std::unordered_map<const engine::Object*, std::shared_ptr<engine::LifeToken>> t;
    return t;
}
const bool kReset = (engine::Engine::OnReset([] { Table().clear(); }), true);
}  // namespace

void RuntimeAssets::Mark(const engine::Object& asset) {
    auto& t = Table();
    if (t.size() > 256) std::erase_if(t, [](const auto& e) { return !e.second->alive; });
    t[&asset] = asset.life();
}

bool RuntimeAssets::IsRuntime(const engine::Object& asset) {
    auto& t = Table();
    auto it = t.find(&asset);
    return it != t.end() && it->second == asset.life();
}
