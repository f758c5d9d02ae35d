#include "engine/app/input_script.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/app.h"
#include "engine/core/core.h"
#include "engine/input/scripted_input.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

bool Number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool Whole(const std::string& s, int lo, int hi, int& out) {
    float f = 0;
    if (!Number(s, f) || f != std::floor(f) || f < lo || f > hi) return false;
    out = static_cast<int>(f);
    return true;
}

struct Syntax {
    InputScriptStep::Kind kind;
    int numbers;         // required numbers
    bool optionalFinger;
    const char* usage;
};

const std::map<std::string, Syntax>& Commands() {
    using K = InputScriptStep::Kind;
    static const std::map<std::string, Syntax> c = {
        {"tap", {K::Tap, 2, false, "tap X Y"}},
        {"drag", {K::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"}},
        {"press", {K::Press, 2, true, "press X Y [FINGER]"}},
        {"move", {K::Move, 2, true, "move X Y [FINGER]"}},
        {"release", {K::Release, 0, true, "release [FINGER]"}},
        {"tilt", {K::Tilt, 3, false, "tilt X Y Z"}},
        {"back", {K::Back, 0, false, "back"}},
        {"scroll", {K::Scroll, 2, false, "scroll DX DY"}},
        {"wait", {K::Wait, 1, false, "wait SECONDS"}},
        {"frames", {K::Frames, 1, false, "frames N"}},
        {"screenshot", {K::Screenshot, 0, false, "screenshot FILE"}},
        {"focus", {K::Focus, 1, false, "focus 0|1"}},
        {"quit", {K::Quit, 0, false, "quit"}},
    };
    return c;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& name) {
    InputScript s;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto fail = [&](const std::string& why) { s.errors.push_back(name + ":" + std::to_string(n) + ": " + why); };
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto it = Commands().find(w[0]);
        if (it == Commands().end()) {
            fail("unknown command '" + w[0] + "'");
            continue;
        }
        const Syntax& syn = it->second;
        InputScriptStep st;
        st.kind = syn.kind;
        st.line = n;
        size_t args = w.size() - 1;
        if (syn.kind == InputScriptStep::Kind::Screenshot) {
            if (args != 1) fail(std::string("expected: ") + syn.usage);
            else st.file = w[1];
            if (args == 1) s.steps.push_back(st);
            continue;
        }
        if (args < static_cast<size_t>(syn.numbers) || args > static_cast<size_t>(syn.numbers + (syn.optionalFinger ? 1 : 0))) {
            fail(std::string("expected: ") + syn.usage);
            continue;
        }
        float v[5] = {0, 0, 0, 0, 0};
        bool good = true;
        for (int i = 0; i < syn.numbers; ++i)
            if (!Number(w[static_cast<size_t>(i) + 1], v[i])) {
                fail("'" + w[static_cast<size_t>(i) + 1] + "' is not a number (" + syn.usage + ")");
                good = false;
                break;
            }
        if (!good) continue;
        st.a = v[0], st.b = v[1], st.c = v[2], st.d = v[3], st.e = v[4];
        if (args > static_cast<size_t>(syn.numbers) && !Whole(w.back(), 0, 9, st.finger)) {
            fail("finger must be 0 to 9, got '" + w.back() + "'");
            continue;
        }
        using K = InputScriptStep::Kind;
        if (st.kind == K::Wait && st.a < 0) {
            fail("wait needs a duration of 0 or more seconds");
            continue;
        }
        if (st.kind == K::Drag && st.e < 0) {
            fail("drag needs a duration of 0 or more seconds");
            continue;
        }
        if (st.kind == K::Focus && st.a != 0 && st.a != 1) {
            fail("focus takes 0 or 1");
            continue;
        }
        if (st.kind == K::Frames && (st.a < 0 || st.a != std::floor(st.a))) {
            fail("frames needs a whole number of frames");
            continue;
        }
        s.steps.push_back(st);
    }
    return s;
}

InputScript InputScript::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputScript s;
        s.errors.push_back(path + ": cannot read the input script");
        return s;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

namespace {

struct Player {
    std::deque<InputScriptStep> pending;
    std::function<void(const std::string&)> screenshot;
    bool active = false;
};
Player& P() {
    static Player p;
    return p;
}

void Queue(const InputScriptStep& s) {
    using K = InputScriptStep::Kind;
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
        case K::Screenshot:
        case K::Quit: break;
    }
    // Plain events of one batch share a frame; a script line is one step of its own.
    if (s.kind == K::Press || s.kind == K::Move || s.kind == K::Release || s.kind == K::Tilt || s.kind == K::Scroll ||
        s.kind == K::Focus)
        ScriptedInput::WaitFrames(1);
}

// Hands the steps up to the next screenshot or quit to ScriptedInput; runs a
// screenshot or quit once everything queued before it is done.
void Advance() {
    Player& p = P();
    if (!p.active || ScriptedInput::busy()) return;
    using K = InputScriptStep::Kind;
    while (!p.pending.empty()) {
        InputScriptStep s = p.pending.front();
        if (s.kind == K::Screenshot || s.kind == K::Quit) {
            if (ScriptedInput::busy()) return;   // wait for what was queued before
            p.pending.pop_front();
            if (s.kind == K::Quit) {
                Log::Info("input script: quit (line " + std::to_string(s.line) + ")");
                App::Quit();
                p.pending.clear();
                break;
            }
            if (p.screenshot) p.screenshot(s.file);
            else if (!Graphics::WriteScreenshot(s.file)) Log::Warning("input script: screenshot '" + s.file + "' not written");
            continue;
        }
        p.pending.pop_front();
        Queue(s);
    }
    if (p.pending.empty() && !ScriptedInput::busy()) p.active = false;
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
                          true);

}  // namespace

namespace InputScriptPlayer {
void Play(InputScript script, std::function<void(const std::string&)> screenshot) {
    Player& p = P();
    p.pending.assign(script.steps.begin(), script.steps.end());
    p.screenshot = std::move(screenshot);
    p.active = true;
    Advance();
}
bool playing() { return P().active; }
void Stop() {
    P() = Player{};
    ScriptedInput::Clear();
}
}  // namespace InputScriptPlayer

}  // namespace engine
