// The transition overlay on a virtual clock: event order and times, a second request
// during a transition, messenger cleanup, removal.
#include "src/core/messenger.h"
#include "src/ui/loading.h"
#include "src/ui/ui_services.h"
#include "test_support.h"

using namespace engine;

namespace {

// Step of the virtual clock in seconds. The time tolerances below are multiples of it, to allow
// for whole frames spent between stages.
constexpr float kDt = 0.01f;

// Each scene has an object tagged Canvas, which gives the overlay a place for its input blocker.
const SceneRegistrar kFrom("UiFwFrom", [] { SceneObject::Create("Canvas").setTag("Canvas"); });
const SceneRegistrar kTo("UiFwTo", [] { SceneObject::Create("Canvas").setTag("Canvas"); });
const SceneRegistrar kOther("UiFwOther", [] { SceneObject::Create("Canvas").setTag("Canvas"); });

// Clears the test's static pointer on every way out, a failed ASSERT included. The unloader stays
// registered and would otherwise write to a vector that no longer exists.
struct UnloadWatch {
    std::vector<std::string>** p;
    ~UnloadWatch() { *p = nullptr; }
};

// Starts each test in UiFwFrom and logs overlay events together with the time and the active
// scene. Follow has to be called before the clock is stepped, or early events are missed.
class Overlay : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::LoadSceneNow("UiFwFrom");
    }
    // Records each event with its game time.
    void Follow(Loading& l) {
        l.OnLoadStart.AddListener([this](Loading&) { Note("start"); });
        l.OnLoading.AddListener([this](Loading&) { Note("loading"); });
        l.OnLoadEnd.AddListener([this](Loading&) { Note("end"); });
        // Both flags are sampled inside the event, because the blocker is released right after it
        // and a later look would not show the order.
        l.OnRemoved.AddListener([this](Loading&) {
            Note("removed");
            currentAtRemoved = static_cast<bool>(Loading::current);
            blockedAtRemoved = UiServices::worldInputBlocked();
        });
    }
    // The list keeps repeated events, while the two maps hold just the latest time and scene for a
    // name.
    void Note(const std::string& what) {
        events.push_back(what);
        times[what] = Time::time();
        scenes[what] = SceneManager::GetActiveScene().name();
    }
    std::vector<std::string> events;
    std::map<std::string, float> times;
    std::map<std::string, std::string> scenes;
    // Both start at the opposite of the expected value, so a removal event that never fires fails
    // the test.
    bool currentAtRemoved = true, blockedAtRemoved = false;
};

TEST_F(Overlay, TransitionRunsItsStepsInOrderOnTime) {
    static std::vector<std::string>* seen = nullptr;  // unloaders stay registered for the run
    // The static initialiser registers the unloader a single time, even if the test is repeated
    // within one run.
    static const bool once = (SceneManager::AddUnusedAssetsUnloader([] {
                                  if (seen) seen->push_back(SceneManager::GetActiveScene().name());
                              }),
                              true);
    (void)once;
    std::vector<std::string> unloadedIn;
    seen = &unloadedIn;
    // Declared after the vector and so destroyed before it, which clears the pointer while the
    // vector is still alive.
    UnloadWatch guard{&seen};
    float t0 = Time::time();
    Loading* l = Loading::Create("UiFwTo", 1.f);
    ASSERT_TRUE(l);
    Follow(*l);
    EXPECT_EQ(Loading::current.get(), l);
    EXPECT_TRUE(UiServices::worldInputBlocked());

    // Long enough for the 1 s delay, 1.5 s of transition, 3 s in the intermediate scene and the
    // final load.
    Engine::StepSeconds(12.f, kDt);
    ASSERT_EQ(events, (std::vector<std::string>{"start", "loading", "end"}));
    // delay 1 s, two frames, 1.5 s of transition
    EXPECT_NEAR(times["start"] - t0, 1.f + 1.5f, 4 * kDt);
    // The start event still belongs to the old scene; the switch comes after it.
    EXPECT_EQ(scenes["start"], "UiFwFrom");
    // intermediate scene, two frames, 3 s
    EXPECT_NEAR(times["loading"] - times["start"], 3.f, 8 * kDt);
    EXPECT_EQ(scenes["loading"], Loading::kLoadingPage);
    EXPECT_EQ(scenes["end"], "UiFwTo");
    // In the intermediate scene: once at the end of the frame that replaced the old scene
    // (as after every scene change), once by the overlay two frames later.
    EXPECT_EQ(std::count(unloadedIn.begin(), unloadedIn.end(), Loading::kLoadingPage), 2);
    EXPECT_EQ(Loading::prevSceneName, "UiFwFrom");
    EXPECT_TRUE(Loading::current);  // stays until removed
    EXPECT_TRUE(UiServices::worldInputBlocked());

    float removeAt = Time::time();
    l->Remove();
    l->Remove();  // a second call changes nothing
    Engine::StepSeconds(0.5f, kDt);
    ASSERT_EQ(events.back(), "removed");
    EXPECT_EQ(std::count(events.begin(), events.end(), "removed"), 1);
    // Removal takes two steps of 0.1 s, so OnRemoved comes about 0.2 s after the first call.
    EXPECT_NEAR(times["removed"] - removeAt, 2 * 0.1f, 3 * kDt);
    EXPECT_FALSE(currentAtRemoved);
    EXPECT_TRUE(blockedAtRemoved);  // input is released only after OnRemoved
    EXPECT_FALSE(UiServices::worldInputBlocked());
    EXPECT_FALSE(Loading::current);
}

