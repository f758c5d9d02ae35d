// The fixture of Level 2's tests: the real scene loaded, its view, a probe that hears the
// hand-over to decorating, and the tools' and objects' states and screen places.
#pragma once
#include <string>

#include "engine/tween/tween.h"
#include "src/levels/level23_play.h"
#include "src/levels/level2/level2_view.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/sprite_touch.h"

namespace level2_test {

// Hears the hand-over to decorating on the view's object.
class DecorateProbe : public engine::Component {
public:
    int started = 0;
    void StartDecorate() { ++started; }
    static void Messages(engine::MessageTable& t) { t.on("StartDecorate", &DecorateProbe::StartDecorate); }
};

class Level2Test : public level_play::PlayTest {
protected:
    Level2::GameViewController* view = nullptr;
    DecorateProbe* probe = nullptr;

    void Load() {
        engine::SceneManager::LoadSceneNow("Level2");
        engine::SceneObject* go = engine::SceneObject::Find("GameView");
        ASSERT_TRUE(go);
        view = go->GetComponent<Level2::GameViewController>();
        ASSERT_TRUE(view);
        probe = &go->AddComponent<DecorateProbe>();
    }
    static CollisionTriggerTool* ToolOf(const std::string& tool) {
        engine::Transform* t = Obj("/Canvas/LevelUI/Tools/" + tool);
        return t ? t->gameObject().GetComponent<CollisionTriggerTool>() : nullptr;
    }
    // The tool can be dragged (and is not sliding in).
    static bool DragOn(const std::string& tool) {
        auto* c = ToolOf(tool);
        return CanDrag(tool) && !engine::Tweens::IsTweening(c->transform());
    }
    static bool CanDrag(const std::string& tool) {
        auto* c = ToolOf(tool);
        return c && c->drager() && c->drager()->canDrag();
    }
    static bool TapOn(const std::string& path) {
        engine::Transform* t = Obj(path);
        auto* s = t ? t->gameObject().GetComponent<SpriteTouch>() : nullptr;
        return s && s->enabled();
    }
    static bool SpriteDragOn(engine::Transform* t) {
        auto* d = t ? t->gameObject().GetComponent<SpriteDrag>() : nullptr;
        return d && d->enabled() && d->canDrag();
    }
    // Lets the object at `t` go where no step takes it: it flies back to where it was
    // picked up, can be dragged again, and the drag hint leads to `hintTo` again.
    static void LetGoOnNothingGoesHome(engine::Transform& t, engine::Vec3 hintTo) {
        const engine::Vec3 home = t.position();
        DragTo(ScreenOf(t), kNothing);
        EXPECT_TRUE(WaitUntil([&t, home] {
            return !engine::Tweens::IsTweening(t) && engine::Vec3::Distance(t.position(), home) < 0.01f;
        }, 2)) << t.gameObject().name() << " goes home";
        EXPECT_TRUE(SpriteDragOn(&t)) << t.gameObject().name();
        EXPECT_TRUE(HintReaches(hintTo)) << t.gameObject().name() << ": the hint shows again";
    }
    // A screen point over nothing a step takes (left, under the top buttons).
    static constexpr level_play::Vec2 kNothing{110, 880};
    static level_play::Vec2 Tool(const std::string& name) { return ScreenOf("/Canvas/LevelUI/Tools/" + name); }
    static level_play::Vec2 Make(const std::string& path) { return ScreenOf("/Container/Make/" + path); }
};

}  // namespace level2_test
