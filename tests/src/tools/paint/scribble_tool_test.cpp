/*
 * Checks the crayon, clean and eraser tools against one 128 x 128 scribble canvas that a checker
 * watches through ten points. The fixture builds the canvas, the checker and a movable tip; each
 * test adds its tools and drives them by calling the drag handlers directly or through scripted
 * mouse input. Results are read from the canvas itself (painted pixels, alpha, eraser and drawing
 * state), from the checker's progress and from event counters. A recurring subject is the fade
 * started by ResetStatus, which disposes the canvas after about 50 frames unless a tool takes the
 * canvas up again first.
 */
#include "src/tools/paint/scribble_tool.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "paint_fixture.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/paint/scribble_clean_tool.h"

using engine::Vec2;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

namespace paint_test {
namespace {

class ScribbleToolTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        canvas = &MakePainter(128, 128, PaintType::Scribble);
        canvas->useSourceTexSize = false;
        // With ten points, each one ticked adds 0.1 to the progress, so nine give exactly the 0.9
        // that the completion test probes.
        auto data = std::make_shared<ScribbleCheckData>();
        // Ten points in a row, 0.1 apart, from x = -0.45 (local units).
        for (int i = 0; i < 10; ++i) data->checkPoints->push_back({-0.45f + 0.1f * i, 0});
        checker = &canvas->gameObject().AddComponent<PaintCompleteChecker>();
        checker->checkData = data;
        checker->canResetData = true;
        tip = &engine::SceneObject::Create("Tip").transform();
    }

    // Puts the drag component on the object, with its trigger position set to the shared tip,
    // before the tool is added. Every tool made here therefore follows the same tip, and DragOf
    // can rely on finding the component.
    template <class T>
    T& MakeTool(const std::string& name = "Tool") {
        auto& obj = engine::SceneObject::Create(name);
        auto& drag = obj.AddComponent<PGUIDrag>();
        drag.triggerPos = engine::Ref<engine::Transform>(tip);
        return obj.AddComponent<T>();
    }

    // Dereferences the lookup without a check, so the tool must come from MakeTool.
    static PGUIDrag& DragOf(BaseTool& t) { return *t.gameObject().GetComponent<PGUIDrag>(); }
    // Moves the transform only; nothing is painted until the test calls OnDragTool, which samples
    // the new position.
    void TipAt(float x, float y) { tip->setPosition({x, y, 0}); }

    // Raw pointers filled by SetUp. GoogleTest builds a new fixture for each test, so neither they
    // nor the counters carry over.
    RenderTexturePainter* canvas = nullptr;
    PaintCompleteChecker* checker = nullptr;
    int starts = 0, ends = 0;  // members: tools raise events again when disabled at teardown
    engine::Transform* tip = nullptr;
};

// Counts pixels with alpha above zero, whatever their colour. A pixel rubbed out to alpha 0 drops
// out of the count, so the same helper measures both painting and erasing.
int Painted(const engine::PaintCanvas& c) {
    int n = 0;
    for (auto p : c.pixels()) n += p.a > 0;
    return n;
}

