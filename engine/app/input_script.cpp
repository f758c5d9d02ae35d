/*
 * Turns script text into checked steps and plays them over the following frames. Parse splits each
 * line into words and LineReader fills one InputScriptStep from them; a bad line leaves an error
 * instead. Play stores the steps in the single Player, and Advance, called at once and then from a
 * draw hook, hands plain steps to ScriptedInput but holds back screenshots, quit and addressed
 * steps until that queue is empty. RunAddressed looks at the scene at that moment, and StepGesture
 * plays drags that have a path or a hold. A failed step goes through Fail, which empties the
 * player and reports one line.
 */
#include "engine/app/input_script.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/app.h"
#include "engine/app/idle.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/io/files.h"
#include "engine/io/player_prefs.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

constexpr float kDefaultTimeout = 10.f;

// Accepts a word only if strtof uses up all of it, so '12px' fails at the 'p'. The finite check
// also refuses 'nan', 'inf' and an overflow such as '1e99'. `out` may be overwritten even when the
// result is false.
bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The range is tested before the cast, since converting a float outside int's range is undefined.
// With lo 0 and hi 9, '3' gives 3, while '3.5' and '10' are refused and leave `out` as it was.
bool Whole(const std::string& s, int lo, int hi, int& out) {
    float f = 0;
    if (!Number(s, f) || f != std::floor(f) || f < lo || f > hi) return false;
    out = static_cast<int>(f);
    return true;
}

using K = InputScriptStep::Kind;

struct Syntax {
    K kind;
    const char* usage;
};

// A new command needs an entry here, a case in LineReader::Read and a place to run: Queue for
// plain input, or addressed() and RunAddressed when it looks at the game.
const std::map<std::string, Syntax>& Commands() {
    static const std::map<std::string, Syntax> c = {
        {"tap", {K::Tap, "tap X Y or tap @PATH"}},
        {"drag", {K::Drag, "drag X1 Y1 X2 Y2 SECONDS [HOLD] (either end may be @PATH)"}},
        {"press", {K::Press, "press X Y [FINGER] or press @PATH [FINGER]"}},
        {"move", {K::Move, "move X Y [FINGER] or move @PATH [FINGER]"}},
        {"release", {K::Release, "release [FINGER]"}},
        {"tilt", {K::Tilt, "tilt X Y Z"}},
        {"back", {K::Back, "back"}},
        {"scroll", {K::Scroll, "scroll DX DY"}},
        {"wait", {K::Wait, "wait SECONDS"}},
        {"frames", {K::Frames, "frames N"}},
        {"screenshot", {K::Screenshot, "screenshot FILE"}},
        {"focus", {K::Focus, "focus 0|1"}},
        {"quit", {K::Quit, "quit"}},
        {"wait-for", {K::WaitFor, "wait-for PATH [SECONDS]"}},
        {"wait-scene", {K::WaitScene, "wait-scene NAME [SECONDS]"}},
        {"wait-idle", {K::WaitIdle, "wait-idle [SECONDS]"}},
        {"expect-pref", {K::ExpectPref, "expect-pref KEY VALUE"}},
        {"expect-active", {K::ExpectActive, "expect-active PATH"}},
    };
    return c;
}

// Reads one line's words after the command into `st`; returns the reason when bad.
class LineReader {
public:
    LineReader(const std::vector<std::string>& words, const Syntax& syn) : w_(words), syn_(syn) {}

