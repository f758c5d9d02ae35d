// Resident size of long headless runs of every registered scene: each scene runs
// 10,000 frames in its own game process with --stats; its size at exit must stay within
// 10 MB of its size after the first 300 frames. Too long for CI (disabled); started by
// tools/headless_rss.sh.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene.h"
#include "user_folders.h"

namespace fs = std::filesystem;

namespace {

// One scene's game process: the log that takes its output, and the process id by which wait()
// results are matched back to the scene.
struct Job {
    std::string scene;
    fs::path output;
    pid_t pid = -1;
    bool done = false;
};

// Forks and runs args[0] with stdout and stderr both sent to `output`. The parent returns at once
// with the child's id, or -1 when fork fails; the child never returns from here.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& output, const fs::path& data) {
    const std::string out = output.string(), dataDir = data.string();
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
        monkey::UseUserFolders(dataDir);
        // The last argument 0 keeps a value already set by the caller, while the settings passed
        // with 1 replace it.
        setenv("LP_NUM_THREADS", "1", 0);  // one rendering thread per game process
        // Freed memory is reused at once, as without the sanitizer; no leak check at exit.
        setenv("ASAN_OPTIONS", "quarantine_size_mb=4:detect_leaks=0", 1);
        std::vector<char*> argv;
        // execv wants mutable char pointers ending in a null. They point into `args`, which must
        // stay alive and unchanged until the call.
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    return pid;
}

TEST(HeadlessMemory, DISABLED_FlatOverTenThousandFramesOfEveryScene) {
    const char* framesEnv = std::getenv("GLACIMO_RSS_FRAMES");
    const std::string frames = framesEnv && *framesEnv ? framesEnv : "10000";
    const char* jobsEnv = std::getenv("GLACIMO_RSS_JOBS");
    // atoi gives 0 for text that is not a number; the lower bound of 1 ensures that the loop below
    // can start a process.
    const int jobs = std::max(1, jobsEnv ? std::atoi(jobsEnv) : 4);
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "glacimo";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    std::string tmpl = (exe.parent_path() / "rss-work-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `tmpl` holds the real folder name only after this
    // call.
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    const fs::path work = tmpl;

    std::vector<std::string> scenes = engine::SceneManager::RegisteredScenes();
    std::sort(scenes.begin(), scenes.end());
    std::vector<Job> all;
    for (auto& s : scenes) all.push_back({s, work / (s + ".log")});
    size_t next = 0;
    int running = 0;
    // Fills the free slots, then blocks until one child ends. With 10 scenes and 4 jobs, four
    // start at once and each exit lets the next one in.
    while (next < all.size() || running > 0) {
        while (next < all.size() && running < jobs) {
            Job& j = all[next++];
            fs::create_directories(work / (j.scene + "-data"));
            j.pid = Spawn({exe.string(), "--headless", "--scene", j.scene, "--frames", frames, "--stats"}, j.output,
                          work / (j.scene + "-data"));
            ++running;
        }
        int status = 0;
        pid_t pid = wait(&status);
        if (pid <= 0) break;
        for (auto& j : all)
            if (j.pid == pid) j.done = true;
        --running;
    }

    const std::regex rss(
        R"(peak RSS ([0-9.]+) MB \(at exit ([0-9.]+) MB, after 300 frames ([0-9.]+) MB, highest after that ([0-9.]+) MB\))");
    std::printf("%-20s %12s %12s %12s %10s %10s\n", "scene", "300 frames", "highest", "at exit", "growth", "peak");
    double worst = 0;
    for (auto& j : all) {
        std::ifstream in(j.output);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string log = ss.str();
        std::smatch m;
        // Exit statuses are not examined: a game that could not start or died early shows up here,
        // as a log without the statistics line.
        if (!std::regex_search(log, m, rss)) {
            ADD_FAILURE() << j.scene << ": no statistics in the output\n" << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
            continue;
        }
        const double peak = std::stod(m[1]), exit = std::stod(m[2]), warm = std::stod(m[3]), high = std::stod(m[4]);
        // Growth: the highest size after the first 300 frames (sampled every 100), above
        // the size at frame 300.
        const double growth = std::max(high, exit) - warm;
        std::printf("%-20s %9.1f MB %9.1f MB %9.1f MB %7.1f MB %7.1f MB\n", j.scene.c_str(), warm, high, exit, growth,
                    peak);
        worst = std::max(worst, growth);
        // A non-fatal check, so the remaining scenes are still measured and the work folder is
        // still removed.
        EXPECT_LT(growth, 10.0) << j.scene;
    }
    std::printf("%zu scenes, %s frames each; largest growth after 300 frames %.1f MB\n", all.size(), frames.c_str(), worst);
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace
