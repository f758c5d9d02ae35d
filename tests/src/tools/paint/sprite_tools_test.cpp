/*
 * Tests the sprite tools that paint canvases, lay foam and rinse it off while a sprite is dragged,
 * mainly how they finish. Progress comes from check points, and reaching the rate of 0.9 switches
 * the sprite's dragging off for good. Some tests invoke the drag actions by hand to control every
 * step, while others send scripted finger input through the collider and the drag component. In
 * the foam tool, completion is held back until the sprite has returned home, so the order is rate
 * reached, drag off, return, then onComplete.
 */
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "paint_fixture.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/paint/sprite_foam_tool.h"
#include "src/tools/paint/sprite_scribble_tool.h"

using engine::Vec2;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

namespace paint_test {
namespace {

class SpriteToolsTest : public PaintTest {
protected:
    // The renderer and the collider go on before the drag component. No sprite is given to the
    // renderer, so tests that press the object with a finger set the collider's size themselves.
    SpriteDrag& MakeDragged(const std::string& name) {
        auto& obj = engine::SceneObject::Create(name);
        obj.AddComponent<engine::SpriteRenderer>();
        obj.AddComponent<engine::BoxCollider2D>();
        auto& drag = obj.AddComponent<SpriteDrag>();
        drag.backEffect = SpriteDrag::DragBackEffect::TweenPosition;
        drag.backDuring = 0.3f;
        return drag;
    }
    // A canvas whose checker has 20 points one unit apart, `ticked` of them painted.
    RenderTexturePainter& CanvasAt(const std::string& name, int ticked) {
        auto& p = MakePainter(64, 64, PaintType::Scribble, name);
        p.penTex = Solid(64, 64);
        p.Init();
        auto data = std::make_shared<ScribbleCheckData>();
        for (int i = 0; i < 20; ++i) data->checkPoints->push_back({static_cast<float>(i), 0});
        auto& c = p.gameObject().AddComponent<PaintCompleteChecker>();
        c.checkData = data;
        c.canResetData = true;
        Frames(1);
        // Points are ticked directly on the checker, without painting. Each is worth 1/20 = 0.05,
        // so 19 give 0.95 and 17 give 0.85.
        for (int i = 0; i < ticked; ++i) c.TickAt({static_cast<float>(i), 0}, false);
        return p;
    }
    // A finger pressed on the (home, at the origin) sprite and held away from it: the
    // sprite must not follow.
    void SecondDragStaysPut(SpriteDrag& drag) {
        // By the last of the ten moves the finger is 200 pixels to the side and 100 pixels up or
        // down from the press, far enough for a following sprite to be plainly off the origin.
        engine::ScriptedInput::Press({384, 568});
        Frames(3);
        for (int i = 1; i <= 10; ++i) {
            engine::ScriptedInput::Move({384.f + 20 * i, 568.f + 10 * i});
            Frames(2);
        }
        // The position is read while the finger is still down; after the release a return tween
        // could hide that the sprite had moved.
        Frames(20);
        EXPECT_NEAR(drag.transform().position().x, 0.f, 1e-3) << "the finished tool followed the finger";
        EXPECT_FALSE(drag.isDragging());
        engine::ScriptedInput::Release();
        Frames(60);
    }
    // Held in the fixture because the callbacks capture it and may be called for as long as the
    // tools exist.
    int completes = 0;
    std::vector<float> progress;
};

TEST_F(SpriteToolsTest, ScribbleFinishesOnlyWhenEveryCanvasReachesTheRate) {
    auto& a = CanvasAt("A", 19);  // 0.95
    auto& b = CanvasAt("B", 17);  // 0.85
    auto& drag = MakeDragged("Brush");
    auto& tool = drag.gameObject().AddComponent<SpriteScribbleTool>();
    tool.painters = {engine::Ref<RenderTexturePainter>(&a), engine::Ref<RenderTexturePainter>(&b)};
    tool.onComplete = [this] { ++completes; };
    tool.onProgress = [this](float p) { progress.push_back(p); };
    Frames(1);
    // At this distance the drag step ticks no point of its own, so the invocation only makes the
    // tool evaluate the progress set up above.
    drag.transform().setPosition({30, 30, 0});  // far from every point
    drag.OnDragAction.Invoke(drag);
    EXPECT_EQ(completes, 0);
    ASSERT_EQ(progress.size(), 1u);
    // A reported progress of 1 does not mean the tool has finished: canvas B is still at 0.85,
    // below the rate, and completion goes by each canvas.
    EXPECT_NEAR(progress[0], 1.0f, 1e-5);

    // The 18th point brings B to 18/20 = 0.9. Here reaching the rate is enough, unlike
    // ScribbleTool, which has to go past it.
    b.gameObject().GetComponent<PaintCompleteChecker>()->TickAt({17, 0}, false);  // exactly 0.9
    drag.OnDragAction.Invoke(drag);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(drag.canDrag());
    EXPECT_FALSE(a.isDrawing());
}

TEST_F(SpriteToolsTest, FoamEndsItsDragAtTheRateAndCompletesWhenBackHome) {
    engine::Templates::Register("test/sprite foam blob", [](engine::Transform* parent) -> engine::SceneObject& {
        return engine::SceneObject::Create("blob", parent);
    });
    auto& container = engine::SceneObject::Create("Foam");
    auto data = std::make_shared<ScribbleCheckData>();
    data->gridSize = {50, 50};
    // The points lie 0.5 apart, the same step as the drag positions below, so each drag step
    // reaches one new point and adds one blob.
    for (int i = 0; i < 10; ++i) data->checkPoints->push_back({i * 0.5f, 0});
    auto& drag = MakeDragged("Sponge");
    auto& foam = drag.gameObject().AddComponent<SpriteFoamTool>();
    foam.checkData = data;
    foam.foamPrefab = engine::Templates::Find("test/sprite foam blob");
    foam.foamAddContainer = engine::Ref<engine::Transform>(&container.transform());
    foam.onComplete = [this] { ++completes; };
    foam.onProgress = [this](float p) { progress.push_back(p); };
    Frames(1);

    for (int i = 0; i < 8; ++i) {
        drag.transform().setPosition({i * 0.5f, 0, 0});
        drag.OnDragAction.Invoke(drag);
    }
    // Eight of ten points give 0.8, and the callback receives that plus 0.1. The listener's value
    // therefore runs ahead of the share that decides completion.
    EXPECT_NEAR(progress.back(), 0.8f + 0.1f, 1e-5);
    drag.transform().setPosition({4, 0, 0});
    drag.OnDragAction.Invoke(drag);  // the ninth blob: 0.9
    EXPECT_TRUE(foam.isOver());
    EXPECT_FALSE(drag.canDrag());
    EXPECT_EQ(completes, 0) << "only once the return is over";
    // Invoked by hand in place of a real return tween, which pins down that this action, and not
    // the ninth blob, triggers onComplete.
    drag.OnTweenBackAction.Invoke(drag);  // the drag engine's return has ended
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(drag.canDrag()) << "stays off after the return";
    // The tenth point is at x = 4.5 and has no blob yet, so a tool that was still working would
    // add one here.
    drag.transform().setPosition({4.5f, 0, 0});
    drag.OnDragAction.Invoke(drag);
    EXPECT_EQ(foam.foamCount(), 9) << "no foam once over";

    // The shower on foam with blobs left rinses; on an empty tool it ends at its first step.
    auto& showerDrag = MakeDragged("Shower");
    auto& shower = showerDrag.gameObject().AddComponent<SpriteFoamCleanTool>();
    shower.foamTool = engine::Ref<SpriteFoamTool>(&foam);
    shower.maxY = 1.f;
    Frames(1);
    showerDrag.transform().setPosition({0, 5, 0});  // clamped to maxY
    showerDrag.OnDragAction.Invoke(showerDrag);
    // The height is cut from 5 to 1 by the drag step itself. One unit above the row the shower has
    // not finished rinsing.
    EXPECT_FLOAT_EQ(showerDrag.transform().localPosition().y, 1.f);
    EXPECT_FALSE(shower.isOver());
    // Visits x = 0 to 4 in steps of 0.5, the places where the nine blobs were laid.
    for (int i = 0; i < 9; ++i) {
        showerDrag.transform().setPosition({i * 0.5f, 0, 0});
        showerDrag.OnDragAction.Invoke(showerDrag);
    }
    EXPECT_TRUE(foam.IsCleanOver());
    EXPECT_TRUE(shower.isOver());
    EXPECT_NEAR(progress.back(), 1.f, 1e-5);

    // The foam tool has been rinsed empty by the first shower, so this one has nothing to do and
    // is over after one step, even without moving.
    auto& idleDrag = MakeDragged("Idle shower");
    auto& idle = idleDrag.gameObject().AddComponent<SpriteFoamCleanTool>();
    idle.foamTool = engine::Ref<SpriteFoamTool>(&foam);
    Frames(1);
    idleDrag.OnDragAction.Invoke(idleDrag);
    EXPECT_TRUE(idle.isOver());
    // Lets a frame pass before looking for the collider, whose absence means a finger can no
    // longer grab the sprite.
    Frames(1);
    EXPECT_EQ(idleDrag.gameObject().GetComponent<engine::Collider2D>(), nullptr);
}

TEST_F(SpriteToolsTest, AFingerDragOfTheFoamSpriteEndsWithTheReturnHome) {
    engine::Templates::Register("test/sprite foam blob", [](engine::Transform* parent) -> engine::SceneObject& {
        return engine::SceneObject::Create("blob", parent);
    });
    auto& container = engine::SceneObject::Create("Foam");
    auto data = std::make_shared<ScribbleCheckData>();
    data->gridSize = {50, 50};
    for (int i = 0; i < 10; ++i) data->checkPoints->push_back({i * 0.4f, 0});
    auto& drag = MakeDragged("Sponge");
    drag.gameObject().GetComponent<engine::BoxCollider2D>()->setSize({1, 1});
    drag.releaseAutoBack = true;
    auto& foam = drag.gameObject().AddComponent<SpriteFoamTool>();
    foam.checkData = data;
    foam.foamPrefab = engine::Templates::Find("test/sprite foam blob");
    foam.foamAddContainer = engine::Ref<engine::Transform>(&container.transform());
    foam.onComplete = [this] { ++completes; };
    Frames(1);

    engine::ScriptedInput::SetUseMouse(true);
    engine::ScriptedInput::Drag({384, 568}, {384 + 450, 568}, 1.f);
    // The wait has to cover the one-second drag as well as the 0.3 second return, since onComplete
    // comes only after the return.
    Frames(150);
    EXPECT_TRUE(foam.isOver());
    // A lower bound, because the blobs laid during a moving drag depend on where the sprite is at
    // each frame; nine is 0.9 of the ten points.
    EXPECT_GE(foam.foamCount(), 9);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(drag.canDrag());
    EXPECT_NEAR(drag.transform().position().x, 0.f, 1e-3) << "back at its start";

    const int blobs = foam.foamCount();
    SecondDragStaysPut(drag);
    EXPECT_EQ(completes, 1) << "a finished tool cannot be dragged again";
    EXPECT_EQ(foam.foamCount(), blobs);
}

TEST_F(SpriteToolsTest, AFinishedScribbleSpriteStaysPutUnderASecondFingerDrag) {
    auto& a = CanvasAt("A", 20);  // already full: the first drag step finishes
    auto& drag = MakeDragged("Brush");
    drag.gameObject().GetComponent<engine::BoxCollider2D>()->setSize({1, 1});
    auto& tool = drag.gameObject().AddComponent<SpriteScribbleTool>();
    tool.painters = {engine::Ref<RenderTexturePainter>(&a)};
    tool.onComplete = [this] { ++completes; };
    Frames(1);

    engine::ScriptedInput::SetUseMouse(true);
    engine::ScriptedInput::Drag({384, 568}, {384 + 200, 568 - 150}, 1.f);
    Frames(150);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(drag.canDrag());
    // The helper presses at the origin and expects the sprite there, so this also requires that
    // the first drag ended with a return home.
    SecondDragStaysPut(drag);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(drag.canDrag());
}

}  // namespace
}  // namespace paint_test
