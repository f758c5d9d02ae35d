/*
 * Checks that player progress survives a restart of the app. The manager is a singleton with a
 * static current level, backed by a key-value store that the fixture points at a temporary file.
 * Tests change progress, simulate a new launch and read the values back, so only what really
 * reached the file counts.
 */
#include "src/core/unlock_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <unistd.h>

#include "engine/io/player_prefs.h"
#include "test_support.h"

namespace {

class UnlockManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps test processes running at the same time off each
        // other's file.
        file_ = std::filesystem::temp_directory_path() / ("glacimo_unlock_" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(file_);
        ASSERT_TRUE(engine::PlayerPrefs::UseFile(file_));
    }
    void TearDown() override {
        // The store lets go of the file before it is deleted.
        engine::PlayerPrefs::UseMemory();
        std::filesystem::remove(file_);
        EngineTest::TearDown();
    }
    // A new run of the app: the store is read again from its file.
    void Relaunch() {
        // Switching to memory drops the loaded values, so UseFile has to read them from disk. The
        // static level outlives the switch, so it is set to 99 to prove that Init loads it.
        engine::PlayerPrefs::UseMemory();
        UnlockManager::currentLv = 99;
        ASSERT_TRUE(engine::PlayerPrefs::UseFile(file_));
        UnlockManager::instance().Init();
    }
    std::filesystem::path file_;
};

TEST_F(UnlockManagerTest, FreshInstallDefaults) {
    UnlockManager& u = UnlockManager::instance();
    UnlockManager::currentLv = 4;
    u.Init();
    EXPECT_EQ(UnlockManager::currentLv, 1);
    EXPECT_EQ(u.GetUnlockRoleIndex(), 0);
    EXPECT_EQ(u.GetLvCompleteCount(), 0);
    EXPECT_FALSE(u.GetRateused());
    EXPECT_EQ(UnlockManager::downloadLink, "");
}

TEST_F(UnlockManagerTest, ProgressIsSavedAtOnceAndRoleIndexOnlyRises) {
    UnlockManager& u = UnlockManager::instance();
    u.SetUnlockRoleIndex(3);
    // A lower index than the stored one is ignored, so 3 remains.
    u.SetUnlockRoleIndex(2);
    UnlockManager::currentLv = 5;
    u.SaveCurrentlv();
    u.SaveRateused();
    for (int i = 0; i < 3; ++i) u.SaveLvCompleteCount();
    Relaunch();  // nothing saved the store except the writes themselves
    EXPECT_EQ(u.GetUnlockRoleIndex(), 3);
    EXPECT_EQ(UnlockManager::currentLv, 5);
    EXPECT_TRUE(u.GetRateused());
    EXPECT_EQ(u.GetLvCompleteCount(), 3);
    u.ResetLvCompleteCount();
    Relaunch();
    EXPECT_EQ(u.GetLvCompleteCount(), 0);
}

TEST_F(UnlockManagerTest, ResetGoesBackToTheFirstLevelAcrossLaunches) {
    UnlockManager& u = UnlockManager::instance();
    u.SetUnlockRoleIndex(4);
    UnlockManager::currentLv = 5;
    u.SaveCurrentlv();
    u.ResetUnlockRoleIndex();
    EXPECT_EQ(UnlockManager::currentLv, 1);
    Relaunch();
    // A reset leaves role index 1, not the 0 of a fresh install.
    EXPECT_EQ(u.GetUnlockRoleIndex(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLv", 0), 1);
    EXPECT_EQ(UnlockManager::currentLv, 1);
}

// A stored count may hold anything: at the largest int it stays there instead of
// wrapping round (a signed overflow).
TEST_F(UnlockManagerTest, CompletedCountStopsAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    engine::PlayerPrefs::SetInt("lv_complete_count", kMax - 1);
    UnlockManager& u = UnlockManager::instance();
    // The first call reaches the largest int and the second must leave it there.
    u.SaveLvCompleteCount();
    u.SaveLvCompleteCount();
    Relaunch();
    EXPECT_EQ(u.GetLvCompleteCount(), kMax);
}

}  // namespace
