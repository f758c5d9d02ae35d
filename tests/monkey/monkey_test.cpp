// The monkey test: seeded random input over every registered scene and over the road
// from the launch scene (through home to the map), each run in its own game process
// (the sanitizer build in CI). A run fails on a crash, a sanitizer report, a hang (a
// frame that has not returned after 60 s: the game's --watchdog), or an error log line
// outside the allow list; the
// failure prints the seed and the script that reproduces it.
//
// Environment: GLACIMO_MONKEY_EVENTS (events in all, default 600), GLACIMO_MONKEY_SEED
// (default fixed, so CI is repeatable), GLACIMO_MONKEY_JOBS (runs at once, default 4),
// GLACIMO_MONKEY_RUN_EVENTS (most events in one process, default 500),
// GLACIMO_MONKEY_SCENES (comma-separated names, default all). tools/monkey.sh starts a
// long run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "monkey_script.h"
#include "user_folders.h"

namespace fs = std::filesystem;

namespace {

// Error lines the game may log under random input that are not faults. Keep it short.
// The road from the launch scene allows none.
const std::vector<std::string> kAllowedSceneErrors = {
    // A page started on its own (--scene) has no ad manager: the launch scene makes it.
    "adsManager is null",
};

long EnvInt(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (end && *end == '\0' && n > 0) ? n : fallback;
}

uint64_t EnvSeed() {
    const char* v = std::getenv("GLACIMO_MONKEY_SEED");
    if (!v || !*v) return 20261226;
    return std::strtoull(v, nullptr, 10);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The road from the launch scene to the map, then random play there.
const char* const kRoadPrefix =
    "# the road: launch -> home -> map\n"
    "wait-scene HomePage 20\n"
    "wait-idle 20\n"  // Play wakes after the intro
    "tap @/Canvas/btnPlay\n"
    "wait-scene MapPage 20\n"
    "wait-idle 20\n";

struct MonkeyRun {
    std::string scene;  // empty: the launch scene (the road)
    uint64_t seed = 0;
    int events = 0;
    fs::path script, output, data;
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    double limitSeconds = 0;
    int leakCheckerCrashes = 0;
    bool noLeakCheck = false;  // the leak checker crashed twice on this run
    std::string failure;
};

class Monkey {
public:
    Monkey() {
        exe_ = fs::read_symlink("/proc/self/exe").parent_path() / "glacimo";
        // The work folder (scripts, outputs, each run's user folders) inside the build folder.
        std::string tmpl = (exe_.parent_path() / "monkey-work-XXXXXX").string();
        if (mkdtemp(tmpl.data())) work_ = tmpl;
        keep_ = fs::read_symlink("/proc/self/exe").parent_path() / "monkey-failures";
    }
    ~Monkey() {
        std::error_code ec;
        if (!work_.empty()) fs::remove_all(work_, ec);
    }

    const fs::path& exe() const { return exe_; }
    bool hasWorkFolder() const { return !work_.empty(); }

    void Add(const std::string& scene, uint64_t seed, int events) {
        MonkeyRun r;
        r.scene = scene;
        r.seed = seed;
        r.events = events;
        std::string tag = (scene.empty() ? std::string("road") : scene) + "-" + std::to_string(seed);
        r.script = work_ / (tag + ".txt");
        r.output = work_ / (tag + ".log");
        r.data = work_ / (tag + "-data");
        std::string text = scene.empty() ? std::string(kRoadPrefix) : std::string();
        text += monkey::Script(seed, events, &counts_);
        std::ofstream(r.script) << text;
        // A backstop for a process that stops without a frame hanging (the game's watchdog
        // reports hung frames): about 0.25 s of game time an event (the road's waits are
        // about 50 s more), at worst forty times slower than real time, plus the start-up.
        const double gameSeconds = events * 0.25 + (scene.empty() ? 60.0 : 5.0);
        r.limitSeconds = 120.0 + gameSeconds * 40.0;
        runs_.push_back(std::move(r));
    }

    // Plays every run, `jobs` at once; returns the failures.
    std::vector<MonkeyRun> PlayAll(int jobs) {
        std::vector<MonkeyRun*> queue;
        for (auto& r : runs_) queue.push_back(&r);
        std::vector<MonkeyRun*> running;
        std::vector<MonkeyRun> failed;
        size_t next = 0;
        while (next < queue.size() || !running.empty()) {
            while (next < queue.size() && static_cast<int>(running.size()) < jobs) {
                Start(*queue[next]);
                running.push_back(queue[next++]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (size_t i = 0; i < running.size();) {
                MonkeyRun& r = *running[i];
                int status = 0;
                pid_t done = waitpid(r.pid, &status, WNOHANG);
                const double elapsed =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
                if (done == 0 && elapsed < r.limitSeconds) {
                    ++i;
                    continue;
                }
                if (done == 0) {
                    kill(r.pid, SIGKILL);
                    waitpid(r.pid, &status, 0);
                    r.failure = "hang: the run did not end within " + std::to_string(static_cast<int>(r.limitSeconds)) +
                                " s (its frames kept returning)";
                } else {
                    r.failure = Judge(r, status);
                }
                if (r.failure == kLeakCheckerCrash && r.leakCheckerCrashes < 2) {
                    // The leak checker's own crash at exit is not the game's: once more, and
                    // after a second one without the leak check (the other checks still hold).
                    ++r.leakCheckerCrashes;
                    r.noLeakCheck = r.leakCheckerCrashes == 2;
                    if (r.noLeakCheck) ++leakCheckSkipped_;
                    std::fprintf(stderr, "monkey: rerun %s seed %llu%s (LeakSanitizer's own fatal error)\n",
                                 Name(r).c_str(), static_cast<unsigned long long>(r.seed),
                                 r.noLeakCheck ? " without the leak check" : "");
                    r.failure.clear();
                    Start(r);
                    ++i;
                    continue;
                }
                std::printf("monkey: %s seed %llu: %d events, %.0f s%s\n", Name(r).c_str(),
                            static_cast<unsigned long long>(r.seed), r.events, elapsed,
                            r.failure.empty() ? "" : (" FAILED: " + r.failure).c_str());
                std::fflush(stdout);
                if (!r.failure.empty()) failed.push_back(Keep(r));
                else ++passed_;
                running.erase(running.begin() + static_cast<long>(i));
            }
        }
        return failed;
    }

    const monkey::Counts& counts() const { return counts_; }
    int passed() const { return passed_; }
    int leakCheckSkipped() const { return leakCheckSkipped_; }
    size_t runs() const { return runs_.size(); }

    static std::string Name(const MonkeyRun& r) { return r.scene.empty() ? std::string("the road from the launch scene") : r.scene; }
    std::string Reproduce(const MonkeyRun& r) const {
        std::string cmd = "d=$(mktemp -d); SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$d "
                          "XDG_PICTURES_DIR=$d/Pictures HOME=$d " + exe_.string() + " --headless";
        cmd += " --watchdog " + std::to_string(kFrameSeconds);
        if (!r.scene.empty()) cmd += " --scene " + r.scene;
        return cmd + " --input-script " + r.script.string();
    }

private:
    static constexpr const char* kLeakCheckerCrash = "LeakSanitizer has encountered a fatal error";
    // A frame (or the start-up) that has not returned after this long is a hang: the game's
    // own watchdog aborts it. A loaded machine makes frames slow, never this slow.
    static constexpr int kFrameSeconds = 60;

    void Start(MonkeyRun& r) {
        std::error_code ec;
        fs::remove_all(r.data, ec);
        fs::create_directories(r.data, ec);
        r.started = std::chrono::steady_clock::now();
        std::vector<std::string> args = {exe_.string(), "--headless", "--watchdog", std::to_string(kFrameSeconds),
                                         "--input-script", r.script.string(), "--frames",
                                         std::to_string(r.events * 60 + 20000)};
        if (!r.scene.empty()) {
            args.push_back("--scene");
            args.push_back(r.scene);
        }
        const std::string out = r.output.string(), data = r.data.string();
        const bool noLeakCheck = r.noLeakCheck;
        pid_t pid = fork();
        if (pid == 0) {
            int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
                close(fd);
            }
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            monkey::UseUserFolders(data);
            // One rendering thread per game process: several run at once.
            setenv("LP_NUM_THREADS", "1", 0);
            if (noLeakCheck) {
                std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
                setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
            }
#ifdef GLACIMO_SOURCE_DIR
            // Leaks inside system libraries are not ours (the suite's own list).
            if (!std::getenv("LSAN_OPTIONS"))
                setenv("LSAN_OPTIONS", "suppressions=" GLACIMO_SOURCE_DIR "/scripts/lsan.supp:print_suppressions=0", 1);
#endif
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        r.pid = pid;
    }

    std::string Judge(const MonkeyRun& r, int status) {
        const std::string log = ReadAll(r.output);
        if (auto at = log.find("watchdog: "); at != std::string::npos)
            return "hang: " + log.substr(at, log.find('\n', at) - at);
        if (log.find(kLeakCheckerCrash) != std::string::npos) return kLeakCheckerCrash;
        for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"}) {
            if (auto at = log.find(report); at != std::string::npos) {
                size_t from = log.rfind('\n', at);
                from = from == std::string::npos ? 0 : from + 1;
                return "sanitizer report: " + log.substr(from, log.find('\n', at) - from);
            }
        }
        if (WIFSIGNALED(status)) return "crash: signal " + std::to_string(WTERMSIG(status));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::string why = "exit code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 3) why += " (a wait or expectation of the script failed)";
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) why += " (cannot start " + exe_.string() + ")";
            return why;
        }
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("error: ", 0) != 0) continue;
            bool allowed = !r.scene.empty() &&
                           std::any_of(kAllowedSceneErrors.begin(), kAllowedSceneErrors.end(),
                                       [&](const std::string& a) { return line.find(a) != std::string::npos; });
            if (!allowed) return "error log line: " + line;
        }
        return {};
    }

    // Copies the script and the output next to the test binary, for the report.
    MonkeyRun Keep(MonkeyRun r) {
        std::error_code ec;
        fs::create_directories(keep_, ec);
        fs::copy_file(r.script, keep_ / r.script.filename(), fs::copy_options::overwrite_existing, ec);
        fs::copy_file(r.output, keep_ / r.output.filename(), fs::copy_options::overwrite_existing, ec);
        if (!ec) {
            r.script = keep_ / r.script.filename();
            r.output = keep_ / r.output.filename();
        }
        return r;
    }

    fs::path exe_, work_, keep_;
    std::vector<MonkeyRun> runs_;
    monkey::Counts counts_;
    int passed_ = 0;
    int leakCheckSkipped_ = 0;
};

