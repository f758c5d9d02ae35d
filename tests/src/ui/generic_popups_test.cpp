// The generic popups from their templates: answers, timings, the pause/resume balance,
// the confirm popup's parts, the check list's book and the reward wheel.
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/messenger.h"
#include "src/ui/check_list_popup.h"
#include "src/ui/director.h"
#include "src/ui/finish_reward_popup.h"
#include "src/ui/ui_services.h"
#include "src/ui/yes_no_popup.h"
#include "test_support.h"

using namespace engine;

namespace {

// The step handed to StepSeconds. It is finer than the delays being measured, which lets the
// answer time be checked to within three steps, 0.03 seconds.
constexpr float kDt = 0.01f;

class GenericPopups : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The popups need this canvas: without one, Create logs an error and returns null, as a
        // later test checks.
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.setTag("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        UiServices::soundRequested().AddListener([this](const std::string& s) { sounds.push_back({s, Time::time()}); });
        Messenger::AddListener(Director::EVENT_PAUSE, [this] { ++pauses; });
        Messenger::AddListener(Director::EVENT_RESUME, [this] { ++resumes; });
    }
    // Gives the time of the first request for that sound, or -1 if there was none, which can't be
    // mistaken for a game time.
    float SoundAt(const std::string& s) const {
        for (auto& [name, t] : sounds)
            if (name == s) return t;
        return -1;
    }
    std::vector<std::pair<std::string, float>> sounds;
    int pauses = 0, resumes = 0;
};

// One way of answering a popup: how to create it, what to tap, and the answer expected from it.
struct AnswerCase {
    const char* name;
    std::function<YesNoPopUp*()> create;
    std::function<void(YesNoPopUp&)> click;
    bool expected;
};