TEST_F(ScribbleToolTest, DragPenPaintsAlongTheTipAndCompletesOncePastTheRate) {
    auto& tool = MakeTool<ScribbleTool>();
    tool.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    tool.painterCanvas = engine::Ref<RenderTexturePainter>(canvas);
    tool.check = engine::Ref<PaintCompleteChecker>(checker);
    tool.penTex = Solid(16, 16);  // footprint 0.08 x 0.08, tick radius 0.06
    int completes = 0;
    tool.OnCheckComplete.AddListener([&] { ++completes; });
    tool.onToolEnd().AddListener([&] { ++ends; });
    Frames(1);

    auto& drag = DragOf(tool);
    tool.OnDragToolBegin(drag, nullptr);
    EXPECT_TRUE(canvas->isInited());
    EXPECT_EQ(BaseTool::currentTool.get(), &tool);
    checker->setBrushScale(1.f);  // the checker reads the new pen

    // Over the first nine points: exactly 0.9 is not past the rate.
    TipAt(-0.45f, 0);
    tool.OnDragTool(drag, nullptr);
    TipAt(0.40f, 0);
    tool.OnDragTool(drag, nullptr);
    EXPECT_NEAR(checker->Progress(), 0.9f, 1e-6);
    EXPECT_EQ(completes, 0);
    EXPECT_GT(Painted(*canvas->renderTexture()), 0);

    // The tenth point, at x = 0.45, is now 0.01 from the tip and well inside the tick radius of
    // 0.06, so progress goes from 0.9 to 1 and passes the rate.
    TipAt(0.46f, 0);
    tool.OnDragTool(drag, nullptr);
    EXPECT_EQ(checker->Progress(), 1.f);
    EXPECT_EQ(completes, 1);
    // The tip has not moved and progress is still 1, so a tool that compared only progress with
    // the rate would raise the event a second time here.
    tool.OnDragTool(drag, nullptr);
    EXPECT_EQ(completes, 1) << "once per coat";

    tool.OnDragToolEnd(drag, nullptr);
    EXPECT_EQ(ends, 2) << "the base raises onToolEnd, then the tool again";
    EXPECT_FALSE(canvas->isDrawing());
}

// scribbleMode is left at its default, so the tool is selected by a click and then paints from the
// mouse. Each press, move and release is followed by its own frame so that the tool sees them as
// separate steps.
TEST_F(ScribbleToolTest, PointerModePaintsOnlyPastTenPixelsFromThePress) {
    engine::ScriptedInput::SetUseMouse(true);
    auto& tool = MakeTool<ScribbleTool>();
    tool.painterCanvas = engine::Ref<RenderTexturePainter>(canvas);
    tool.onToolEnd().AddListener([&] { ++ends; });
    Frames(1);
    tool.OnClickTool();  // select
    ASSERT_EQ(BaseTool::currentTool.get(), &tool);
    ASSERT_TRUE(canvas->isInited());

    const Vec2 press{384, 568};
    engine::ScriptedInput::Press(press);
    Frames(1);
    // Exactly 10 pixels is not past the threshold. The release then ends a press that never became
    // a stroke, hence no end event and no drawing state.
    engine::ScriptedInput::Move({press.x + 10.f, press.y});
    Frames(1);
    engine::ScriptedInput::Release();
    Frames(1);
    EXPECT_FALSE(tool.isMouseMoved());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(canvas->isDrawing());

    engine::ScriptedInput::Press(press);
    Frames(1);
    // Half a pixel more crosses the threshold. This position becomes the stroke's first point, and
    // a single point leaves no paint; pixels appear only with the next move, which gives the
    // stroke a second point.
    engine::ScriptedInput::Move({press.x + 10.5f, press.y});
    Frames(1);
    EXPECT_TRUE(tool.isMouseMoved());
    EXPECT_TRUE(canvas->isDrawing()) << "the stroke starts at the threshold point";
    EXPECT_EQ(Painted(*canvas->renderTexture()), 0);
    engine::ScriptedInput::Move({press.x + 40.f, press.y});
    Frames(1);
    EXPECT_GT(Painted(*canvas->renderTexture()), 0);
    engine::ScriptedInput::Release();
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(canvas->isDrawing());

    tool.OnClickTool();  // a second click deselects
    EXPECT_EQ(BaseTool::currentTool.get(), nullptr);
}

TEST_F(ScribbleToolTest, ResetStatusFadesTheCanvasOutOnceAndKeepStatusKeepsIt) {
    auto& tool = MakeTool<ScribbleTool>();
    tool.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    tool.painterCanvas = engine::Ref<RenderTexturePainter>(canvas);
    Frames(1);
    tool.OnDragToolBegin(DragOf(tool), nullptr);
    // Set by hand in place of painting a whole coat, so that the test can see whether ResetStatus
    // clears it.
    tool.m_SendComplete = true;

    tool.keepStatus = true;
    tool.ResetStatus();
    EXPECT_EQ(BaseTool::currentTool.get(), nullptr) << "still deselects";
    EXPECT_TRUE(tool.m_SendComplete);
    // Longer than a whole fade, so a canvas still initialised here shows that no fade was started.
    Frames(60);
    EXPECT_TRUE(canvas->isInited());

    tool.keepStatus = false;
    tool.ResetStatus();
    EXPECT_FALSE(tool.m_SendComplete);
    Frames(10);
    EXPECT_LT(canvas->canvasAlpha(), 0.9f);
    // The second reset comes 10 frames into the first fade. Had that fade simply run on, it would
    // be 56 frames old at the check after the 1 + 45 frames below, and the canvas would be gone.
    // Instead the canvas is still there 46 frames after the restart and disposed by frame 52.
    tool.ResetStatus();  // restarts: one fade from alpha 1
    Frames(1);
    EXPECT_NEAR(canvas->canvasAlpha(), 0.98f, 0.021f);
    Frames(45);
    EXPECT_TRUE(canvas->isInited());
    Frames(6);
    EXPECT_FALSE(canvas->isInited());
}

// Selecting a crayon (the reset one, or another on the same canvas) while the reset fade
// runs: the crayon gets a fresh canvas that stays, and the mouse paints on it.
TEST_F(ScribbleToolTest, SelectingDuringTheResetFadeKeepsACanvasToPaintOn) {
    engine::ScriptedInput::SetUseMouse(true);
    auto& first = MakeTool<ScribbleTool>("First");
    auto& second = MakeTool<ScribbleTool>("Second");
    for (auto* t : {&first, &second}) t->painterCanvas = engine::Ref<RenderTexturePainter>(canvas);
    Frames(1);
    // Drags 80 pixels in steps of 10. The first move is exactly at the 10 pixel threshold, the
    // second (20 pixels) starts the stroke and the third paints, so a single jump in place of the
    // loop would leave the canvas blank.
    auto stroke = [&] {
        engine::ScriptedInput::Press({344, 568});
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            engine::ScriptedInput::Move({344.f + 10 * i, 568});
            Frames(1);
        }
        engine::ScriptedInput::Release();
        Frames(1);
    };
    for (ScribbleTool* reselected : {&first, &second}) {
        SCOPED_TRACE(reselected->gameObject().name());
        // A click on the selected tool deselects it, so the click is made only when the first
        // crayon is not already current.
        if (BaseTool::currentTool.get() != &first) first.OnClickTool();
        ASSERT_EQ(BaseTool::currentTool.get(), &first);
        stroke();
        ASSERT_GT(Painted(*canvas->renderTexture()), 0);
        first.ResetStatus();
        // Far enough to be in the middle of the fade, and short of its end.
        Frames(10);
        reselected->OnClickTool();
        ASSERT_EQ(BaseTool::currentTool.get(), reselected);
        // Outlasts what was left of the old fade, so a fade that had not been stopped would have
        // disposed the canvas by now.
        Frames(60);
        ASSERT_TRUE(canvas->isInited()) << "the fade disposed the selected tool's canvas";
        EXPECT_EQ(Painted(*canvas->renderTexture()), 0) << "a fresh blank canvas";
        EXPECT_FLOAT_EQ(canvas->canvasMat()->GetFloat("_Alpha"), 1.f);
        stroke();
        EXPECT_GT(Painted(*canvas->renderTexture()), 0) << "painting goes on";
        reselected->OnClickTool();  // deselect
    }
}

