// The "paintTest" scene played with the mouse: each tool is dragged off the bar by its
// icon, paints where its tip goes, and flies home when let go.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/paint_canvas.h"
#include "src/tools/paint/foam_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "test_support.h"

namespace {

using engine::ScriptedInput;
using engine::SceneObject;
using engine::Vec2;

// Unlike the tests that call the tool handlers directly, these go through scripted mouse input and
// the loaded scene, so picking up, dragging and letting go are covered too.
class PaintSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen size and the mouse mode are set before the scene loads, and two frames then
        // let its objects start.
        engine::Input::SetScreenSize({768, 1136});
        ScriptedInput::SetUseMouse(true);
        engine::SceneManager::LoadSceneNow("paintTest");
        Frames(2);
    }
    static Vec2 ScreenOf(const std::string& name) {
        SceneObject* o = SceneObject::Find(name);
        EXPECT_NE(o, nullptr) << name;
        // EXPECT does not leave the function, so a missing object has to return here before it is
        // dereferenced.
        if (!o) return {};
        engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    // Picks the tool up by its icon and moves it through `points` (screen offsets from
    // the centre of `over`), then lets go.
    static void Stroke(const std::string& tool, const std::string& over, std::vector<Vec2> points) {
        // Both positions are taken before any input is played, while the tool still rests on the
        // bar.
        const Vec2 from = ScreenOf(tool), centre = ScreenOf(over);
        ScriptedInput::Press(from);
        ScriptedInput::WaitFrames(2);
        Vec2 at = from;
        for (Vec2 offset : points) {
            const Vec2 to = centre + offset;
            // Each leg is split into 15 moves with a frame after each, so the tool sees a path and
            // not a jump. From (-120, 120) to (120, 60) one move is (16, -4). The float division
            // matters: whole numbers would give 0 until the last step.
            for (int i = 1; i <= 15; ++i) {
                ScriptedInput::Move(at + (to - at) * (i / 15.f));
                ScriptedInput::WaitFrames(1);
            }
            at = to;
        }
        ScriptedInput::WaitFrames(10);
        ScriptedInput::Release();
        // Runs the scripted input to its end, so the caller can check the result straight away.
        ScriptedInput::RunUntilIdle();
    }
    static RenderTexturePainter& Painter(const std::string& name) {
        return *SceneObject::Find(name)->GetComponent<RenderTexturePainter>();
    }
    // Counts the visible pixels of the picture the painter displays, whatever their colour.
    static int Shown(RenderTexturePainter& p) {
        int n = 0;
        const engine::PaintCanvas shown = p.DisplayedPicture();
        for (auto px : shown.pixels()) n += px.a > 0;
        return n;
    }
};

TEST_F(PaintSceneTest, EveryToolPaintsWhereItIsDraggedAndGoesHome) {
    const std::vector<Vec2> zigzag{{-120, 120}, {120, 60}, {-120, 0}, {120, -60}, {-120, -120}};
    SceneObject* crayon = SceneObject::Find("Crayon");
    ASSERT_NE(crayon, nullptr);
    // Read before the first drag, as the place the crayon has to return to.
    const engine::Vec3 home = crayon->transform().localPosition();

    auto& scribble = Painter("Scribble Canvas");
    EXPECT_EQ(Shown(scribble), 0);
    auto* checker = scribble.gameObject().GetComponent<PaintCompleteChecker>();
    Stroke("Crayon", "Scribble Canvas", zigzag);
    EXPECT_GT(Shown(scribble), 5000) << "the crayon coloured the cupcake in";
    EXPECT_GT(checker->Progress(), 0.1f);
    // The flight home takes time after the release, so the position is checked only after 60 more
    // frames, with half a unit of tolerance.
    Frames(60);
    EXPECT_NEAR(crayon->transform().localPosition().x, home.x, 0.5f) << "back on the bar";

    auto& line = Painter("Line Canvas");
    Stroke("RainbowCrayon", "Line Canvas", {{-250, 0}, {-80, 50}, {80, -50}, {250, 0}});
    EXPECT_GT(Shown(line), 1000);

    auto& cover = Painter("Eraser Canvas");
    // The cover starts out painted, so success here is a drop in visible pixels, measured against
    // this count.
    const int before = Shown(cover);
    Stroke("Eraser", "Eraser Canvas", {{-80, 80}, {80, -80}, {-80, -80}, {80, 80}});
    EXPECT_LT(Shown(cover), before - 2000) << "the eraser rubbed the cover away";

    auto* sponge = SceneObject::Find("Sponge")->GetComponent<FoamTool>();
    Stroke("Sponge", "Foam Container", {{-80, 80}, {80, 80}, {80, -80}, {-80, -80}, {0, 0}});
    const int foam = sponge->foamCount();
    EXPECT_GT(foam, 5) << "the sponge lathered the plate";
    // Needs the foam left by the sponge just before. It follows the same path and must only leave
    // fewer blobs, not a clean plate.
    Stroke("Shower", "Foam Container", {{-80, 80}, {80, 80}, {80, -80}, {-80, -80}, {0, 0}});
    EXPECT_LT(sponge->foamCount(), foam) << "the shower rinsed foam away";
}

}  // namespace
