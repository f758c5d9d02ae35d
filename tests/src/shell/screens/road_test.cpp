// A play's road, tapped through as a child would: launch -> home -> map -> a level ->
// back to the map, with what each step stores.
#include "engine/audio/audio_listener.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "screens_helpers.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/screens/home_page_manager.h"
#include "src/shell/screens/map_page_manager.h"
#include "src/shell/screens/screen_scenes.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"

using namespace engine;

namespace {

class Road : public screens_test::ScreensTest {};

TEST_F(Road, LaunchHomeMapLevelAndBackToTheMap) {
    ASSERT_FALSE(SceneManager::BuildOrder().empty());
    EXPECT_EQ(SceneManager::BuildOrder().front(), screen_scenes::kLaunch);
    SceneManager::LoadSceneNow(SceneManager::BuildOrder().front());

    // The launch overlay waits 3 s + 2 s in the intermediate scene before the home page.
    Wait(4.f);
    EXPECT_EQ(Scene(), "LoadingPage");
    ASSERT_TRUE(WaitForScene(screen_scenes::kHome, 6.f));
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);

    // Play stays hidden and off through the intro, then the page is the current page.
    Wait(1.f);
    EXPECT_FALSE(Loading::current);
    SceneObject* play = SceneObject::Find("/Canvas/btnPlay");
    ASSERT_TRUE(play);
    EXPECT_FALSE(play->GetComponent<Button>()->enabled());
    Wait(10.f);
    EXPECT_TRUE(play->GetComponent<Button>()->enabled());
    EXPECT_TRUE(dynamic_cast<HomePageManager*>(GamePageManager::gamePageInstance.get()));

    TapAt("/Canvas/btnPlay");
    EXPECT_EQ(PlayerPrefs::GetInt("lockNum", -1), 0);
    ASSERT_TRUE(WaitForScene(screen_scenes::kMap, 12.f));
    Wait(3.f);
    ASSERT_TRUE(MapPageManager::Instance);
    // The map keeps the home page as the current page.
    EXPECT_FALSE(GamePageManager::gamePageInstance);

    TapAt("/Canvas/2");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLv", 0), 2);
    ASSERT_TRUE(WaitForScene("Level2", 12.f));
    Wait(2.f);
    ASSERT_TRUE(GamePageManager::gamePageInstance);
    EXPECT_EQ(GamePageManager::gamePageInstance->currentLevelIndex, 2);

    // The level's own end (its eat scene's Next) runs the level-complete sequence.
    GamePageManager::gamePageInstance->SetLevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockRoleIndex", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("lv_complete_count", 0), 1);
    ASSERT_TRUE(WaitForScene(screen_scenes::kMap, 14.f));
    Wait(3.f);
    EXPECT_FALSE(Loading::current);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

}  // namespace