// The clean tool and the eraser dragged while a crayon's reset fade runs on their
// canvas: the fade ends as the drag starts, so the canvas is not disposed under the drag
// and the crayon's next coat starts blank, out of eraser mode, with a stroke of its own.
TEST_F(ScribbleToolTest, RubbingDuringTheResetFadeLeavesTheCrayonACleanCanvas) {
    auto& crayon = MakeTool<ScribbleTool>("Crayon");
    crayon.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    crayon.painterCanvas = engine::Ref<RenderTexturePainter>(canvas);
    auto& clean = MakeTool<ScribbleCleanTool>("Clean");
    clean.painterCanvas = {engine::Ref<RenderTexturePainter>(canvas)};
    auto& eraser = MakeTool<EarserTool>("Eraser");
    eraser.painterCanvas = {engine::Ref<RenderTexturePainter>(canvas)};
    Frames(1);
    auto crayonStroke = [&] {
        crayon.OnDragToolBegin(DragOf(crayon), nullptr);
        TipAt(-0.3f, 0);
        crayon.OnDragTool(DragOf(crayon), nullptr);
        TipAt(0.3f, 0);
        crayon.OnDragTool(DragOf(crayon), nullptr);
        crayon.OnDragToolEnd(DragOf(crayon), nullptr);
    };
    // The element type is spelled out so that pointers to two different tool classes convert to
    // their common base.
    for (BaseTool* rubber : std::initializer_list<BaseTool*>{&clean, &eraser}) {
        SCOPED_TRACE(rubber->gameObject().name());
        crayonStroke();
        ASSERT_GT(Painted(*canvas->renderTexture()), 0);
        crayon.ResetStatus();
        Frames(10);
        ASSERT_TRUE(canvas->isInited()) << "the fade still runs";
        PGUIDrag& drag = DragOf(*rubber);
        rubber->OnDragToolBegin(drag, nullptr);
        // The rub runs at y = 0.1 and ends at (0.2, 0.1). The canvas remembers positions within a
        // stroke, so this end point is what the crayon's next stroke must not be joined to.
        TipAt(-0.2f, 0.1f);
        rubber->OnDragTool(drag, nullptr);
        TipAt(0.2f, 0.1f);
        rubber->OnDragTool(drag, nullptr);
        Frames(60);  // past the fade's end
        rubber->OnDragToolEnd(drag, nullptr);

        crayon.OnDragToolBegin(DragOf(crayon), nullptr);
        ASSERT_TRUE(canvas->isInited());
        EXPECT_FALSE(canvas->isErase());
        EXPECT_EQ(Painted(*canvas->renderTexture()), 0) << "a blank canvas, not the whole picture";
        // A line from the rub's end at (0.2, 0.1) to this point would cross the canvas and leave
        // pixels; a new stroke has only one point so far and leaves none.
        TipAt(0.4f, -0.3f);
        crayon.OnDragTool(DragOf(crayon), nullptr);
        EXPECT_EQ(Painted(*canvas->renderTexture()), 0) << "the first step is not joined to the rubbing";
        TipAt(0.4f, 0.3f);
        crayon.OnDragTool(DragOf(crayon), nullptr);
        EXPECT_GT(Painted(*canvas->renderTexture()), 0);
        crayon.OnDragToolEnd(DragOf(crayon), nullptr);
    }
}

TEST_F(ScribbleToolTest, CleanToolRubsInEraserModeForTheDragOnly) {
    // Starts from a fully opaque picture, 128 * 128 painted pixels, so that rubbing shows up as a
    // falling count.
    canvas->setSourceTexture(Solid(128, 128));
    canvas->isShowSource = true;
    canvas->Init();
    ASSERT_EQ(Painted(*canvas->renderTexture()), 128 * 128);
    auto& tool = MakeTool<ScribbleCleanTool>();
    // The second entry is an empty reference, which the tool has to pass over at the start, during
    // and at the end of the drag.
    tool.painterCanvas = {engine::Ref<RenderTexturePainter>(canvas), engine::Ref<RenderTexturePainter>()};
    tool.penScale = 2.f;
    tool.onToolStart().AddListener([&] { ++starts; });
    tool.onToolEnd().AddListener([&] { ++ends; });
    Frames(1);
    auto& drag = DragOf(tool);
    tool.OnDragToolBegin(drag, nullptr);
    EXPECT_TRUE(canvas->isErase());
    EXPECT_EQ(canvas->brushScale, 2.f);
    TipAt(-0.3f, 0);
    tool.OnDragTool(drag, nullptr);
    TipAt(0.3f, 0);
    tool.OnDragTool(drag, nullptr);
    EXPECT_LT(Painted(*canvas->renderTexture()), 128 * 128);
    // The rub from x = -0.3 to 0.3 at y = 0 passes through the middle of the canvas, which is
    // pixel (64, 64).
    EXPECT_EQ(At(*canvas->renderTexture(), 64, 64).a, 0);
    tool.OnDragToolEnd(drag, nullptr);
    EXPECT_FALSE(canvas->isErase());
    // One drag raises each event twice, so listeners have to tolerate a repeated start and end.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace paint_test
