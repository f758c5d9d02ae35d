/*
 * Checks how pictures are saved: the file name built from the clock, the folder chosen on a device
 * or a desktop, and the success or failure event the hub raises. Each test works in a temporary
 * root with the clock fixed at one second, so full paths can be compared exactly. Saves go through
 * the hub's share plugin, and Hub() must be called first for the counters to see their events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "native_layer.h"
#include "src/bridge/album_file.h"
#include "src/bridge/plugin_manager.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Converts the tm offsets, so 2026 becomes 126 and March becomes 2. The -1 lets mktime work out
// daylight saving itself, which keeps the expected digits the same in whichever time zone the test
// runs.
std::chrono::system_clock::time_point LocalTime(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// An unreadable file gives a marker text, so a comparison fails with a clear message instead of
// dereferencing an empty result.
std::string Contents(const std::string& path) {
    auto bytes = engine::Files::ReadAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class AlbumTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders; anything left under a reused id is removed next.
        root = fs::temp_directory_path() / ("glacimo_album_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        AlbumFile::SetClock([] { return LocalTime(2026, 3, 4, 17, 6, 7); });
    }
    void TearDown() override {
        ::unsetenv("XDG_PICTURES_DIR");
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // The hub with its save-result counters.
    PluginManager& Hub() {
        // Every call adds another pair of listeners, so a second call in one test would count each
        // save twice.
        PluginManager& hub = PluginManager::Instance();
        hub.OnImageSaveSuccessed.AddListener([this] { ++saved; });
        hub.OnImageSaveFailed.AddListener([this] { ++failed; });
        return hub;
    }
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
    fs::path root;
    int saved = 0, failed = 0;
};

TEST_F(AlbumTest, FileNamesAreTheLocalTimeToTheSecond) {
    EXPECT_EQ(AlbumFile::TimeStamp(LocalTime(2026, 3, 4, 17, 6, 7)), "20260304170607");
    // Midnight and 59 seconds check the zero padding: the hour and minute each give "00", so the
    // time part is "000059".
    EXPECT_EQ(AlbumFile::TimeStamp(LocalTime(1999, 12, 31, 0, 0, 59)), "19991231000059");
}

TEST_F(AlbumTest, DeviceSaveWritesUnderTheStorageRootAndReportsBeforeReturning) {
    NativeLayer native = NativeLayer::Install();
    native.internal.Answer("getSdCardPath", root.string());
    PluginManager& hub = Hub();
    int savedWhenReturned = -1;
    std::optional<std::string> file = hub.sharePlugin().SaveImage("Glacimo", png, 7);
    // Copied before any frame runs, so an event deferred to a later frame would leave this at 0.
    savedWhenReturned = saved;

    std::string expected = root.string() + "/Glacimo/20260304170607.png";
    ASSERT_EQ(file, expected);
    EXPECT_EQ(savedWhenReturned, 1) << "the success event is raised inside SaveImage";
    EXPECT_EQ(Contents(expected), std::string(png.begin(), png.end()));
    auto rescans = native.internal.calls("refreshDCIM");
    ASSERT_EQ(rescans.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rescans[0].args[0]), expected);

    // Within the same second the second picture gets a suffix; the first stays.
    const std::vector<std::uint8_t> other{9, 9};
    // The fixed clock gives both saves the same stamp, which forces the name collision.
    const std::string second = root.string() + "/Glacimo/20260304170607-1.png";
    EXPECT_EQ(hub.sharePlugin().SaveImage("Glacimo", other, 2), second);
    EXPECT_EQ(Contents(second), "\x09\x09");
    EXPECT_EQ(Contents(expected), std::string(png.begin(), png.end()));
    EXPECT_EQ(saved, 2);
}

TEST_F(AlbumTest, NoBytesOrNoRootWritesNothingAndReportsFailure) {
    NativeLayer native = NativeLayer::Install();
    native.internal.Answer("getSdCardPath", root.string());
    PluginManager& hub = Hub();
    // The first call has a valid root but no bytes, the second has bytes but no root; each adds
    // one failure. The root must stay empty, so not even the album folder may be created.
    EXPECT_EQ(hub.sharePlugin().SaveImage("Glacimo", {}, 0), std::nullopt);
    native.internal.Answer("getSdCardPath", std::string());
    EXPECT_EQ(hub.sharePlugin().SaveImage("Glacimo", png, 7), std::nullopt);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(native.internal.calls("refreshDCIM").empty());
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(AlbumTest, DesktopAlbumLiesInThePicturesFolderAndNamesCannotLeaveIt) {
    ::setenv("XDG_PICTURES_DIR", root.c_str(), 1);
    engine::LogCapture log;
    log.Quiet();
    PluginManager& hub = Hub();
    struct Case { const char* album; const char* folder; };  // folder "" : refused
    // Separators turn into underscores, so "../../etc" becomes the single folder ".._.._etc". A
    // bare ".." contains no separator to replace and is refused instead. Three names pass and two
    // fail, matching the counters below.
    const Case cases[] = {{"Glacimo", "Glacimo"}, {"../../etc", ".._.._etc"}, {"a/b\\c", "a_b_c"}, {"..", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.album);
        std::optional<std::string> file = hub.sharePlugin().SaveImage(c.album, png, 7);
        if (*c.folder) {
            std::string expected = root.string() + "/" + c.folder + "/20260304170607.png";
            EXPECT_EQ(file, expected);
            EXPECT_TRUE(fs::exists(expected));
        } else {
            EXPECT_EQ(file, std::nullopt);
        }
    }
    EXPECT_EQ(saved, 3);
    EXPECT_EQ(failed, 2);
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            // Each file must lie exactly two levels down, as root/album/file; a name that still
            // acted as a path would break this.
            EXPECT_EQ(e.path().parent_path().parent_path(), root);
        }
}

TEST_F(AlbumTest, InsideTheEditorNothingIsSavedOrSent) {
    ::setenv("XDG_PICTURES_DIR", root.c_str(), 1);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    PluginManager& hub = Hub();
    EXPECT_EQ(hub.sharePlugin().SaveImage("Glacimo", png, 7), std::nullopt);
    // The counters only grow, so a sum of 0 means neither event was raised: in the editor a save
    // is skipped silently, not reported as failed.
    EXPECT_EQ(saved + failed, 0);
    EXPECT_TRUE(fs::is_empty(root));
}

}  // namespace
