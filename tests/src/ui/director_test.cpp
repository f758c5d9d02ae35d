// Pause counting of directors over the messenger's popup events.
#include "src/core/messenger.h"
#include "src/ui/director.h"
#include "test_support.h"

using namespace engine;

namespace {

// Records the hook calls in order, so a test can check both how often and in which sequence they
// came.
struct Counter : Director {
    std::vector<std::string> log;
    void OnDirectorPause() override { log.push_back("pause"); }
    void OnDirectorResume() override { log.push_back("resume"); }
};

using Directors = testing_support::EngineTest;

TEST_F(Directors, NestedPopupsPauseOnceAndResumeOnceAndStrayResumesAreIgnored) {
    Counter& d = SceneObject::Create("d").AddComponent<Counter>();
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    // Two pauses are open, so this resume only brings the count from 2 to 1 and no hook runs; the
    // next one reaches 0 and resumes.
    Messenger::DispatchEvent(Director::EVENT_RESUME);
    EXPECT_EQ(d.log, (std::vector<std::string>{"pause"}));
    Messenger::DispatchEvent(Director::EVENT_RESUME);
    EXPECT_EQ(d.log, (std::vector<std::string>{"pause", "resume"}));

    LogCapture cap;
    cap.Quiet();
    Messenger::DispatchEvent(Director::EVENT_RESUME);  // one resume too many
    // The count has to stop at 0. At -1, the next pause would only bring it back to 0 and go
    // unnoticed.
    EXPECT_EQ(d.pauseCount(), 0);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);  // still noticed
    EXPECT_EQ(d.log.back(), "pause");
}

TEST_F(Directors, ListensOnlyWhileEnabled) {
    Counter& d = SceneObject::Create("d").AddComponent<Counter>();
    d.setEnabled(false);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    EXPECT_TRUE(d.log.empty());
    d.setEnabled(true);
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    // The pause sent while disabled is not made up for on enabling; the single entry comes from
    // the second event.
    EXPECT_EQ(d.log.size(), 1u);
}

}  // namespace
