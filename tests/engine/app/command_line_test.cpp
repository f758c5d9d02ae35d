// The game binary's own answers to bad command lines and to files it cannot use: the
// exit code and the message a user sees.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A code of -1 stands for a run with no exit code of its own: the shell could not be started, or
// the process was ended by a signal. The tests expect 0, 1 or 2, so it matches none of them.
struct Outcome {
    int code = -1;
    std::string output;
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The game binary is looked for beside the running test binary, so the tests work from
        // whatever folder they are started in.
        const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
        exe_ = here / "glacimo";
        ASSERT_TRUE(fs::exists(exe_)) << "the game binary is not built: " << exe_;
        // mkdtemp overwrites the six X in place with a unique ending, so it needs a writable
        // string that afterwards holds the real folder name.
        std::string pattern = (here / "command-line-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the game with `args` (shell words), its user folders inside the test's own.
    Outcome Run(const std::string& args) const {
        const std::string d = "'" + dir_.string() + "'";
        // The single quotes keep spaces in the paths from splitting words for the shell. `args`
        // goes in unquoted so that it can carry several words; a path inside it has to come from
        // In(). stderr is joined to stdout because the messages are looked for in one string.
        const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 XDG_DATA_HOME=" + d +
                                " XDG_PICTURES_DIR=" + d + " HOME=" + d + " '" + exe_.string() + "' " + args + " 2>&1";
        Outcome o;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return o;
        char buf[4096];
        // Reading until fread returns 0 empties the pipe before pclose waits; a child blocked on a
        // full pipe could not end.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) o.output.append(buf, n);
        const int status = ::pclose(p);
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return o;
    }
    std::string In(const std::string& rel) const { return "'" + (dir_ / rel).string() + "'"; }

    fs::path exe_, dir_;
};

// `--frames 2147483648` once wrapped round to "run for ever", 4294967301 to 5 frames.
TEST_F(CommandLine, NumbersThatDoNotFitOrAreNoNumbersAreRefusedWithExitCode2) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The first case pins the message from its start, program name included; the others look for a
    // part of it. 1e-50 is above 0 as a double but rounds to 0 as a float.
    const Case cases[] = {
        {"--frames 2147483648", "glacimo: --frames needs a whole number from 0 to 2147483647, got '2147483648'"},
        {"--frames 4294967301", "got '4294967301'"},
        {"--frames 99999999999999999999", "got '99999999999999999999'"},
        {"--frames -1", "got '-1'"},
        {"--frames 5x", "got '5x'"},
        {"--dt 1e-50", "--dt needs a number of seconds above 0 and at most 1, got '1e-50'"},
        {"--watchdog 1e7", "--watchdog needs a number of seconds above 0 and at most 1000000, got '1e7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = Run(std::string("--headless --scene RenderTest ") + c.args);
        EXPECT_EQ(o.code, 2) << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    }
}

TEST_F(CommandLine, AnInputScriptThatCannotBeReadIsRefusedBeforeTheGameStarts) {
    fs::create_directories(dir_ / "scripts");
    struct Case {
        std::string path, reason;
    };
    // The folder exists, so a check for existence alone would let it through; each case therefore
    // wants its own reason in the message.
    const Case cases[] = {{In("scripts"), "it is a folder"}, {In("none.txt"), "No such file or directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome o = Run("--headless --scene RenderTest --frames 2 --input-script " + c.path);
        EXPECT_EQ(o.code, 2) << o.output;
        EXPECT_NE(o.output.find("glacimo: cannot read the input script: "), std::string::npos) << o.output;
        EXPECT_NE(o.output.find(c.reason), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("screenshot"), std::string::npos) << o.output;  // nothing ran
    }
}

TEST_F(CommandLine, ALastFrameThatCannotBeWrittenFailsTheRun) {
    fs::create_directories(dir_ / "shots");
    // The first target lies in a folder that does not exist, the second is itself a folder. Both
    // command lines are well formed, so the answer is the run's failure code 1 and not the 2 of a
    // refused command line.
    for (const std::string& target : {In("missing/last.png"), In("shots")}) {
        SCOPED_TRACE(target);
        Outcome o = Run("--headless --scene RenderTest --frames 2 --screenshot " + target);
        EXPECT_EQ(o.code, 1) << o.output;
        EXPECT_NE(o.output.find("error: screenshot: the last frame was not written to"), std::string::npos) << o.output;
    }
    // The same command with a writable target must succeed, which shows that the failures above
    // came from the target.
    Outcome o = Run("--headless --scene RenderTest --frames 2 --screenshot " + In("shots/last.png"));
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_GT(fs::file_size(dir_ / "shots" / "last.png"), 0u);
}

}  // namespace