std::vector<std::string> Scenes() {
    std::vector<std::string> all = engine::SceneManager::RegisteredScenes();
    if (const char* only = std::getenv("GLACIMO_MONKEY_SCENES"); only && *only) {
        std::vector<std::string> picked;
        std::stringstream ss(only);
        for (std::string s; std::getline(ss, s, ',');)
            if (!s.empty()) picked.push_back(s);
        return picked;
    }
    std::sort(all.begin(), all.end());
    return all;
}

TEST(MonkeyScript, SameSeedSameScriptAndEveryKindOfInput) {
    monkey::Counts counts;
    const std::string a = monkey::Script(7, 400, &counts);
    EXPECT_EQ(a, monkey::Script(7, 400));
    EXPECT_NE(a, monkey::Script(8, 400));
    EXPECT_EQ(counts.total(), 400);
    for (int n : {counts.taps, counts.drags, counts.multiTouch, counts.backBursts, counts.focusFlips, counts.tilts,
                  counts.waits, counts.scrolls})
        EXPECT_GT(n, 0);
    EXPECT_NE(monkey::RunSeed(1, 0), monkey::RunSeed(1, 1));
}

// A long series cut short once never reached the scenes late in the alphabet.
TEST(MonkeyScript, RunsArePlayedRoundByRoundInAShuffledOrder) {
    const auto order = monkey::PlayOrder(6, 3, 11);
    ASSERT_EQ(order.size(), 18u);
    std::vector<int> seen(6 * 3, 0);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].chunk, static_cast<int>(i / 6)) << i;  // every target once a round
        ++seen[order[i].target * 3 + static_cast<size_t>(order[i].chunk)];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 18);
    EXPECT_EQ(order[0].target, 0u);
    EXPECT_EQ(order[6].target, 0u);
    auto targetsOf = [](const std::vector<monkey::Slot>& o) {
        std::vector<size_t> t;
        for (auto& s : o) t.push_back(s.target);
        return t;
    };
    EXPECT_EQ(targetsOf(order), targetsOf(monkey::PlayOrder(6, 3, 11)));
    std::vector<size_t> sorted = {0, 1, 2, 3, 4, 5};
    std::vector<size_t> rounds[3];
    for (size_t i = 0; i < order.size(); ++i) rounds[i / 6].push_back(order[i].target);
    EXPECT_FALSE(rounds[0] == sorted && rounds[1] == sorted && rounds[2] == sorted);
}