    // An empty result means success. Commands are accepted only with all their words used, so
    // 'back now' gives the usage text. After an error `st` may be half filled, and Parse drops it.
    std::string Read(InputScriptStep& st) {
        st.kind = syn_.kind;
        switch (syn_.kind) {
            case K::Tap: return Point(st.a, st.b, st.path) ? End() : PointError();
            case K::Press:
            case K::Move:
                if (!Point(st.a, st.b, st.path)) return PointError();
                if (std::string e = OptionalFinger(st); !e.empty()) return e;
                return End();
            case K::Release:
                if (std::string e = OptionalFinger(st); !e.empty()) return e;
                return End();
            case K::Drag: return Drag(st);
            case K::Tilt: return Numbers({&st.a, &st.b, &st.c});
            case K::Scroll: return Numbers({&st.a, &st.b});
            case K::Back:
            case K::Quit: return End();
            case K::Wait: {
                std::string e = Numbers({&st.a});
                if (e.empty() && st.a < 0) return "wait needs a duration of 0 or more seconds";
                return e;
            }
            case K::Frames: {
                std::string e = Numbers({&st.a});
                // The upper limit keeps the cast to int in Queue within range.
                if (e.empty() && (st.a < 0 || st.a != std::floor(st.a) || st.a > 1e8f))
                    return "frames needs a whole number of frames";
                return e;
            }
            case K::Focus: {
                std::string e = Numbers({&st.a});
                if (e.empty() && st.a != 0 && st.a != 1) return "focus takes 0 or 1";
                return e;
            }
            case K::Screenshot: return Word(st.file) ? End() : Usage();
            case K::WaitFor:
            case K::ExpectActive:
                if (!Word(st.path)) return Usage();
                // The '@' is optional here: '@Menu/Play' and 'Menu/Play' name the same object. A
                // lone '@' leaves nothing and is refused.
                if (!st.path.empty() && st.path[0] == '@') st.path.erase(0, 1);
                if (st.path.empty()) return Usage();
                return syn_.kind == K::WaitFor ? Timeout(st) : End();
            case K::WaitScene: return Word(st.name) ? Timeout(st) : Usage();
            case K::WaitIdle: return Timeout(st);
            case K::ExpectPref: return Word(st.name) && Word(st.value) ? End() : Usage();
        }
        return Usage();
    }

private:
    bool More() const { return i_ < w_.size(); }
    std::string Usage() const { return std::string("expected: ") + syn_.usage; }
    std::string End() const { return More() ? Usage() : std::string(); }
    // bad_ is set only when Point met a word that is no number. 'tap 10 x' therefore names 'x',
    // while 'tap 10' or a lone '@' gets the usage text.
    std::string PointError() const { return bad_.empty() ? Usage() : "'" + bad_ + "' is not a number (" + syn_.usage + ")"; }
    bool Word(std::string& out) {
        if (!More()) return false;
        out = w_[i_++];
        return true;
    }
    // X Y, or @PATH.
    bool Point(float& x, float& y, std::string& path) {
        if (!More()) return false;
        // Words come from operator>> and are never empty, so index 0 exists. Only the path is
        // stored; RunAddressed works out the position.
        if (w_[i_][0] == '@') {
            path = w_[i_++].substr(1);
            return !path.empty();
        }
        if (i_ + 1 >= w_.size()) return false;
        if (!Number(w_[i_], x)) {
            bad_ = w_[i_];
            return false;
        }
        if (!Number(w_[i_ + 1], y)) {
            bad_ = w_[i_ + 1];
            return false;
        }
        i_ += 2;
        return true;
    }
    std::string Numbers(std::initializer_list<float*> out) {
        // The count must match exactly, so callers need no End() afterwards. i_ never exceeds
        // w_.size(), which keeps the unsigned subtraction from wrapping.
        if (w_.size() - i_ != out.size()) return Usage();
        for (float* f : out) {
            if (!Number(w_[i_], *f)) return "'" + w_[i_] + "' is not a number (" + syn_.usage + ")";
            ++i_;
        }
        return {};
    }
    std::string OptionalFinger(InputScriptStep& st) {
        // With two or more words left nothing is read, and the End() that follows reports the
        // usage. 'release 4 5' ends that way, while 'release 12' gets the finger message.
        if (!More() || w_.size() - i_ > 1) return {};
        if (!Whole(w_[i_], 0, 9, st.finger)) return "finger must be 0 to 9, got '" + w_[i_] + "'";
        ++i_;
        return {};
    }
    std::string Timeout(InputScriptStep& st) {
        st.seconds = kDefaultTimeout;
        if (!More()) return {};
        // 0 is allowed. RunAddressed tests the condition before the deadline, so wait-for and
        // wait-scene then pass only if they hold at the first look.
        if (!Number(w_[i_], st.seconds) || st.seconds < 0) return "the time-out must be 0 or more seconds (" + std::string(syn_.usage) + ")";
        ++i_;
        return End();
    }
    std::string Drag(InputScriptStep& st) {
        bad_.clear();
        // Each end takes one word (@PATH) or two. 'drag @A 10 20 0.5' puts 'A' in path, 10 and 20
        // in c and d, and leaves 0.5 for the duration.
        if (!Point(st.a, st.b, st.path) || !Point(st.c, st.d, st.path2)) return PointError();
        if (!More()) return Usage();
        if (!Number(w_[i_], st.seconds)) return "'" + w_[i_] + "' is not a number (" + syn_.usage + ")";
        ++i_;
        if (st.seconds < 0) return "drag needs a duration of 0 or more seconds";
        if (More()) {
            if (!Number(w_[i_], st.hold) || st.hold < 0) return "drag HOLD must be 0 or more seconds";
            ++i_;
        }
        // Queue passes e to ScriptedInput::Drag, while a Gesture takes seconds, so both must hold
        // the same duration.
        st.e = st.seconds;
        return End();
    }