TEST_F(GenericPopups, EachYesNoPopupAnswersAfterItHasClosed) {
    const std::vector<AnswerCase> cases = {
        {"alert yes", [] { return AlertPopUpController::Create(); }, [](YesNoPopUp& p) { p.OnClickYES(); }, true},
        {"alert no", [] { return AlertPopUpController::Create(); }, [](YesNoPopUp& p) { p.OnClickNO(); }, false},
        {"confirm no", [] { return ConfirmPopUpController::CreateAlert(); }, [](YesNoPopUp& p) { p.OnClickNO(); }, false},
        {"restart yes", [] { return ConfirmPopUpController::CreateRestart(); }, [](YesNoPopUp& p) { p.OnClickYES(); }, true},
        {"congratulation screen", [] { return CongratulationPopUpController::Create(); },
         [](YesNoPopUp& p) { static_cast<CongratulationPopUpController&>(p).OnClickScreen(); }, true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        // Held by Ref because the popup is destroyed during the case and the reference is tested
        // for that at the end.
        Ref<YesNoPopUp> p = c.create();
        ASSERT_TRUE(p);
        std::vector<std::pair<bool, float>> answers;
        p->Show("", [&](bool yes) { answers.push_back({yes, Time::time()}); });
        // Lets the opening animation finish, so that the container is at full scale when the click
        // comes.
        Engine::StepSeconds(1.5f, kDt);
        EXPECT_NEAR(p->container->localScale().x, 1.f, 1e-3f);
        float clickAt = Time::time();
        c.click(*p);
        c.click(*p);  // a double tap
        p->Close();   // and a caller closing it as well
        EXPECT_FLOAT_EQ(SoundAt("UI/button_common"), clickAt);
        Engine::StepSeconds(2.f, kDt);
        // Two clicks and a Close were made, yet only the first click may answer; a second entry
        // would mean the callback ran again during closing.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.expected);
        // The answer arrives about 1.3 seconds after the click, once the popup has closed, and not
        // at the click itself.
        EXPECT_NEAR(answers[0].second - clickAt, 1.3f, 3 * kDt);
        EXPECT_FALSE(p);
        // The counters run on through all the cases, so this holds only if each popup resumes
        // exactly as often as it paused.
        EXPECT_EQ(pauses, resumes);
    }
    EXPECT_FALSE(AlertPopUpController::instance);
    EXPECT_FALSE(ConfirmPopUpController::instance);
    EXPECT_FALSE(CongratulationPopUpController::instance);
}

TEST_F(GenericPopups, AnEmptyInfoLeavesTheTemplateTextAnotherReplacesIt) {
    AlertPopUpController* keep = AlertPopUpController::Create();
    // Read before Show, because the template's own text is what an empty info must leave in place.
    std::string original = keep->txtInfo->text();
    EXPECT_FALSE(original.empty());
    keep->Show("", nullptr);
    EXPECT_EQ(keep->txtInfo->text(), original);
    CongratulationPopUpController* write = CongratulationPopUpController::Create();
    write->Show("Three stars!", nullptr);
    EXPECT_EQ(write->txtInfo->text(), "Three stars!");
}

TEST_F(GenericPopups, ConfirmShowsItsQuitPartOnlyForANonEmptyInfo) {
    ConfirmPopUpController* a = ConfirmPopUpController::CreateAlert();
    ASSERT_TRUE(a);
    EXPECT_EQ(ConfirmPopUpController::instance.get(), a);
    a->Show("", nullptr);
    EXPECT_TRUE(a->home->activeSelf());
    EXPECT_FALSE(a->quit->activeSelf());
    // Created while the first popup is still open; instance moves on to the new one although the
    // old one has not closed.
    ConfirmPopUpController* b = ConfirmPopUpController::CreateAlert();
    EXPECT_EQ(ConfirmPopUpController::instance.get(), b);  // the newest one
    b->Show("quit?", nullptr);
    EXPECT_FALSE(b->home->activeSelf());
    EXPECT_TRUE(b->quit->activeSelf());
}

TEST_F(GenericPopups, ClosedWithoutShowingAndWithoutACanvas) {
    AlertPopUpController* p = AlertPopUpController::Create();
    p->Close();
    Engine::StepSeconds(2.f, kDt);
    EXPECT_EQ(resumes, 0);  // no pause was announced, so no resume is owed
    EXPECT_FALSE(AlertPopUpController::instance);

    // With the canvas gone there is nothing to put a popup on, so Create must fail with a null and
    // an error instead of crashing.
    DestroyImmediate(SceneObject::Find("/Canvas"));
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(AlertPopUpController::Create(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas"));
}

TEST_F(GenericPopups, CheckListShowsTheBookFromTheAssetFolderAndFreesIt) {
    Ref<CheckListPopup> p = BasePopUp::Show<CheckListPopup>("CheckListPopUp");
    ASSERT_TRUE(p);
    Engine::StepSeconds(2.f, kDt);
    ASSERT_TRUE(p->bg->sprite());
    // Holding this pointer doesn't stop the popup from destroying the sprite; it keeps the handle
    // usable, so that alive() can be asked afterwards.
    SpritePtr book = p->bg->sprite();
    EXPECT_EQ(book, p->loadedSprite[CheckListPopup::kBookPath]);
    EXPECT_EQ(p->step3->transform().localScale(), (Vec3{0, 0, 0}));
    p->Close();
    Engine::StepSeconds(2.f, kDt);
    EXPECT_FALSE(p);
    EXPECT_FALSE(book->alive());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(GenericPopups, TheWheelTurnsSixTurnsPlusTheSectorAndPresentsItsReward) {
    Ref<FinishRewardPopUp> p = BasePopUp::Show<FinishRewardPopUp>("FinishRewardPopUp");
    Engine::StepSeconds(2.f, kDt);
    // Taken before the spin because the reward is later moved under finishMask, after which child
    // 3 of the content would no longer be this one.
    Ref<Transform> reward = p->content->transform().GetChild(3);
    p->Spin(3);
    // The button stops taking taps as soon as the spin begins, so a second spin can't be started
    // on top of it.
    EXPECT_FALSE(p->btnSpin->raycastTarget());
    Engine::StepSeconds(FinishRewardPopUp::kSpinSeconds + 0.05f, kDt);
    // Six turns are 2160 degrees and sector 3 adds 180, giving 2340, negative for the direction of
    // turning. The angle is compared as it accumulated, not wrapped into a single turn.
    EXPECT_NEAR(p->spinContent->transform().localEulerAngles().z, -2340.f, 0.01f);
    // Time for the presentation after the wheel stops: the reward moves under the mask, to the
    // centre of the light, and grows to 1.2.
    Engine::StepSeconds(1.6f, kDt);
    EXPECT_TRUE(p->finishMask->activeSelf());
    EXPECT_EQ(reward->parent(), &p->finishMask->transform());
    EXPECT_NEAR(reward->position().x, p->lightImage->transform().position().x, 1e-3f);
    EXPECT_NEAR(reward->localScale().x, 1.2f, 1e-3f);
}

}  // namespace
