/*
 * Queues pointer, touch, key, tilt and focus events through ScriptedInput, runs frames, and checks
 * what Input reports after each. A ScriptedInput call only queues, so its effect shows once a
 * frame has run, and expectations depend on the exact number of frames between calls. Tests that
 * loop over two settings reset the engine at the top of each round, before choosing the setting,
 * so that nothing carries over from the round before.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "test_support.h"

using engine::Input;
using engine::KeyCode;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public testing_support::EngineTest {};

// Records what a component sees in Update, frame by frame.
struct Probe : engine::Component {
    struct Frame {
        bool down, held, up;
        int touches;
        Vec2 pos;
    };
    std::vector<Frame> frames;
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::touchCount(), Vec2(Input::mousePosition())});
    }
};

TEST_F(InputTest, TapIsDownThenUpOnTheNextFrameWithTheTouchFollowedByThePointer) {
    auto& probe = engine::SceneObject::Create("p").AddComponent<Probe>();
    ScriptedInput::Tap({100, 200});
    Frames(3);
    // An ASSERT, because the lines below index three entries and would read past the end of a
    // shorter vector.
    ASSERT_EQ(probe.frames.size(), 3u);
    EXPECT_TRUE(probe.frames[0].down);
    EXPECT_TRUE(probe.frames[0].held);
    EXPECT_EQ(probe.frames[0].touches, 1);
    EXPECT_EQ(probe.frames[0].pos, Vec2(100, 200));
    // The press and the release of one tap take separate frames, so code that polls once a frame
    // sees both edges.
    EXPECT_TRUE(probe.frames[1].up);
    EXPECT_FALSE(probe.frames[1].held);
    EXPECT_EQ(probe.frames[1].touches, 1);  // the ended touch is still reported this frame
    EXPECT_FALSE(probe.frames[2].up);
    EXPECT_EQ(probe.frames[2].touches, 0);
    EXPECT_FALSE(ScriptedInput::busy());
}

TEST_F(InputTest, PressAndReleaseQueuedInOneFrameStillShowThePressForAFrame) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        engine::Engine::Reset();
        ScriptedInput::SetUseMouse(mouse);
        ScriptedInput::Press({5, 5});
        ScriptedInput::Release();
        // Both events are already queued, yet this frame takes only the press. The release is held
        // over to the next frame, otherwise the button would go down and up between two polls.
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        // A scripted mouse press makes no touch, while a finger counts as a touch and also drives
        // mouse button 0.
        EXPECT_EQ(Input::touchCount(), mouse ? 0 : 1);
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

TEST_F(InputTest, MovesQueuedWithTheirPressWaitForTheNextFrame) {
    // A quick finger on a slow frame: the press and its first moves arrive together. The
    // press frame shows the pointer where it was pressed; the moves follow, none lost.
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        engine::Engine::Reset();
        ScriptedInput::SetUseMouse(mouse);
        ScriptedInput::Press({5, 5});
        ScriptedInput::Move({150, 120});
        ScriptedInput::Move({300, 240});
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(5, 5));
        // Only the finger round has a touch to read. In the mouse round index 0 would be out of
        // range.
        if (!mouse) {
            EXPECT_EQ(Input::GetTouch(0).position, Vec2(5, 5));
        }
        // Both held moves are taken in this one frame, so a poll sees the last position, (300,
        // 240), and not (150, 120).
        Frames(1);
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(300, 240));
        if (!mouse) {
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        }
    }
}

TEST_F(InputTest, DragMovesLinearlyOverItsDurationAndReportsDeltas) {
    ScriptedInput::Drag({0, 0}, {100, 0}, 0.1f);
    Frames(1);  // press
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    std::vector<float> xs;
    // The cap of 20 frames makes a drag that never ends fail the checks below instead of hanging
    // the run. The frame in which the touch ends is recorded too, so the last entry is the end
    // point.
    while (Input::GetTouch(0).phase != TouchPhase::Ended && xs.size() < 20) {
        Frames(1);
        xs.push_back(Input::mousePosition().x);
        // The delta is checked on moving frames only, as the ending frame need not carry one.
        if (Input::GetTouch(0).phase == TouchPhase::Moved) {
            EXPECT_GT(Input::GetTouch(0).deltaPosition.x, 0);
        }
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 100.f / 6.f, 0.5f);  // 1/60 s of 0.1 s
    EXPECT_FLOAT_EQ(xs.back(), 100.f);
    // The raw position stays where the finger first went down, although the pointer is now at x =
    // 100.
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vec2(0, 0));
    // The loop stopped on the very frame of the release, so the up edge can still be read here.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, SecondFingerIsIgnoredWithMultiTouchOffAndThePointerFollowsTheFirst) {
    for (bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        engine::Engine::Reset();
        Input::setMultiTouchEnabled(multi);
        ScriptedInput::Press({10, 10}, 0);
        ScriptedInput::Press({50, 50}, 1);
        // Without this wait the move would be queued together with its press. With it, the first
        // of the two frames below shows the presses and the second the move.
        ScriptedInput::WaitFrames(1);
        ScriptedInput::Move({60, 60}, 1);
        Frames(2);
        EXPECT_EQ(Input::touchCount(), multi ? 2 : 1);
        // The pointer stays with finger 0 in both rounds, even after finger 1 has moved to (60,
        // 60).
        EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(10, 10));
        if (multi) {
            EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
            EXPECT_EQ(Input::GetTouch(1).position, Vec2(60, 60));
        }
        ScriptedInput::Release(0);
        // With multi-touch off this finger was never reported, and its release must leave no touch
        // behind either.
        ScriptedInput::Release(1);
        // Two frames are needed: the first still reports the ended touches, the second has dropped
        // them.
        Frames(2);
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputTest, KeysTiltBackAndFocus) {
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0, 0, -1));
    ScriptedInput::KeyDown(KeyCode::LeftArrow);
    Frames(1);
    // The held arrow key stands in for a tilt, pushing x to -1.
    EXPECT_EQ(Input::acceleration().x, -1.f);
    ScriptedInput::Tilt({0.3f, 0.2f, -0.9f});
    Frames(1);
    // No KeyUp was queued for the arrow, so this also shows that a scripted tilt takes precedence
    // over the key: x is 0.3, not -1.
    EXPECT_EQ(Input::acceleration(), engine::Vec3(0.3f, 0.2f, -0.9f));

    // One call yields a whole key stroke of Escape: pressed in the first frame, released in the
    // second.
    ScriptedInput::Back();
    Frames(1);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::backPressed());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    struct FocusProbe : engine::Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto& fp = engine::SceneObject::Create("f").AddComponent<FocusProbe>();
    ScriptedInput::Focus(false);
    Frames(1);
    EXPECT_FALSE(Input::hasFocus());
    // Comparing the whole list also catches a repeated call, or one made when the component was
    // added.
    EXPECT_EQ(fp.seen, std::vector<bool>{false});
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndReturnsADefault) {
    engine::LogCapture log;
    log.Quiet();
    engine::Touch t = Input::GetTouch(3);
    // The default's id of 0 is also the id of a real first finger, so a caller cannot tell a
    // failed read by the id alone.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

TEST_F(InputTest, RunUntilIdlePlaysQueuedWaitsAndGestures) {
    ScriptedInput::WaitFrames(2);
    ScriptedInput::Tap({30, 40});
    // The queued wait uses up both of these frames, so the tap's press comes in the third.
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(30, 40));
    // The tap's release is still queued at this point, so there is at least one frame left to
    // play. The up edge read below shows that the run stops on the release frame.
    EXPECT_GT(ScriptedInput::RunUntilIdle(), 0);
    EXPECT_FALSE(ScriptedInput::busy());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
