// The level pages of the five levels: their number and log line, the weak page
// handle, the typed handles, and the start once the overlay is gone (input held only
// while the view pre-loads, the view's start in the same call, the top buttons 0.5 s
// later).
#include <string>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/common/level_pages.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

using namespace engine;

namespace {

// Takes the place of a level's view. It records the number of blockers at the moment of its start,
// because a test can only look after the call, when a blocker might already be gone.
class FakeView : public BaseGameViewController {
public:
    int started = 0;
    size_t blocksAtStart = 0;
    void OnAllToolsDone() override {}
    void StartGame() {
        ++started;
        blocksAtStart = BlockLayer::blocks.size();
    }
};

class LevelPage : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.Quiet();
    }
    // The scene a level page needs: "Canvas" with the level's UI controller (and
    // the buttons it looks for) and "GameView" with the view.
    template <class UI>
    void Scene() {
        // The buttons are created before the UI controller, which looks for them as it is added.
        // The page is left to the test, so that a test can change or remove the view first.
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.setTag("Canvas");
        for (const char* n : {"HomeBtn", "MoreBtnInGame", "HandUITip", "HandClickTip"}) {
            SceneObject& o = SceneObject::Create(n, &canvas.transform());
            o.AddComponent<RectTransform>();
        }
        home = canvas.transform().Find("HomeBtn")->gameObject().GetComponent<RectTransform>();
        canvas.AddComponent<UI>();
        view = &SceneObject::Create("GameView").AddComponent<FakeView>();
    }
    template <class Page>
    Page& AddPage() {
        return SceneObject::Create("Page").AddComponent<Page>();
    }
    LogCapture log;
    FakeView* view = nullptr;
    RectTransform* home = nullptr;
};

// The level number and controller are template arguments of the page type, so the test below makes
// five separate calls instead of looping over the levels.
template <int N, class UI>
void CheckLevel(LevelPage& t, int& startedOut) {
    using Page = levels::LevelPageManager<N, UI, FakeView>;
    (void)t;
    Page& p = SceneObject::Create("Page").AddComponent<Page>();
    // The checks run without stepping a frame: adding the page already sets the handle, the level
    // number and both typed handles.
    EXPECT_EQ(Page::Instance.get(), &p);
    EXPECT_EQ(p.GetLevelIndex(), N);
    EXPECT_EQ(p.currentLevelIndex, N);
    EXPECT_NE(p.uiController.get(), nullptr);
    EXPECT_NE(p.gameViewController.get(), nullptr);
    // -1 stands for no view at all, which keeps it apart from a view that has not started, 0.
    startedOut = p.gameViewController ? p.gameViewController->started : -1;
}

TEST_F(LevelPage, EachLevelKnowsItsNumberAndLogsItsName) {
    int started = 0;
    Scene<Level1::GameUIController>();
    CheckLevel<1, Level1::GameUIController>(*this, started);
    // Clears the previous level's scene, so the next page cannot find the old Canvas or GameView.
    Engine::Reset();
    Scene<Level2::GameUIController>();
    CheckLevel<2, Level2::GameUIController>(*this, started);
    Engine::Reset();
    Scene<Level3::GameUIController>();
    CheckLevel<3, Level3::GameUIController>(*this, started);
    Engine::Reset();
    Scene<Level4::GameUIController>();
    CheckLevel<4, Level4::GameUIController>(*this, started);
    Engine::Reset();
    Scene<Level5::GameUIController>();
    CheckLevel<5, Level5::GameUIController>(*this, started);
    // The captured log outlives Engine::Reset, so one loop at the end can cover all five levels.
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(log.Contains("currentLevelName: Level" + std::to_string(n))) << n;
}

TEST_F(LevelPage, StartsTheViewInsideStartGameWhenItsPreloadIsEmpty) {
    using Page = levels::LevelPageManager<1, Level1::GameUIController, FakeView>;
    Scene<Level1::GameUIController>();
    Page& p = AddPage<Page>();
    view->gameObject().SetActive(false);  // the start shows the view
    // No frame is stepped in this test, so the start has to happen within this call.
    p.StartGame();
    EXPECT_EQ(view->started, 1);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->blocksAtStart, 0u);  // input was freed before the view's start
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(LevelPage, RunsTheLevelStartOnceAndDropsTheTopButtonsHalfASecondLater) {
    using Page = levels::LevelPageManager<2, Level2::GameUIController, FakeView>;
    Scene<Level2::GameUIController>();
    // Starts well away from the final -70, so that the slide is visible in the position.
    home->setAnchoredPosition({0, 120});
    AddPage<Page>();
    Frames(3);  // pre-load, 0.1 s wait, overlay-less start
    // Nine frames in all are 0.15 s, past the 0.1 s wait. The test never calls StartGame, so the
    // page has started the view by itself.
    Frames(6);
    ASSERT_EQ(view->started, 1);
    const float y0 = home->anchoredPosition().y;
    // Twenty frames are about 0.33 s, so the buttons must not have moved yet. The 40 after them
    // bring the total to 1 s, which covers the 0.5 s delay and the slide itself.
    Frames(20);  // under 0.5 s
    EXPECT_FLOAT_EQ(home->anchoredPosition().y, y0);
    Frames(40);
    EXPECT_FLOAT_EQ(home->anchoredPosition().y, -70.f);
    // Still 1 after all those frames: the page does not start the level a second time.
    EXPECT_EQ(view->started, 1);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(LevelPage, TheHandleReadsEmptyOnceThePageIsGone) {
    using Page = levels::LevelPageManager<3, Level3::GameUIController, FakeView>;
    Scene<Level3::GameUIController>();
    Page& p = AddPage<Page>();
    ASSERT_EQ(Page::Instance.get(), &p);
    // The object goes within this call, so the handle can be read at once without stepping a
    // frame. A plain pointer would still hold the old address here.
    engine::DestroyImmediate(&p.gameObject());
    EXPECT_EQ(Page::Instance.get(), nullptr);
}

TEST_F(LevelPage, ASceneWithoutAViewLogsAndLeavesNoBlocker) {
    using Page = levels::LevelPageManager<4, Level4::GameUIController, FakeView>;
    Scene<Level4::GameUIController>();
    // Removed before the page is added, so the page finds no view when it looks for one.
    engine::DestroyImmediate(&view->gameObject());
    Page& p = AddPage<Page>();
    p.StartGame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no view"));
    // The early way out must release input too, or a blocker would stay up with no view to play.
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

}  // namespace
