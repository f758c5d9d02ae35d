// The UI framework's test scenes played as a child would: tap a button to move to the
// other scene through the overlay, then open and answer every generic popup by
// tapping its buttons.
#include "content/demo/ui_framework_test_scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/ui_services.h"
#include "test_support.h"

using namespace engine;

namespace {

class FrameworkScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the scene loads, since the taps below are aimed at screen points worked out
        // from the scene's layout.
        Input::SetScreenSize({768, 1136});
        SceneManager::LoadSceneNow(UiFrameworkTestPage::kSceneA);
    }
    // Looked up afresh on each call because changing the scene replaces the page; a kept pointer
    // would belong to the old one. Gives null if there is no page object.
    static UiFrameworkTestPage* Page() {
        SceneObject* o = SceneObject::Find("/Page");
        return o ? o->GetComponent<UiFrameworkTestPage>() : nullptr;
    }
    // Taps the object at `path` (from the scene canvas, e.g. "/Canvas/btnAlert").
    static void TapAt(const std::string& path) {
        SceneObject* o = SceneObject::Find(path);
        // A failed assertion returns from this helper only, so the test itself carries on; the
        // path in the message tells which tap was missed.
        ASSERT_TRUE(o) << path;
        Vec2 p = RectTransformUtility::WorldToScreenPoint(Camera::main(), o->transform().position());
        ScriptedInput::Tap(p);
        // Plays the whole press and release, so the button has reacted by the time TapAt returns.
        ScriptedInput::RunUntilIdle();
    }
    static void Wait(float seconds) { Engine::StepSeconds(seconds); }
};

TEST_F(FrameworkScene, MovesThroughTheOverlayAndAnswersEveryPopup) {
    Wait(0.5f);
    ASSERT_TRUE(Page() && Page()->started);

    TapAt("/Canvas/btnNext");
    ASSERT_TRUE(Loading::current);
    Wait(8.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), UiFrameworkTestPage::kSceneB);
    EXPECT_FALSE(Loading::current);  // the new page took it away once its book was in
    EXPECT_FALSE(UiServices::worldInputBlocked());
    ASSERT_TRUE(Page() && Page()->started);
    EXPECT_TRUE(Page()->book->sprite());

    // Each round names the button that opens a popup, the part of the popup to tap, and the entry
    // the page should then add to its answers.
    const struct {
        const char* open;
        const char* answer;
        const char* expected;
    } rounds[] = {
        {"btnAlert", "AlertPopUp/container/btnYes", "AlertPopUp:yes"},
        {"btnConfirm", "ConfirmPopUp/container/btnNo", "ConfirmPopUp:no"},
        {"btnRestart", "RestartPopUp/container/btnYes", "RestartPopUp:yes"},
        {"btnCongratulation", "CongratulationPopUp/screen", "CongratulationPopUp:yes"},
    };
    std::vector<std::string> expected;
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.open);
        TapAt(std::string("/Canvas/") + r.open);
        // The popup has to finish opening before it is tapped. The wait after the tap is needed
        // too, as the answer only comes once the popup has closed.
        Wait(1.5f);
        TapAt(std::string("/Canvas/") + r.answer);
        Wait(1.5f);
        expected.push_back(r.expected);
        // Compares the whole history rather than the last answer, so a repeated or misplaced
        // answer fails too. After the second round it must be AlertPopUp:yes followed by
        // ConfirmPopUp:no.
        EXPECT_EQ(Page()->answers, expected);
    }

    TapAt("/Canvas/btnCheckList");
    Wait(2.f);
    TapAt("/Canvas/CheckListPopUp/container/btnClose");
    Wait(2.f);
    EXPECT_FALSE(SceneObject::Find("/Canvas/CheckListPopUp"));

    TapAt("/Canvas/btnReward");
    Wait(2.f);
    TapAt("/Canvas/FinishRewardPopUp/container/btnSpin");
    // Long enough for the wheel to stop and for the reward to be presented, which is when the mask
    // can be found.
    Wait(10.f);
    EXPECT_TRUE(SceneObject::Find("/Canvas/FinishRewardPopUp/finishMask"));
    TapAt("/Canvas/FinishRewardPopUp/container/btnClose");
    Wait(2.f);
    EXPECT_FALSE(SceneObject::Find("/Canvas/FinishRewardPopUp"));
    // Every popup and scene change above must have taken its block layer away again; one left over
    // would show here.
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

}  // namespace
