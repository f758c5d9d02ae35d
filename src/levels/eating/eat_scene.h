// EatScene: the eat scene of a level, a component on the level's "GameView". The
// decorated treat is put away, the edible picture takes the stage and a tap-to-eat
// button grows in and pulses; tapping it switches the eating tool on (the edible
// picture's first child, an EatCotton), and when the tool reports the treat eaten the
// level offers Next; 1.5 s later the treat is whole again and the button is back as an
// eat-again button. Next saves the play counters and returns to the map.
//
// Counters: "myplaytime" + 1 at each opening (ice-pop levels); "play_lv_times" + 1 and
// the completed-level count + 1 at the level's end. The level-specific parts are the
// policy and the put-away hooks the level sets.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"
#include "src/levels/eating/eat_scene_policy.h"
#include "src/levels/eating/eating_receiver.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace eating {

class EatScene : public engine::Component, public EatingReceiver {
public:
    EatScenePolicy policy;
    engine::Ref<engine::SceneObject> tapToEat;   // frame switcher (0 tap, 1 eat again); first child: its glow
    engine::Ref<engine::SceneObject> eatPicPop;  // shown while the scene opens
    engine::Ref<engine::SceneObject> eatPic;     // the eating canvas and checker; first child: the tool
    engine::Ref<engine::SceneObject> botton;     // the eating controls
    engine::Ref<engine::ParticleSystem> tool_full;  // the eat-again sparkle (ice-pop levels)
    // The level's own steps: before the opening's blocker (hide its step buttons), the
    // put-away of the decorated treat, before the button shrinks, once the tool is on.
    std::function<void()> beforeOpening;
    std::function<void()> putAway;
    std::function<void()> beforeTap;
    std::function<void()> onToolOn;

    // Starts the opening (a routine on this component).
    void StartEatingScence();
    engine::Routine EatingScence();
    // The tap-to-eat button's click.
    void tapToEatButton();
    void Eating(RenderTexturePainter& completeName) override;
    // The Next action after eating: counters, then the map.
    void Restart();
    void AddPlayLvTimes();
    int GetPlayLvTimes() const;
    int rateus() const;
    void PlayAgain();
    void HideParticleShow(engine::SceneObject& parti, engine::Transform& t);

    bool opened() const { return opened_; }

    static void Messages(engine::MessageTable& t) {
        t.on("tapToEatButton", &EatScene::tapToEatButton);
        t.on("EatingScence", &EatScene::StartEatingScence);
    }

private:
    void GrowAndPulse(float legSeconds, std::function<void()> done);
    void ShowButtonReset();
    void SetToolActive(bool on);
    void EatAgainReady();
    bool opened_ = false;
};

}  // namespace eating
