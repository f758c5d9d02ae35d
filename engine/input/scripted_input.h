// ScriptedInput: plays gestures into the input queue, for tests and automatic play.
//
// Calls append to one queue of steps that runs in order, from the input phase of the
// next Engine::Step on. Plain events (Press, Move, Release, Tilt, Key...) of one call
// batch land in the same frame; gestures insert their own frame breaks:
//   Tap(p)            press at p; release one frame later
//   Drag(a, b, s)     press at a; the next frames move to b linearly over s seconds of
//                     unscaled time; one frame at b; then release
//   Back()            the back key down for one frame
//   WaitFrames(n) / WaitSeconds(s) pause the queue.
// Positions are screen pixels, origin bottom-left (see input.h). By default the
// gestures are touches (finger ids, the pointer follows the first finger, as on the
// device); SetUseMouse(true) plays them as mouse button 0 instead (no touches).
// Text scripts (--input-script) are played through this by engine/app/input_script.h.
#pragma once
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

class ScriptedInput {
public:
    static void Press(Vec2 screen, int finger = 0);
    static void Move(Vec2 screen, int finger = 0);
    static void Release(int finger = 0);              // where the finger is
    static void Release(Vec2 screen, int finger = 0);
    static void Cancel(int finger = 0);
    static void Tap(Vec2 screen, int finger = 0);
    static void Drag(Vec2 from, Vec2 to, float seconds, int finger = 0);
    static void Tilt(Vec3 acceleration);
    static void Back();
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Scroll(Vec2 delta);
    static void Focus(bool focused);
    static void WaitFrames(int frames);
    static void WaitSeconds(float seconds);

    static void SetUseMouse(bool mouse);
    static bool useMouse();

    // True while steps remain.
    static bool busy();
    // Drops every queued step.
    static void Clear();
    // Steps the engine until the queue is empty (at most maxFrames frames); returns the
    // number of frames stepped.
    static int RunUntilIdle(int maxFrames = 1200, float dt = 1.f / 60.f);

};

}  // namespace engine
