// The page base: its start order, the spaced-out praise voices, the level-complete
// sequence and the copies of the small full-screen particle.
#include <vector>

#include "engine/core/find.h"
#include "engine/io/player_prefs.h"
#include "engine/particles/particle_system.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "test_support.h"

using namespace engine;

namespace {

// Runs a page whose hooks write their names into a list, so the tests can read the order of the
// start steps. The level number is a plain field returned through GetLevelIndex(), which lets
// MakePage() choose it for each case. Random voices are judged by m_soundIndex, timed steps by
// stepping the engine past their delay, and progress by the saved preferences. SetUp() wipes those
// preferences so that no test sees the progress of another.
class TestPage : public GamePageManager {
public:
    int level = -1;
    std::vector<std::string> calls;
    int GetLevelIndex() override { return level; }
    void CallRemoveLoading() {
        RemoveLoading();
        // Written after the call, so its place in the list shows whether the hook ran inside
        // RemoveLoading() or later.
        calls.push_back("returned");
    }

protected:
    void Init() override { calls.push_back("Init"); }
    void OnLoadingRemoved() override { calls.push_back("OnLoadingRemoved"); }
};

class GamePage : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
    }
    static TestPage& MakePage(int level = -1) {
        SceneObject& o = SceneObject::Create("Page");
        TestPage& p = o.AddComponent<TestPage>();
        p.level = level;
        p.currentLevelIndex = level;  // Awake ran inside AddComponent, before `level` was set
        return p;
    }
    // Whether a praise call played: a played voice always differs from the last one.
    static bool Played(TestPage& p, void (GamePageManager::*call)()) {
        // A changed index is the sign of a played voice; this works only while the page never
        // picks the same voice twice running.
        int before = p.m_soundIndex;
        (p.*call)();
        return p.m_soundIndex != before;
    }
};

TEST_F(GamePage, StartsThroughInitAndOnLoadingRemovedWithoutAnOverlay) {
    TestPage& p = MakePage();
    // The instance is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(GamePageManager::gamePageInstance.get(), &p);
    Frames(2);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Init", "OnLoadingRemoved"}));
    p.calls.clear();
    p.CallRemoveLoading();  // no overlay: the hook runs before the call returns
    EXPECT_EQ(p.calls, (std::vector<std::string>{"OnLoadingRemoved", "returned"}));
}

TEST_F(GamePage, PraiseIsSpacedOutAndNeverRepeatsAVoice) {
    TestPage& p = MakePage();
    std::vector<bool> played;
    for (int i = 0; i < 7; ++i) played.push_back(Played(p, &GamePageManager::PlayRandomSound));
    // A voice comes on calls 1, 4 and 7: each one played is followed by two silent calls.
    EXPECT_EQ(played, (std::vector<bool>{true, false, false, true, false, false, true}));

    // The count belongs to the page, so a new page does not go on from the seven calls above.
    TestPage& fresh = MakePage();
    // The comma runs the call, drops its result and keeps the index that the call left.
    int a = (Played(fresh, &GamePageManager::PlayRandomSoundImmediately), fresh.m_soundIndex);
    EXPECT_TRUE(Played(fresh, &GamePageManager::PlayRandomSound));  // 4 -> 5 passes 3 -> 0
    EXPECT_NE(fresh.m_soundIndex, a);

    // The choice is random, so one draw could differ by luck; thirty in a row make a repeat show
    // up.
    for (int i = 0; i < 30; ++i) {
        int last = fresh.m_soundIndex;
        fresh.PlayRandomSoundImmediately();
        EXPECT_NE(fresh.m_soundIndex, last);
    }
    fresh.PlayRandomSound();
    // Whatever the call before did to the spacing, the first call after a reset has to play.
    fresh.ResetSoundRandCount();
    EXPECT_TRUE(Played(fresh, &GamePageManager::PlayRandomSound));
}

TEST_F(GamePage, LevelCompleteRaisesProgressOnlyUpwardsCountsAndGoesToTheMap) {
    const struct {
        // Level 2 over a saved 0 stores 2 + 1 = 3. Level 1 would store 2, which is below the saved
        // 5, so 5 stays.
        int level, saved, expected;
    } cases[] = {{2, 0, 3}, {1, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Blocks, the loading screen and the page of the case before would spoil the counts below.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("UnlockRoleIndex", c.saved);
        TestPage& p = MakePage(c.level);
        Frames(2);
        p.SetLevelComplete();
        // Progress and the completion count are saved at once, while the map waits for the delay;
        // until then one block is up and no loading screen exists.
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("UnlockRoleIndex", 0), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
        EXPECT_EQ(BlockLayer::blocks.size(), 1u);
        EXPECT_FALSE(Loading::current);
        Engine::StepSeconds(2.1f);
        EXPECT_TRUE(BlockLayer::blocks.empty());
        ASSERT_TRUE(Loading::current);
        EXPECT_EQ(Loading::current->nextScene, "MapPage");
    }
}

TEST_F(GamePage, NewSmallParticlesAreIndependentCopiesDestroyedAfterTheirDuration) {
    // The particle has to exist before the page is made, because the page picks it up on creation.
    SceneObject& small = SceneObject::Create("tool_small");
    ParticleSystem& ps = small.AddComponent<ParticleSystem>();
    ps.main.duration = 1.f;
    ps.main.playOnAwake = false;
    TestPage& p = MakePage();
    ASSERT_EQ(p.quanpingsmallParticle.get(), &ps);
    p.PlayQuanpingsmallParticleAt(Vec3{1, 0, 0}, true);
    Engine::StepSeconds(0.5f);
    p.PlayQuanpingsmallParticleAt(Vec3{2, 0, 0}, true);
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size(), 3u);
    // The copies start about 0.5 s apart and last 1 s. At about 1.1 s the first is gone, leaving
    // the second and the original; at about 1.7 s only the original is left.
    Engine::StepSeconds(0.6f);  // the first copy's second is over
    EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size(), 2u);
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size(), 1u);
    p.PlayQuanpingsmallParticleAt(Vec3{3, 0, 0}, false);  // the shared one moves
    EXPECT_FLOAT_EQ(ps.transform().position().x, 3.f);
}

}  // namespace
