#include "engine/io/player_prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "io_fixture.h"

namespace {

namespace Prefs = engine::PlayerPrefs;
namespace fs = std::filesystem;

class PlayerPrefsTest : public io_test::IoTest {
protected:
    fs::path file() const { return dir.path() / "data" / "prefs.json"; }
};

TEST_F(PlayerPrefsTest, DefaultsKindsAndDeletes) {
    EXPECT_TRUE(Prefs::CurrentFile().empty());  // tests start in memory
    EXPECT_EQ(Prefs::GetInt("audio", 1), 1);
    EXPECT_EQ(Prefs::GetInt("audio"), 0);
    EXPECT_EQ(Prefs::GetString("ChooseType", "1"), "1");
    EXPECT_FALSE(Prefs::HasKey("audio"));

    Prefs::SetInt("audio", 0);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("ChooseType", "2");
    Prefs::SetVector3("sugar1Position", {1.5f, -2.f, 0.25f});
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("ChooseType"), "2");
    EXPECT_EQ(Prefs::GetVector3("sugar1Position"), engine::Vec3(1.5f, -2.f, 0.25f));
    // A key holds one kind; reading it as another gives the default.
    EXPECT_EQ(Prefs::GetInt("volume", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("audio", 2.f), 2.f);
    EXPECT_EQ(Prefs::GetString("audio", "d"), "d");
    EXPECT_EQ(Prefs::GetVector3("audio", {9, 9, 9}), engine::Vec3(9, 9, 9));
    Prefs::SetString("audio", "on");  // a write replaces the kind
    EXPECT_EQ(Prefs::GetString("audio"), "on");

    Prefs::DeleteKey("audio");
    EXPECT_FALSE(Prefs::HasKey("audio"));
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_TRUE(Prefs::Save());  // nothing to write in memory
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));

    Prefs::SetInt("CurrentLv", 3);
    engine::Engine::Reset();
    EXPECT_FALSE(Prefs::HasKey("CurrentLv"));
}

