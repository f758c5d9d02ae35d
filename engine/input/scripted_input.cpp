#include "engine/input/scripted_input.h"

#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/app.h"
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
    Vec2 a, b;
};

struct ScriptState {
    std::deque<Step> steps;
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
            if (st.frames <= 0) {
                s.steps.pop_front();
                break;
            }
            --st.frames;
            return;
        case Step::Kind::Seconds:
            if (st.elapsed >= st.seconds - 1e-6f) {
                s.steps.pop_front();
                break;
            }
            st.elapsed += dt;
            return;
        case Step::Kind::DragMove: {
            st.elapsed += dt;
            float t = st.seconds <= 0 ? 1.f : Mathf::Clamp01(st.elapsed / st.seconds);
            EmitPointer(InputEvent::Type::TouchMove, st.finger, Vec2::Lerp(st.a, st.b, t));
            if (t >= 1.f) s.steps.pop_front();
            return;  // one move per frame
        }
        }
    }
}

const bool kRegistered = (Engine::AddHook(Phase::Input, [] { Tick(); }, -10),
                          Engine::OnReset([] { S() = ScriptState{}; }),
                          true);
// --input-script is played by the app's input script player (engine/app/input_script.h).

}  // namespace

void ScriptedInput::Press(Vec2 p, int finger) { PushPointer(InputEvent::Type::TouchDown, finger, p); }
void ScriptedInput::Move(Vec2 p, int finger) { PushPointer(InputEvent::Type::TouchMove, finger, p); }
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
    WaitFrames(1);
    Release(finger);
}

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
bool ScriptedInput::busy() { return !S().steps.empty(); }
void ScriptedInput::Clear() { S().steps.clear(); }

int ScriptedInput::RunUntilIdle(int maxFrames, float dt) {
    int n = 0;
    while (busy() && n < maxFrames) {
        Engine::Step(dt);
        ++n;
    }
    return n;
}

namespace {
KeyCode KeyByName(const std::string& n) {
    static const std::map<std::string, KeyCode> names = {
        {"escape", KeyCode::Escape}, {"back", KeyCode::Escape}, {"return", KeyCode::Return},
        {"space", KeyCode::Space}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
        {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}};
    auto it = names.find(n);
    if (it != names.end()) return it->second;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    return KeyCode::None;
}
}  // namespace

bool ScriptedInput::LoadScript(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::deque<Step> saved = S().steps;
    auto fail = [&](const std::string& why) {
        Log::Error("input script line " + std::to_string(lineNo) + ": " + why + " ('" + line + "')");
        S().steps = saved;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        std::string body = hash == std::string::npos ? line : line.substr(0, hash);
        std::istringstream ls(body);
        std::string cmd;
        if (!(ls >> cmd)) continue;
        auto nums = [&](int need, int optional, std::vector<float>& out) {
            float f;
            while (ls >> f) out.push_back(f);
            if (!ls.eof()) return false;
            return static_cast<int>(out.size()) >= need && static_cast<int>(out.size()) <= need + optional;
        };
        std::vector<float> v;
        if (cmd == "press" || cmd == "move") {
            if (!nums(2, 1, v)) return fail("needs X Y [FINGER]");
            int f = v.size() > 2 ? static_cast<int>(v[2]) : 0;
            if (cmd == "press") Press({v[0], v[1]}, f); else Move({v[0], v[1]}, f);
        } else if (cmd == "release") {
            if (!nums(0, 1, v)) return fail("needs [FINGER]");
            Release(v.empty() ? 0 : static_cast<int>(v[0]));
        } else if (cmd == "tap") {
            if (!nums(2, 0, v)) return fail("needs X Y");
            Tap({v[0], v[1]});
        } else if (cmd == "drag") {
            if (!nums(5, 0, v) || v[4] < 0) return fail("needs X1 Y1 X2 Y2 SECONDS");
            Drag({v[0], v[1]}, {v[2], v[3]}, v[4]);
        } else if (cmd == "tilt") {
            if (!nums(3, 0, v)) return fail("needs X Y Z");
            Tilt({v[0], v[1], v[2]});
        } else if (cmd == "back") {
            Back();
        } else if (cmd == "key") {
            std::string name;
            if (!(ls >> name) || KeyByName(name) == KeyCode::None) return fail("needs a key name");
            KeyCode k = KeyByName(name);
            KeyDown(k);
            WaitFrames(1);
            KeyUp(k);
        } else if (cmd == "wait") {
            if (!nums(1, 0, v) || v[0] < 0) return fail("needs SECONDS");
            WaitSeconds(v[0]);
        } else if (cmd == "frames") {
            if (!nums(1, 0, v) || v[0] < 0) return fail("needs N");
            WaitFrames(static_cast<int>(v[0]));
        } else if (cmd == "focus") {
            if (!nums(1, 0, v)) return fail("needs 0 or 1");
            Focus(v[0] != 0);
        } else if (cmd == "scroll") {
            if (!nums(2, 0, v)) return fail("needs DX DY");
            Scroll({v[0], v[1]});
        } else {
            return fail("unknown command '" + cmd + "'");
        }
    }
    return true;
}

bool ScriptedInput::LoadScriptFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        Log::Error("input script '" + path + "' cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return LoadScript(ss.str());
}

}  // namespace engine
