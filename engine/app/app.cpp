/*
 * Reads the command line and drives the game from start-up to exit code. ParseArgs fills an
 * AppOptions, and Run opens the backend, calls the start-up hooks, loads the first scene and then
 * repeats pump, step and present until a quit, a closed window or the frame limit. The backend and
 * hooks must be registered before Run. Quit and QuitWithCode only set flags, which the loop reads
 * between frames. A second thread, the watchdog, watches the frame count while Run lasts.
 */
#include "engine/app/app.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/app/frame_stats.h"
#include "engine/core/core.h"
#include "engine/io/asset_paths.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {
bool g_quit = false;
int g_exitCode = 0;
// A static inside the function is built on the first call, so code that registers during static
// initialisation of another source file finds it ready. StartupHooks relies on the same.
App::Backend& TheBackend() {
    static App::Backend b;
    return b;
}
std::vector<std::function<void(const AppOptions&)>>& StartupHooks() {
    static std::vector<std::function<void(const AppOptions&)>> h;
    return h;
}
// Aborts the process when the main loop stops making progress: a frame (or the start-up
// before the first) that has not returned after `seconds`. Tests that play the game in a
// child process use it to tell a hang from a slow machine.
class Watchdog {
public:
    explicit Watchdog(float seconds) : seconds_(seconds) {
        // Started in the body, not the initialiser list, because Watch uses m_, cv_ and stop_,
        // which are declared after thread_ and would not be constructed yet. With 0 seconds no
        // thread exists and the destructor has nothing to join.
        if (seconds_ > 0) thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        if (!thread_.joinable()) return;
        {
            // Changing stop_ under the lock keeps the watcher from missing the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    // Relaxed order is enough, as the count hands no other data to the watcher.
    void FrameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }

private:
    void Watch() {
        using clock = std::chrono::steady_clock;
        int seen = frames_.load();
        auto since = clock::now();
        std::unique_lock<std::mutex> lock(m_);
        // Wakes every 200 ms to compare counts, and leaves at once when stop_ is set. Progress is
        // noticed only at a wake-up, so a limit of 5 s may take a few tenths of a second longer to
        // strike.
        while (!cv_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
            int now = frames_.load();
            if (now != seen) {
                seen = now;
                since = clock::now();
                continue;
            }
            if (std::chrono::duration<float>(clock::now() - since).count() >= seconds_) {
                // seen counts finished frames, so the one that hangs is the next: a hang in
                // start-up is reported as frame 1.
                std::fprintf(stderr, "watchdog: frame %d has not returned after %g s\n", seen + 1, seconds_);
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    float seconds_;
    std::atomic<int> frames_{0};
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool stop_ = false;
};

// Option values are read whole: a number that does not fit, or text after it, is an
// error rather than a wrapped or truncated count.
std::optional<long long> WholeNumber(const std::string& v, long long lo, long long hi) {
    // strtoll would skip leading spaces and read an empty string as 0 without an error, so both
    // are refused first. "12x" fails below because end stops at the x.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (*end || errno == ERANGE || n < lo || n > hi) return std::nullopt;
    return n;
}

// Seconds above 0 and at most `most`.
std::optional<float> Seconds(const std::string& v, float most) {
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    // strtof accepts "inf" and "nan", hence the finite test. A value too small for a float sets
    // ERANGE and is refused as well.
    if (*end || errno == ERANGE || !std::isfinite(f) || !(f > 0 && f <= most)) return std::nullopt;
    return f;
}

}  // namespace

namespace App {

void SetBackend(Backend b) { TheBackend() = std::move(b); }
void AddStartupHook(std::function<void(const AppOptions&)> fn) { StartupHooks().push_back(std::move(fn)); }
void Quit() { g_quit = true; }
void QuitWithCode(int exitCode) {
    g_quit = true;
    g_exitCode = exitCode;
}
bool quitRequested() { return g_quit; }

std::string HelpText() {
    return "Usage: glacimo [options]\n"
           "  --help               show this text\n"
           "  --headless           run without a window (off-screen renderer, silent audio)\n"
           "  --frames N           stop after N frames\n"
           "  --scene NAME         start in scene NAME instead of the launch scene\n"
           "  --dt SECONDS         fixed frame time of the headless loop, 0 to 1 (default 1/60)\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --input-script FILE  play the timed input in FILE (see README)\n"
           "  --assets DIR         read assets from DIR\n"
           "  --stats              print frame statistics at exit (phase times, draw calls, memory)\n"
           "  --verbose            print every log line (by default only warnings and errors)\n"
           "  --watchdog SECONDS   abort (with a message) when a frame has not returned after SECONDS\n";
}

// Reading goes on after a mistake, so one run can report several. Run looks at neither help nor
// errors; the caller has to act on them first.
AppOptions ParseArgs(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value as
        // an option.
        auto next = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.errors.push_back(std::string("missing value for ") + what);
                return {};
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            std::string v = next("--frames");
            // The upper bound makes the cast to int exact. A value of 0 is allowed and runs no
            // frames at all.
            if (auto n = WholeNumber(v, 0, INT_MAX)) o.frames = static_cast<int>(*n);
            else o.errors.push_back("--frames needs a whole number from 0 to " + std::to_string(INT_MAX) + ", got '" + v + "'");
        } else if (a == "--scene") o.scene = next("--scene");
        else if (a == "--dt") {
            std::string v = next("--dt");
            // A frame longer than a second is no frame time (inf or 1e30 would never end a step).
            if (auto f = Seconds(v, 1.f)) o.fixedDelta = *f;
            else o.errors.push_back("--dt needs a number of seconds above 0 and at most 1, got '" + v + "'");
        } else if (a == "--screenshot") o.screenshot = next("--screenshot");
        else if (a == "--input-script") o.inputScript = next("--input-script");
        else if (a == "--assets") o.assetDir = next("--assets");
        else if (a == "--stats") o.stats = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--watchdog") {
            std::string v = next("--watchdog");
            if (auto f = Seconds(v, 1e6f)) o.watchdog = *f;
            else o.errors.push_back("--watchdog needs a number of seconds above 0 and at most 1000000, got '" + v + "'");
        }
        else o.errors.push_back("unknown option '" + a + "'");
    }
    return o;
}

int Run(const AppOptions& o) {
    // Cleared before the hooks run, so a hook that asks to quit is obeyed: the loop then runs no
    // frame.
    g_quit = false;
    g_exitCode = 0;
    // Lives until Run returns, so start-up, the screenshot, Engine::Reset and closing the backend
    // are under the time limit too.
    Watchdog watchdog(o.watchdog);
    Log::SetMinimumLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    Backend& b = TheBackend();
    // The asset folder is settled before anything (the backend, start-up hooks) reads assets.
    if (!o.assetDir.empty()) AssetPaths::SetDefaultRoot(o.assetDir);
    if (b.open && !b.open(o)) {
        Log::Error("could not open the display or the off-screen renderer");
        return 1;
    }
    for (auto& h : StartupHooks()) Engine::SafeCall("start-up hook", [&] { h(o); });
    std::string first = o.scene;
    if (first.empty()) {
        const auto& order = SceneManager::BuildOrder();
        if (!order.empty()) first = order[0];
    }
    if (first.empty() || !SceneManager::IsRegistered(first)) {
        Log::Error("no scene to start ('" + first + "' is not registered)");
        // The backend is open by now, so this way out has to close it, unlike the failed open
        // above.
        if (b.close) b.close();
        return 1;
    }
    SceneManager::LoadSceneNow(first);
    using clock = std::chrono::steady_clock;
    // Taken after the scene has loaded, which keeps the loading time out of the first windowed
    // frame's dt.
    auto last = clock::now();
    int frame = 0;
    FrameStats stats;
    FrameRenderer::MeasureCoverage(o.stats);
    while (!g_quit && (o.frames < 0 || frame < o.frames)) {
        // A closed window ends the loop before another step, while a quit asked for during a step
        // still lets that frame be presented and counted.
        if (b.pumpEvents && !b.pumpEvents()) break;
        float dt = o.fixedDelta;
        if (!o.headless) {
            auto now = clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            // After a stall of 3 s the game advances by 0.1 s only, instead of taking one huge
            // step.
            dt = std::min(dt, 0.1f);
        }
        // The renderer's counters keep running across frames, so this frame's share is the
        // difference around Step.
        const int callsBefore = FrameRenderer::counters().drawCalls;
        const double pixelsBefore = FrameRenderer::counters().pixelsCovered;
        const double driverBefore = FrameRenderer::counters().driverSeconds;
        Engine::Step(dt);
        const double driver = FrameRenderer::counters().driverSeconds - driverBefore;
        const int calls = FrameRenderer::counters().drawCalls - callsBefore;
        const double pixels = FrameRenderer::counters().pixelsCovered - pixelsBefore;
        const double screenPixels = static_cast<double>(ScreenTarget::width()) * ScreenTarget::height();
        auto presentStart = clock::now();
        if (b.present) b.present();
        if (o.stats)
            stats.Record(Engine::lastFrameTiming(),
                         std::chrono::duration<double>(clock::now() - presentStart).count(), calls,
                         screenPixels > 0 ? pixels / screenPixels : 0.0, driver);
        ++frame;
        watchdog.FrameDone();
        if (!o.headless) {
            // Aim at 60 frames per second.
            auto spent = clock::now() - last;
            // last still holds the start of this frame, so 6 ms of work leaves about 10.7 ms to
            // sleep; a slower frame does not sleep.
            auto target = std::chrono::microseconds(16666);
            if (spent < target) std::this_thread::sleep_for(target - spent);
        }
    }
    if (!o.screenshot.empty()) {
        // A run asked for its last frame fails when the frame is not written.
        if (!b.screenshot || !b.screenshot(o.screenshot)) {
            Log::Error("screenshot: the last frame was not written to '" + o.screenshot + "'");
            // A code already given to QuitWithCode is kept.
            if (g_exitCode == 0) g_exitCode = 1;
        }
    }
    if (o.stats) std::fputs(stats.Table().c_str(), stdout);
    // The screenshot comes before this and close after it, so whatever Reset tears down still has
    // an open backend.
    Engine::Reset();
    if (b.close) b.close();
    return g_exitCode;
}

}  // namespace App
}  // namespace engine
