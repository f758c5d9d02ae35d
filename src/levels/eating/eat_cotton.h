// EatCotton: the eating tool. It sits on the first child of the edible picture of an
// eat scene; the scene activates it when the child taps to eat. While it is active
// every press that is not on the UI bites each of its canvases at the pointer (a pen
// stamp takes the picture away and a 28 x 28 pixel square above and right of the
// pointer is ticked on the canvas's coverage checker). When the eaten share reaches
// completeRate the tool hands the canvas to its level's eat receiver and switches
// itself off.
//
// Around the bites it keeps a tap-frenzy counter (each tap +1, each 0.2 s tick -1; at
// 14 or more the sparkle `lizi` lights and a cheer plays once per frenzy, re-armed when
// the count falls through 8 to 10) and a bite counter that speaks a taste word on every
// tenth bite. A spoon (a sprite drag with a hover listener) bites through OnSpoonEnter.
//
// What differs between the levels is the policy (eat_tool_policy.h).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "src/levels/eating/eat_tool_policy.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"

namespace engine {
class SceneObject;
class Texture2D;
class Transform;
}  // namespace engine
class RenderTexturePainter;

namespace eating {

class EatCotton : public engine::Component {
public:
    EatToolPolicy policy;
    std::vector<engine::Ref<RenderTexturePainter>> painterCanvas;  // each with its PaintCompleteChecker
    std::shared_ptr<engine::Texture2D> penTex;                     // the bite stamp (optional)
    float penScale = 0.3f;
    engine::Ref<engine::ParticleSystem> click;   // required
    engine::Ref<engine::ParticleSystem> click2;  // optional
    float completeRate = 0.9f;
    engine::Ref<engine::ParticleSystem> click3;  // optional
    int nums = 0;                                // bites since the last taste word
    std::array<std::string, 4> decorationSoundName{"yummy", "tasty", "sweet", "delicious"};
    engine::Ref<engine::Transform> parent;       // its children are hidden when the treat is eaten
    bool _isPlay17 = true;                       // the cheer is armed
    engine::Ref<engine::SceneObject> lizi;       // the frenzy sparkle
    float time = 0.f;                            // seconds since the last frenzy tick
    int num = 0;                                 // the frenzy counter

    static constexpr float kTickSeconds = 0.2f;
    static constexpr int kFrenzyCount = 14;

    void Start() override;
    void Update() override;
    // Bound to the spoon's hover listener.
    void OnSpoonEnter(SpriteDragHoverListener& s);

    static void Messages(engine::MessageTable& t) { t.on("OnSpoonEnter", &EatCotton::OnSpoonEnter); }

private:
    void Tick();
    // One bite of every canvas at a screen point.
    void ClickTool(engine::Vec3 screen);
    void CountBite(const std::string& wordPrefix);
    void PlayClicks(engine::Vec3 world);
};

}  // namespace eating
