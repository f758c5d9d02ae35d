/*
 * Plays a list of scripted steps as input events, a stretch at a time. The public calls only
 * append steps; Tick, hooked into the input phase, works from the front of the list and passes
 * events to Input::Enqueue until a wait or a drag move ends its turn. Tap, Drag and Back are built
 * from the simpler steps, with waits between press and release. Nothing plays unless frames run,
 * which RunUntilIdle can do itself.
 */
#include "engine/input/scripted_input.h"

#include <deque>
#include <map>

#include "engine/core/core.h"

namespace engine {

namespace {

struct Step {
    enum class Kind { Pointer, Event, Frames, Seconds, DragMove };
    Kind kind = Kind::Event;
    InputEvent::Type pointer = InputEvent::Type::TouchDown;  // Pointer: TouchDown/Move/Up/Cancel
    bool usePosition = true;
    InputEvent event;
    int finger = 0;
    int frames = 0;
    float seconds = 0;
    float elapsed = 0;
    // For Pointer, a is the position; for DragMove, a and b are the start and end.
    Vec2 a, b;
};

struct ScriptState {
    std::deque<Step> steps;
    // Updated when an event is sent, not when it is queued, so a release without a position
    // happens where the finger really is by then.
    std::map<int, Vec2> fingers;  // last position of each finger
    bool mouse = false;
};

ScriptState& S() {
    static ScriptState s;
    return s;
}

void EmitPointer(InputEvent::Type type, int finger, Vec2 pos) {
    auto& s = S();
    InputEvent e;
    e.position = pos;
    // Checked when the step plays, so SetUseMouse also affects steps already queued. In mouse mode
    // every finger becomes button 0, and a cancel becomes a release.
    if (s.mouse) {
        using T = InputEvent::Type;
        e.id = 0;
        e.type = type == T::TouchDown ? T::MouseDown : (type == T::TouchMove ? T::MouseMove : T::MouseUp);
    } else {
        e.type = type;
        e.id = finger;
    }
    s.fingers[finger] = pos;
    Input::Enqueue(e);
}

void Push(Step st) { S().steps.push_back(std::move(st)); }

void PushPointer(InputEvent::Type type, int finger, Vec2 pos, bool usePosition = true) {
    Step st;
    st.kind = Step::Kind::Pointer;
    st.pointer = type;
    st.finger = finger;
    st.a = pos;
    st.usePosition = usePosition;
    Push(st);
}

void PushEvent(const InputEvent& e) {
    Step st;
    st.kind = Step::Kind::Event;
    st.event = e;
    Push(st);
}

// Runs queued steps up to the next frame break.
void Tick() {
    auto& s = S();
    float dt = Time::unscaledDeltaTime();
    while (!s.steps.empty()) {
        // A reference into the deque: pop_front ends its life, so each case pops only after its
        // last use of st.
        Step& st = s.steps.front();
        switch (st.kind) {
        case Step::Kind::Pointer: {
            Vec2 pos = st.a;
            if (!st.usePosition) {
                auto it = s.fingers.find(st.finger);
                pos = it != s.fingers.end() ? it->second : Vec2{};
            }
            EmitPointer(st.pointer, st.finger, pos);
            s.steps.pop_front();
            break;
        }
        case Step::Kind::Event:
            Input::Enqueue(st.event);
            s.steps.pop_front();
            break;
        case Step::Kind::Frames:
            // WaitFrames(1) ends this turn with the count at 0; the next turn removes the step and
            // goes straight on to what follows. A count of 0 causes no pause.
            if (st.frames <= 0) {
                s.steps.pop_front();
                break;
            }
            --st.frames;
            return;
        case Step::Kind::Seconds:
            // The small tolerance keeps float rounding in the summed frame times from costing an
            // extra frame.
            if (st.elapsed >= st.seconds - 1e-6f) {
                s.steps.pop_front();
                break;
            }
            st.elapsed += dt;
            return;
        case Step::Kind::DragMove: {
            st.elapsed += dt;
            // A drag of 0.1 s at 0.05 s per frame moves halfway, then to the end. A duration of
            // zero or less jumps to the end in one move, avoiding a division by zero.
            float t = st.seconds <= 0 ? 1.f : Mathf::Clamp01(st.elapsed / st.seconds);
            EmitPointer(InputEvent::Type::TouchMove, st.finger, Vec2::Lerp(st.a, st.b, t));
            if (t >= 1.f) s.steps.pop_front();
            // Returns even when the drag is finished, so the next step starts a frame later.
            return;  // one move per frame
        }
        }
    }
}

// A reset drops queued steps, remembered finger positions and mouse mode.
const bool kRegistered = (Engine::AddHook(Phase::Input, [] { Tick(); }, -10),
                          Engine::OnReset([] { S() = ScriptState{}; }),
                          true);
// --input-script is played by the app's input script player (engine/app/input_script.h).

}  // namespace

void ScriptedInput::Press(Vec2 p, int finger) { PushPointer(InputEvent::Type::TouchDown, finger, p); }
void ScriptedInput::Move(Vec2 p, int finger) { PushPointer(InputEvent::Type::TouchMove, finger, p); }
// The empty position is a placeholder; with usePosition false, Tick looks up the finger's last
// one.
void ScriptedInput::Release(int finger) { PushPointer(InputEvent::Type::TouchUp, finger, {}, false); }
void ScriptedInput::Release(Vec2 p, int finger) { PushPointer(InputEvent::Type::TouchUp, finger, p); }
void ScriptedInput::Cancel(int finger) { PushPointer(InputEvent::Type::TouchCancel, finger, {}, false); }

void ScriptedInput::Tap(Vec2 p, int finger) {
    Press(p, finger);
    WaitFrames(1);
    Release(finger);
}

void ScriptedInput::Drag(Vec2 from, Vec2 to, float seconds, int finger) {
    Press(from, finger);
    WaitFrames(1);
    Step st;
    st.kind = Step::Kind::DragMove;
    st.finger = finger;
    st.a = from;
    st.b = to;
    st.seconds = seconds;
    Push(st);
    // Holds the end point for a frame before letting go.
    WaitFrames(1);
    Release(finger);
}

// The tilt persists after the step has played, until Input::clearAccelerationOverride or a reset.
void ScriptedInput::Tilt(Vec3 a) {
    InputEvent e{InputEvent::Type::Acceleration};
    e.vector = a;
    PushEvent(e);
}

void ScriptedInput::Back() {
    KeyDown(KeyCode::Escape);
    WaitFrames(1);
    KeyUp(KeyCode::Escape);
}

void ScriptedInput::KeyDown(KeyCode key) {
    InputEvent e{InputEvent::Type::KeyDown};
    e.id = static_cast<int>(key);
    PushEvent(e);
}
void ScriptedInput::KeyUp(KeyCode key) {
    InputEvent e{InputEvent::Type::KeyUp};
    e.id = static_cast<int>(key);
    PushEvent(e);
}
void ScriptedInput::Scroll(Vec2 d) {
    InputEvent e{InputEvent::Type::Wheel};
    e.position = d;
    PushEvent(e);
}
void ScriptedInput::Focus(bool focused) {
    InputEvent e{InputEvent::Type::Focus};
    e.flag = focused;
    PushEvent(e);
}
void ScriptedInput::WaitFrames(int frames) {
    Step st;
    st.kind = Step::Kind::Frames;
    st.frames = frames;
    Push(st);
}
void ScriptedInput::WaitSeconds(float seconds) {
    Step st;
    st.kind = Step::Kind::Seconds;
    st.seconds = seconds;
    Push(st);
}

void ScriptedInput::SetUseMouse(bool mouse) { S().mouse = mouse; }
bool ScriptedInput::useMouse() { return S().mouse; }
// Trailing waits count as well, so this turns false only once Tick has removed them.
bool ScriptedInput::busy() { return !S().steps.empty(); }
// Sends no events: a finger or key already pressed by the script stays down until something
// releases it.
void ScriptedInput::Clear() { S().steps.clear(); }

// A result equal to maxFrames can mean the script was cut short; busy() tells whether steps
// remain.
int ScriptedInput::RunUntilIdle(int maxFrames, float dt) {
    int n = 0;
    while (busy() && n < maxFrames) {
        Engine::Step(dt);
        ++n;
    }
    return n;
}

}  // namespace engine