    const std::vector<std::string>& w_;
    const Syntax& syn_;
    // Index of the next unread word; word 0 is the command itself.
    size_t i_ = 1;
    std::string bad_;
};

}  // namespace

// Tells Advance whether a step may be queued ahead of time (false) or must wait until the queue
// has drained (true), because its result depends on the scene at that moment.
bool InputScriptStep::addressed() const {
    switch (kind) {
        case K::Tap:
        case K::Press:
        case K::Move: return !path.empty();
        // A hold counts too, since only StepGesture plays one. 'drag 0 0 50 50 1' is queued whole;
        // with a HOLD of 2 added it becomes a Gesture.
        case K::Drag: return !path.empty() || !path2.empty() || hold > 0;
        case K::WaitFor:
        case K::WaitScene:
        case K::WaitIdle:
        case K::ExpectPref:
        case K::ExpectActive: return true;
        default: return false;
    }
}

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript s;
    s.name = name;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the number in an error matches the file.
        ++n;
        // Cuts at the first '#' even inside a word: 'screenshot a#1.png' is read as 'screenshot
        // a'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // There is no quoting, so a path or value containing a space becomes two words. A carriage
        // return at the line's end counts as white space and disappears.
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) { s.errors.push_back(name + ":" + std::to_string(n) + ": " + why); };
        auto it = Commands().find(w[0]);
        if (it == Commands().end()) {
            fail("unknown command '" + w[0] + "'");
            continue;
        }
        InputScriptStep st;
        st.line = n;
        std::string why = LineReader(w, it->second).Read(st);
        if (!why.empty()) {
            fail(why);
            continue;
        }
        s.steps.push_back(st);
    }
    return s;
}

InputScript InputScript::LoadFile(const std::string& path) {
    std::string why;
    auto bytes = Files::ReadAll(path, &why);
    if (!bytes) {
        InputScript s;
        s.name = path;
        // This error carries no line number. An empty but readable file gives no steps either, so
        // ok() is what tells the two apart.
        s.errors.push_back("cannot read the input script: " + why);
        return s;
    }
    return Parse(Files::TextOf(*bytes), path);
}