TEST_F(Overlay, ASecondRequestDuringATransitionIsDropped) {
    Loading* first = Loading::Create("UiFwTo", 1.f);
    // Three frames are 0.03 s, so the first request is still in its 1 s delay.
    Engine::StepFrames(3, kDt);
    Loading* second = Loading::Create("UiFwOther", 1.2f);
    EXPECT_EQ(first, second);
    // The running overlay is returned unchanged: it keeps its own delay of 1 and does not take
    // over 1.2.
    EXPECT_FLOAT_EQ(first->delay, 1.f);
    Engine::StepSeconds(12.f, kDt);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UiFwTo");
    first->Remove();
    EXPECT_EQ(Loading::Create("UiFwOther", 0), first);  // also while fading out
}

TEST_F(Overlay, LaunchModeNextDelayAndAnEmptyTarget) {
    std::vector<std::string> sounds;
    UiServices::soundRequested().AddListener([&](const std::string& s) { sounds.push_back(s); });
    float t0 = Time::time();
    Loading* l = Loading::Create("UiFwTo", 0);
    // Setting this after Create is early enough, because even a delay of 0 starts nothing before
    // the clock is stepped.
    l->isLaunchLoading = true;
    l->nextDelay = 2.f;
    Follow(*l);
    Engine::StepSeconds(10.f, kDt);
    EXPECT_EQ(sounds, (std::vector<std::string>{"UI/loading"}));
    EXPECT_TRUE(l->studioAnim->activeSelf());
    EXPECT_FALSE(l->transitionAnim->activeSelf());
    // Launch mode has no 1.5 s transition, so loading starts almost at once.
    EXPECT_NEAR(times["start"] - t0, 0.f, 2 * kDt);
    // nextDelay adds to the usual 3 s in the intermediate scene: 3 + 2 = 5.
    EXPECT_NEAR(times["loading"] - times["start"], 3.f + 2.f, 8 * kDt);
    l->Remove();
    // Lets the removal finish; until then Create would hand back the old overlay.
    Engine::StepSeconds(0.5f, kDt);

    // No target: from OnLoadStart straight to shown, in the same scene.
    events.clear();
    Loading* stay = Loading::Create("", 0);
    Follow(*stay);
    Engine::StepSeconds(5.f, kDt);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "UiFwTo");
}

TEST_F(Overlay, ListenersOfTheOldSceneAreGoneExceptPermanentOnes) {
    Messenger::AddListener("uifw_temp", [] {});
    Messenger::AddListener("uifw_keep", [] {});
    Messenger::MarkAsPermanent("uifw_keep");
    bool tempAtStart = false;
    Loading* l = Loading::Create("UiFwTo", 0);
    // Sampled at the start event to show that listeners outlive that point and are dropped later
    // in the transition.
    l->OnLoadStart.AddListener([&](Loading&) { tempAtStart = Messenger::HasEventListener("uifw_temp"); });
    Engine::StepSeconds(8.f, kDt);
    EXPECT_TRUE(tempAtStart);
    EXPECT_FALSE(Messenger::HasEventListener("uifw_temp"));
    EXPECT_TRUE(Messenger::HasEventListener("uifw_keep"));
}

}  // namespace