TEST_F(PlayerPrefsTest, RoundTripThroughTheFile) {
    EXPECT_EQ(Prefs::DefaultFile(), file());
    ASSERT_TRUE(Prefs::UseFile(file()));  // no file yet: a first run
    Prefs::SetInt("UnlockRoleIndex", 4);
    Prefs::SetInt("big", -2147483647 - 1);
    Prefs::SetFloat("one", 1.f);
    Prefs::SetFloat("third", 1.f / 3.f);
    Prefs::SetString("path", "set1/cake/cream/1/cream_2.png \"quoted\" \xC3\xA9");
    Prefs::SetVector3("sugar2Position", {0.1f, 2e-7f, -300.5f});
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(fs::exists(file()));

    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("UnlockRoleIndex"));
    ASSERT_TRUE(Prefs::UseFile(file()));
    EXPECT_EQ(Prefs::GetInt("UnlockRoleIndex"), 4);
    EXPECT_EQ(Prefs::GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(Prefs::GetFloat("one", 5.f), 1.f);  // stays a float, not an int
    EXPECT_EQ(Prefs::GetInt("one", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(Prefs::GetString("path"), "set1/cake/cream/1/cream_2.png \"quoted\" \xC3\xA9");
    EXPECT_EQ(Prefs::GetVector3("sugar2Position"), engine::Vec3(0.1f, 2e-7f, -300.5f));

    // Deletes reach the file too; an engine shutdown saves pending writes.
    Prefs::DeleteKey("big");
    Prefs::SetInt("lv_complete_count", 2);
    engine::Engine::Reset();
    ASSERT_TRUE(Prefs::UseFile(file()));
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_EQ(Prefs::GetInt("lv_complete_count"), 2);
}

TEST_F(PlayerPrefsTest, UnusableFilesAreKeptAsideAndDefaultsUsed) {
    // A value nested 100,000 deep once crashed every start (the warning printed it whole).
    const std::string deep = "{\"audio\": 0, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A 100 MB file once took 40 s to read and was written back whole at every save: a
    // file, a text or a key far beyond what the game writes is no file of ours.
    const std::string longText(5000, 'a');
    const std::string contents[] = {"{\"audio\": 0,", "[1, 2]", "", "\x89PNG\r\n", deep,
                                    "{\"audio\": 0, \"x\": \"" + std::string(300 * 1024, 'a') + "\"}",
                                    "{\"audio\": 0, \"x\": \"" + longText + "\"}",
                                    "{\"audio\": 0, \"" + longText + "\": 1}"};
    int n = 0;
    for (const std::string& c : contents) {
        ++n;
        SCOPED_TRACE(n);
        dir.Write("data/prefs.json", c);
        engine::LogCapture log;
        log.Quiet();
        EXPECT_FALSE(Prefs::UseFile(file()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prefs.json' is unusable"));
        EXPECT_EQ(Prefs::GetInt("audio", 1), 1);
        fs::path aside = file();
        aside += ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(fs::file_size(aside), c.size());  // kept as it was
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_FALSE(log.Contains("aaaa"));
    }
    // The store works from defaults and writes a fresh file.
    Prefs::SetInt("audio", 0);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::UseFile(file()));
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
}

// The game does not store a text the next start would refuse (see the file sizes above).
TEST_F(PlayerPrefsTest, TextsFarBeyondWhatTheGameWritesAreNotStored) {
    const std::string longText(5000, 'a');
    engine::LogCapture log;
    log.Quiet();
    Prefs::SetString("x", longText);
    Prefs::SetString(longText, "1");
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_FALSE(Prefs::HasKey(longText));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "longer than 4096 bytes"));
    Prefs::SetString("x", std::string(4096, 'b'));
    EXPECT_EQ(Prefs::GetString("x").size(), 4096u);
}

// A link planted under the name of the temporary file once received the preferences,
// and prefs.json became a link to its target.
TEST_F(PlayerPrefsTest, ASaveNeverWritesThroughALinkNextToTheFile) {
    const fs::path victim = dir.Write("victim.txt", "keep me");
    ASSERT_TRUE(Prefs::UseFile(file()));
    fs::create_directories(file().parent_path());
    fs::path tmp = file();
    tmp += ".tmp";
    fs::create_symlink(victim, tmp);
    Prefs::SetInt("audio", 0);
    ASSERT_TRUE(Prefs::Save());

    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    ASSERT_TRUE(Prefs::UseFile(file()));
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
    // Nothing but the file and the planted link is left in the folder.
    int entries = 0;
    for (auto& e : fs::directory_iterator(file().parent_path())) entries += e.path() == tmp || e.path() == file() ? 1 : 100;
    EXPECT_EQ(entries, 2);
}

TEST_F(PlayerPrefsTest, ValuesOfUnknownKindAreSkipped) {
    dir.Write("data/prefs.json",
              R"({"audio": 0, "odd": {"x": "private words"}, "none": null, "huge": 99999999999, "v": [1, 2]})");
    engine::LogCapture log;
    log.Quiet();
    EXPECT_TRUE(Prefs::UseFile(file()));
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
    EXPECT_FALSE(log.Contains("private words"));  // a value's kind is logged, never its text
    for (const char* key : {"odd", "none", "huge", "v"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("'") + key + "'")) << key;
    }
}

TEST_F(PlayerPrefsTest, InterruptedSaveLeavesThePreviousValues) {
    for (const char* stage : {"write", "sync", "rename"}) {
        SCOPED_TRACE(stage);
        fs::remove(file());
        ASSERT_TRUE(Prefs::UseFile(file()));
        Prefs::SetInt("CurrentLv", 1);
        ASSERT_TRUE(Prefs::Save());

        Prefs::SetInt("CurrentLv", 2);
        Prefs::SetSaveFaultHook([&](std::string_view s) { return s != stage; });
        engine::LogCapture log;
        log.Quiet();
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(Prefs::GetInt("CurrentLv"), 2);  // memory keeps the new value
        Prefs::SetSaveFaultHook(nullptr);

        ASSERT_TRUE(Prefs::UseFile(file()));  // as after a crash and a restart
        EXPECT_EQ(Prefs::GetInt("CurrentLv"), 1);
        // A leftover temporary file does not stand in the way of the next save.
        Prefs::SetInt("CurrentLv", 3);
        ASSERT_TRUE(Prefs::Save());
        ASSERT_TRUE(Prefs::UseFile(file()));
        EXPECT_EQ(Prefs::GetInt("CurrentLv"), 3);
    }
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndRetried) {
    auto blocker = dir.Write("blocker", "a file where the folder should be");
    ASSERT_TRUE(Prefs::UseFile(blocker / "prefs.json"));
    Prefs::SetInt("audio", 0);
    engine::LogCapture log;
    log.Quiet();
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerPrefs: saving failed: cannot write"));
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
    fs::remove(blocker);
    EXPECT_TRUE(Prefs::Save());  // still pending, so it is written now
    ASSERT_TRUE(Prefs::UseFile(blocker / "prefs.json"));
    EXPECT_EQ(Prefs::GetInt("audio", 1), 0);
}

}  // namespace