namespace {

// A drag played frame by frame: to B over `seconds`, then circling B for `hold`.
struct Gesture {
    bool active = false;
    bool pressed = false;
    Vec2 from, to;
    float seconds = 0, hold = 0, start = 0;
    // `steps` counts the moves sent at B and is 0 until B is reached.
    int finger = 0, steps = 0;
};

// A wait-* command in progress.
struct Waiting {
    bool active = false;
    // In unscaled time, so a changed time scale does not stretch the time-out.
    float deadline = 0;
    int idleFrames = 0;
};

// The whole state of the one player; Play, Stop and an engine reset start afresh by assigning
// Player{}.
struct Player {
    std::string name = "input script";
    std::deque<InputScriptStep> pending;
    std::function<void(const std::string&)> screenshot;
    std::function<void(const std::string&)> onFailure;
    bool active = false;
    std::string failure;
    Gesture gesture;
    Waiting waiting;
};
Player& P() {
    static Player p;
    return p;
}
// Kept outside Player so that resetting the player does not drop the handler. As a function-local
// static it is built on first use, which matters because kRegistered sets it during static
// initialization.
std::function<void(const std::string&)>& FailureHandler() {
    static std::function<void(const std::string&)> h;
    return h;
}

// Takes plain steps, and tap, press or move steps whose path RunAddressed has turned into
// coordinates. A drag gets here only without paths or hold.
void Queue(const InputScriptStep& s) {
    switch (s.kind) {
        case K::Tap: ScriptedInput::Tap({s.a, s.b}); break;
        case K::Drag: ScriptedInput::Drag({s.a, s.b}, {s.c, s.d}, s.e); break;
        case K::Press: ScriptedInput::Press({s.a, s.b}, s.finger); break;
        case K::Move: ScriptedInput::Move({s.a, s.b}, s.finger); break;
        case K::Release: ScriptedInput::Release(s.finger); break;
        case K::Tilt: ScriptedInput::Tilt({s.a, s.b, s.c}); break;
        case K::Back: ScriptedInput::Back(); break;
        case K::Scroll: ScriptedInput::Scroll({s.a, s.b}); break;
        case K::Focus: ScriptedInput::Focus(s.a != 0); break;
        case K::Wait: ScriptedInput::WaitSeconds(s.a); break;
        case K::Frames: ScriptedInput::WaitFrames(static_cast<int>(s.a)); break;
        default: break;
    }
    // Plain events of one batch share a frame; a script line is one step of its own.
    if (s.kind == K::Press || s.kind == K::Move || s.kind == K::Release || s.kind == K::Tilt || s.kind == K::Scroll ||
        s.kind == K::Focus)
        ScriptedInput::WaitFrames(1);
}

// Drops all remaining steps and the input already queued before it calls the handler, which
// therefore sees playing() false and the text in failure(). That text stays until the next Play,
// Stop or reset.
void Fail(const InputScriptStep& s, const std::string& why) {
    Player& p = P();
    p.failure = p.name + ":" + std::to_string(s.line) + ": " + why;
    p.pending.clear();
    p.gesture = {};
    p.waiting = {};
    p.active = false;
    ScriptedInput::Clear();
    if (p.onFailure) p.onFailure(p.failure);
    else if (FailureHandler()) FailureHandler()(p.failure);
}

// One frame of a drag in progress; true once it has released.
bool StepGesture() {
    // Sends one event per call: the press, then moves, then the release. For a drag of 1 s from x
    // 0 to x 100, a call 0.25 s after the press moves to x 25.
    Gesture& g = P().gesture;
    const float now = Time::unscaledTime();
    if (!g.pressed) {
        ScriptedInput::Press(g.from, g.finger);
        g.pressed = true;
        g.start = now;
        return false;
    }
    const float t = now - g.start;
    // Inside this branch seconds is greater than t and so above 0, which keeps the division
    // defined. A duration of 0 goes straight to B.
    if (t < g.seconds) {
        ScriptedInput::Move(g.from + (g.to - g.from) * (t / g.seconds), g.finger);
        return false;
    }
    // The test for steps == 0 forces one move exactly onto B, even when a long frame has carried t
    // past seconds + hold. Without it the finger could go up at B with no move there first.
    if (g.steps == 0 || t < g.seconds + g.hold) {
        // At B first; then a pixel or two around it, so per-step counters see steps.
        ++g.steps;
        const float angle = static_cast<float>(g.steps) * 1.3f;
        const Vec2 wobble = g.steps == 1 ? Vec2{} : Vec2{std::cos(angle) * 1.5f, std::sin(angle) * 1.5f};
        ScriptedInput::Move(g.to + wobble, g.finger);
        return false;
    }
    ScriptedInput::Release(g.to, g.finger);
    // This also clears active, which lets Advance go on to the next step.
    g = {};
    return true;
}

// Finds the kind of the stored value by trial, as int, then float, then string, using default
// values as probes. `held` receives the text for the failure message.
bool PrefHolds(const std::string& key, const std::string& value, std::string& held) {
    if (!PlayerPrefs::HasKey(key)) {
        held = "no value";
        return false;
    }
    // The two calls agree only when the default was not used: a stored 7 comes back as 7 twice,
    // while defaults coming through give 0 and 1.
    if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1)) {
        int v = PlayerPrefs::GetInt(key);
        held = std::to_string(v);
        float want = 0;
        return Number(value, want) && want == static_cast<float>(v);
    }
    float f = PlayerPrefs::GetFloat(key, NAN);
    if (!std::isnan(f)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", f);
        held = buf;
        float want = 0;
        // The tolerance grows with values above 1 and is fixed below that: 0.002 for a held 200,
        // 0.00001 for a held 0.5.
        return Number(value, want) && std::fabs(want - f) <= 1e-5f * std::max(1.f, std::fabs(f));
    }
    const std::string none = "\x01";
    std::string str = PlayerPrefs::GetString(key, none);
    // The second probe uses another marker, so a stored string that equals the first one is still
    // recognised.
    if (str != none || PlayerPrefs::GetString(key, "\x02") != "\x02") {
        held = "'" + str + "'";
        return str == value;
    }
    held = "a value of another kind";
    return false;
}

// Runs an addressed command once what was queued before it is done; false while it
// has to wait (a wait in progress, a drag being played).
bool RunAddressed(const InputScriptStep& s) {
    Player& p = P();
    std::string why;
    switch (s.kind) {
        case K::Tap:
        case K::Press:
        case K::Move: {
            // Only this copy gets the coordinates; Queue then sends it like a plain step.
            InputScriptStep resolved = s;
            Vec2 at;
            if (!InputScriptPlayer::ScreenPointOf(s.path, at, &why)) {
                Fail(s, why);
                return false;
            }
            resolved.a = at.x;
            resolved.b = at.y;
            Queue(resolved);
            return true;
        }
        case K::Drag: {
            Gesture& g = p.gesture;
            g = {};
            g.from = {s.a, s.b};
            g.to = {s.c, s.d};
            // A path replaces the coordinates of its own end only. Both ends are fixed here, so an
            // object that moves during the drag is not followed.
            if ((!s.path.empty() && !InputScriptPlayer::ScreenPointOf(s.path, g.from, &why)) ||
                (!s.path2.empty() && !InputScriptPlayer::ScreenPointOf(s.path2, g.to, &why))) {
                Fail(s, why);
                return false;
            }
            g.seconds = s.seconds;
            g.hold = s.hold;
            g.finger = s.finger;
            g.active = true;
            // Sends the press at once. The true below means started, not finished; Advance holds
            // back later steps while the gesture is active.
            StepGesture();
            return true;
        }
        case K::ExpectActive:
            if (!SceneObject::Find(s.path)) Fail(s, "expected '" + s.path + "' to be active; it is missing or inactive");
            return true;
        case K::ExpectPref: {
            std::string held;
            if (!PrefHolds(s.name, s.value, held))
                Fail(s, "expected preference '" + s.name + "' to be '" + s.value + "', it holds " + held);
            return true;
        }
        case K::WaitFor:
        case K::WaitScene:
        case K::WaitIdle: {
            Waiting& w = p.waiting;
            // The deadline is set on the first look only, and later frames find active already
            // true. With 10 seconds at time 3.5 it is 13.5.
            if (!w.active) {
                w.active = true;
                w.deadline = Time::unscaledTime() + s.seconds;
                w.idleFrames = 0;
            }
            bool done = false;
            if (s.kind == K::WaitFor) done = SceneObject::Find(s.path) != nullptr;
            else if (s.kind == K::WaitScene) done = SceneManager::GetActiveScene().name() == s.name;
            // Idle on two frames running, so a popup or overlay asked for in this frame shows.
            else if (Idle::IsIdle(&why)) done = ++w.idleFrames >= 2;
            else w.idleFrames = 0;
            if (done) {
                // Without this the next wait would inherit the old deadline.
                w = {};
                return true;
            }
            // Tested after the condition, so one that comes true in the frame where time runs out
            // still passes.
            if (Time::unscaledTime() >= w.deadline) {
                char secs[32];
                std::snprintf(secs, sizeof secs, "%g", s.seconds);
                if (s.kind == K::WaitFor) Fail(s, "'" + s.path + "' not active after " + secs + " s");
                else if (s.kind == K::WaitScene)
                    Fail(s, "scene '" + s.name + "' not active after " + secs + " s (active: '" +
                                SceneManager::GetActiveScene().name() + "')");
                else Fail(s, std::string("not idle after ") + secs + " s (" + why + ")");
            }
            // The step stays at the front of pending, and the next Advance looks again.
            return false;
        }
        default: return true;
    }
}