// The runs are dealt out over this many tests (parts), so that a test runner spreads
// them; GLACIMO_MONKEY_PARTS=1 plays them all in one test (a long run).
const int kParts = static_cast<int>(EnvInt("GLACIMO_MONKEY_PARTS", 4));

class MonkeyParts : public testing::TestWithParam<int> {};

TEST_P(MonkeyParts, RandomPlayOverEverySceneAndTheRoad) {
    const int part = GetParam();
    const long total = EnvInt("GLACIMO_MONKEY_EVENTS", 600);
    const long perProcess = EnvInt("GLACIMO_MONKEY_RUN_EVENTS", 500);
    const int jobs = static_cast<int>(EnvInt("GLACIMO_MONKEY_JOBS", 4));
    const uint64_t seed = EnvSeed();
    std::vector<std::string> scenes = Scenes();
    ASSERT_FALSE(scenes.empty());

    Monkey m;
    ASSERT_TRUE(fs::exists(m.exe())) << "the game binary is not built: " << m.exe();
    ASSERT_TRUE(m.hasWorkFolder()) << "no work folder could be made next to " << m.exe();
    // One share for each scene and one for the road; a share above perProcess is split
    // into runs, played round by round. The road opens each round: it is the longest run.
    // A run's seed depends on its scene and share only, not on the order. Every part deals
    // the same runs with the same seeds and plays its own: run i belongs to part i % kParts.
    std::vector<std::string> targets = {""};
    targets.insert(targets.end(), scenes.begin(), scenes.end());
    const long share = std::max<long>(1, total / static_cast<long>(targets.size()));
    const int chunks = static_cast<int>((share + perProcess - 1) / perProcess);
    for (const monkey::Slot& s : monkey::PlayOrder(targets.size(), chunks, seed)) {
        const uint64_t index = s.target * static_cast<uint64_t>(chunks) + static_cast<uint64_t>(s.chunk);
        const long events = std::min(share - s.chunk * perProcess, perProcess);
        if (static_cast<int>(index % static_cast<uint64_t>(kParts)) == part)
            m.Add(targets[s.target], monkey::RunSeed(seed, index), static_cast<int>(events));
    }
    if (m.runs() == 0) GTEST_SKIP() << "no run falls to part " << part;

    const auto started = std::chrono::steady_clock::now();
    std::vector<MonkeyRun> failed = m.PlayAll(jobs);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const monkey::Counts& c = m.counts();
    std::printf("monkey: part %d of %d, seed %llu, %zu runs over %zu scenes and the road, %d events (%d taps, %d drags, %d "
                "multi-finger, %d back bursts, %d focus flips, %d tilts, %d waits, %d scrolls) in %.0f s; %zu failed; "
                "%d without the leak check (LeakSanitizer crashed twice)\n",
                part + 1, kParts, static_cast<unsigned long long>(seed), m.runs(), scenes.size(), c.total(), c.taps, c.drags, c.multiTouch,
                c.backBursts, c.focusFlips, c.tilts, c.waits, c.scrolls, seconds, failed.size(), m.leakCheckSkipped());
    for (const MonkeyRun& r : failed) {
        ADD_FAILURE() << "monkey: " << Monkey::Name(r) << ", seed " << r.seed << ": " << r.failure
                      << "\n  script: " << r.script.string() << "\n  output: " << r.output.string()
                      << "\n  reproduce: " << m.Reproduce(r) << "\n--- script ---\n"
                      << ReadAll(r.script).substr(0, 20000) << "--- last output ---\n"
                      << [&] {
                             std::string o = ReadAll(r.output);
                             return o.size() > 4000 ? o.substr(o.size() - 4000) : o;
                         }();
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, MonkeyParts, testing::Range(0, std::max(1, kParts)));

}  // namespace
