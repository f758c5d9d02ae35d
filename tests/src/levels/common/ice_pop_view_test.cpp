// The ice-pop view base: the hand-over through Next (one waiting continuation, the
// blocker it shows and removes, the 0.3 s wait), clearing the step buttons, the "done"
// pop of items and the picture loader.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/common/level_pages.h"
#include "src/levels/icepop/ice_pop_view.h"
#include "src/ui/block_layer.h"
#include "src/ui/widgets/ui_touch_scale.h"
#include "test_support.h"

using namespace engine;

namespace {

// The smallest concrete view: its overrides do nothing, so whatever the tests observe comes from
// the base class.
class TestPopView : public IcePop::IcePopViewController {
public:
    explicit TestPopView(IcePop::Policy p = {}) : IcePopViewController(p) {}
    void StartGame() override {}
    void OnAllToolsDone() override {}
};

// Differs from TestPopView only in its policy. Scene() still puts it on a page of level 1, so the
// level 3 behaviour has to come from the policy.
class Level3PopView : public TestPopView {
public:
    Level3PopView() : TestPopView(IcePop::Policy{3, 0.3f, true}) {}
};

class IcePopView : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.Quiet();
    }
    // Order matters, because adding a component runs its creation step at once. The buttons must
    // exist before the UI controller that looks for them, and the page comes last because it picks
    // up both the controller and the view.
    template <class View = TestPopView>
    View& Scene() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.setTag("Canvas");
        for (const char* n : {"HomeBtn", "MoreBtnInGame", "HandUITip", "HandClickTip", "NextBtn", "BeforeBtn"}) {
            SceneObject& o = SceneObject::Create(n, &canvas.transform());
            o.AddComponent<RectTransform>();
            o.AddComponent<UITouchScale>();
        }
        canvas.AddComponent<Level1::GameUIController>();
        View& v = SceneObject::Create("GameView").AddComponent<View>();
        SceneObject::Create("Page").AddComponent<levels::LevelPageManager<1, Level1::GameUIController, View>>();
        // These plain pointers last only as long as the scene; the one test that calls
        // Engine::Reset does not use them.
        next = &canvas.transform().Find("NextBtn")->gameObject();
        before = &canvas.transform().Find("BeforeBtn")->gameObject();
        return v;
    }
    // The child presses Next once it has grown in.
    void PressNext() {
        // Forty frames are about 0.67 s, enough for the button to grow in. Invoke then calls the
        // listeners directly, without going through pointer input.
        Frames(40);
        ASSERT_TRUE(next->activeSelf());
        next->GetComponent<UITouchScale>()->onTouchClick.Invoke();
    }
    LogCapture log;
    SceneObject* next = nullptr;
    SceneObject* before = nullptr;
};

TEST_F(IcePopView, OnlyTheFirstWaitingContinuationRunsAfterTheBlockedWait) {
    TestPopView& v = Scene();
    std::vector<std::string> ran;
    v.NextStep(0.f, [&] { ran.push_back("first"); });
    // One continuation is already waiting, so this one is dropped and not queued behind it.
    v.NextStep(5.f, [&] { ran.push_back("second"); });
    PressNext();
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);  // held from the press
    Frames(15);                                 // 0.25 s: still waiting
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    // Ten more frames make 25, about 0.42 s, which is past the 0.3 s wait.
    Frames(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(BlockLayer::blocks.empty());
    EXPECT_FALSE(next->activeSelf());
    // A listener left behind would run the old step again at the next press.
    EXPECT_EQ(next->GetComponent<UITouchScale>()->onTouchClick.listenerCount(), 0);
}

TEST_F(IcePopView, AnEmptyContinuationStillBlocksAndClearsNext) {
    TestPopView& v = Scene();
    v.NextStep(0.f, nullptr);
    PressNext();
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    Frames(30);
    EXPECT_TRUE(BlockLayer::blocks.empty());
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(IcePopView, TheHandOverRemovesItsOwnBlockerNotANewerOne) {
    TestPopView& v = Scene();
    bool ran = false;
    v.NextStep(0.f, [&] { ran = true; });
    PressNext();
    Ref<BlockLayer> other = BlockLayer::Show("BlockLayer2");  // e.g. a bar sliding in meanwhile
    ASSERT_TRUE(other);
    Frames(30);
    EXPECT_TRUE(ran);
    // Two blockers were up. The count shows that one went, and the identity check below shows that
    // it was the right one.
    ASSERT_EQ(BlockLayer::blocks.size(), 1u);
    EXPECT_EQ(BlockLayer::blocks.front().get(), other.get());
}

TEST_F(IcePopView, LevelThreeSkipsTheHandOverWhileItsNextButtonShows) {
    Level3PopView& v = Scene<Level3PopView>();
    v.nextBtn = next;
    bool ran = false;
    v.NextStep(0.f, [] {});
    // Next must be showing before the second call, since that is what makes it return early. The
    // press then runs only the empty first continuation.
    Frames(5);
    v.NextStep(0.f, [&] { ran = true; });  // returns at once: Next is up
    PressNext();
    Frames(30);
    EXPECT_FALSE(ran);
}

TEST_F(IcePopView, ClearingHiddenButtonsOnlyDropsTheirListeners) {
    TestPopView& v = Scene();
    // A listener to be dropped, so that a count of 0 at the end proves the clearing worked on a
    // hidden button.
    before->GetComponent<UITouchScale>()->onTouchClick.AddListener([] {});
    v.ClearNextBtn();
    v.ClearBerforeBtn();
    EXPECT_FALSE(next->activeSelf());
    EXPECT_FALSE(before->activeSelf());
    EXPECT_EQ(before->GetComponent<UITouchScale>()->onTouchClick.listenerCount(), 0);
}

TEST_F(IcePopView, OverlappingPopsAlwaysReturnTheItemToItsScale) {
    struct Row {
        int level;
        bool shake;
    };
    for (Row r : {Row{1, false}, Row{1, true}, Row{3, false}}) {
        // Each row starts from an empty engine. A pop needs only a view and an item, so Scene() is
        // not used.
        Engine::Reset();
        SceneObject& host = SceneObject::Create("GameView");
        // The cast gives both branches of the conditional one common type, the base reference.
        IcePop::IcePopViewController& v =
            r.level == 3 ? static_cast<IcePop::IcePopViewController&>(host.AddComponent<Level3PopView>())
                         : host.AddComponent<TestPopView>();
        SceneObject& item = SceneObject::Create("item");
        // Scale 2 and not 1, so that a pop ending at a fixed scale of 1 would fail.
        item.transform().setLocalScale({2, 2, 2});
        v.ItemScaleChange(&item, nullptr, 0.3f, r.shake);
        Frames(12);  // 0.2 s into the first pop
        EXPECT_NE(item.transform().localScale().x, 2.f);
        // The second pop starts while the item is off its scale. Were that passing value taken as
        // the one to return to, the item would end at the wrong size. The 120 frames, 2 s, let
        // both pops end.
        v.ItemScaleChange(&item, nullptr, 0.3f, r.shake);
        Frames(120);
        EXPECT_NEAR(item.transform().localScale().x, 2.f, 1e-4f) << r.level << r.shake;
    }
}

TEST_F(IcePopView, AMissingPictureGivesNoSprite) {
    EXPECT_EQ(IcePop::IcePopViewController::LoadATexture("level1/no_such_picture"), nullptr);
    // A picture that does exist shows that the null above is due to the name and not to the
    // loader.
    EXPECT_NE(IcePop::IcePopViewController::LoadATexture("level1/liquid/mix_1_1"), nullptr);
}

}  // namespace