// Hands the plain steps to ScriptedInput as they come; runs a screenshot, quit or an
// addressed command once everything queued before it is done.
void Advance() {
    Player& p = P();
    if (!p.active) return;
    // A gesture's next event is sent only once ScriptedInput has finished with the one before.
    if (ScriptedInput::busy()) return;
    if (p.gesture.active) {
        if (!StepGesture()) return;
    }
    while (p.active && !p.pending.empty()) {
        // A copy, because the step is popped before its last use below and Fail clears the deque.
        InputScriptStep s = p.pending.front();
        const bool sync = s.kind == K::Screenshot || s.kind == K::Quit || s.addressed();
        // Plain steps are queued back to back in one call. For 'tap 5 5', 'wait 1', 'screenshot
        // a.png' the first two are queued now, and the screenshot stays at the front while busy()
        // is true.
        if (!sync) {
            p.pending.pop_front();
            Queue(s);
            continue;
        }
        if (ScriptedInput::busy()) return;  // wait for what was queued before
        if (s.kind == K::Quit) {
            Log::Info("input script: quit (line " + std::to_string(s.line) + ")");
            App::Quit();
            p.pending.clear();
            break;
        }
        if (s.kind == K::Screenshot) {
            p.pending.pop_front();
            if (p.screenshot) p.screenshot(s.file);
            else if (!Graphics::WriteScreenshot(s.file)) Log::Warning("input script: screenshot '" + s.file + "' not written");
            continue;
        }
        if (!RunAddressed(s)) return;
        // A failed expectation returns true as well, but Fail has emptied pending by then, and
        // pop_front on an empty deque is undefined.
        if (!p.active) return;
        p.pending.pop_front();
        // A drag has started; steps queued now would mix with its moves.
        if (p.gesture.active) return;
    }
    // Events still queued keep the script playing after pending has run empty.
    if (p.pending.empty() && !p.gesture.active && !ScriptedInput::busy()) p.active = false;
}

// After the frame is drawn, so a screenshot shows everything up to this frame.
const bool kRegistered = (Engine::AddHook(Phase::Draw, [] { Advance(); }, 1000),
                          Engine::OnReset([] { P() = Player{}; }),
                          App::AddStartupHook([](const AppOptions& o) {
                              if (o.inputScript.empty()) return;
                              InputScript s = InputScript::LoadFile(o.inputScript);
                              for (auto& e : s.errors) Log::Error(e);
                              if (!s.ok()) {
                                  App::Quit();
                                  return;
                              }
                              InputScriptPlayer::Play(std::move(s));
                          }),
                          InputScriptPlayer::SetFailureHandler([](const std::string& line) {
                              // A later SetFailureHandler call replaces this handler, and with it
                              // both the printed line and the exit code.
                              std::fprintf(stderr, "%s\n", line.c_str());
                              App::QuitWithCode(3);
                          }),
                          true);

}  // namespace

namespace InputScriptPlayer {
// Replaces a running script and clears the old failure text, but input already in ScriptedInput is
// played out first. script.errors is not looked at, so callers check ok() beforehand.
void Play(InputScript script, std::function<void(const std::string&)> screenshot) {
    Player& p = P();
    p = Player{};
    p.name = script.name;
    p.pending.assign(script.steps.begin(), script.steps.end());
    p.screenshot = std::move(screenshot);
    p.active = true;
    Advance();
}
bool playing() { return P().active; }
// Unlike Play, this drops queued input too. failure() is empty afterwards, and the failure handler
// is not called.
void Stop() {
    P() = Player{};
    ScriptedInput::Clear();
}
const std::string& failure() { return P().failure; }
void SetFailureHandler(std::function<void(const std::string&)> handler) { FailureHandler() = std::move(handler); }

bool ScreenPointOf(const std::string& path, Vec2& out, std::string* why) {
    SceneObject* obj = SceneObject::Find(path);
    if (!obj) {
        if (why) *why = "no active object '" + path + "'";
        return false;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(&obj->transform())) {
        // A RectTransform with no canvas above it falls through to the collider or position lookup
        // below.
        if (Canvas* canvas = obj->GetComponentInParent<Canvas>()) {
            auto corners = rt->GetWorldCorners();
            // Corners 0 and 2 are diagonally opposite, so their mean is the centre even of a
            // rotated rectangle: (0, 0) and (100, 40) give (50, 20).
            Vec3 centre = (corners[0] + corners[2]) * 0.5f;
            Canvas* root = canvas->rootCanvas();
            // A nested canvas takes the camera of its root; the canvas itself serves when
            // rootCanvas() gives null.
            out = RectTransformUtility::WorldToScreenPoint((root ? root : canvas)->eventCamera(), centre);
            return true;
        }
    }
    Vec3 world = obj->transform().position();
    // A disabled collider is passed over and the object's own position is kept.
    if (auto* col = obj->GetComponent<Collider2D>(); col && col->enabled()) world = col->bounds().center;
    Camera* cam = Camera::main();
    // Checked only here, since the canvas branch above does not use the main camera.
    if (!cam) {
        if (why) *why = "no main camera to place '" + path + "' on the screen";
        return false;
    }
    Vec3 s = cam->WorldToScreenPoint(world);
    out = {s.x, s.y};
    return true;
}
}  // namespace InputScriptPlayer

}  // namespace engine
