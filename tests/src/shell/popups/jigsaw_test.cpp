// The jigsaw popup on a small two-part picture: break-up, placing each part, the
// counter, the finished picture and the message to the level view.
#include "../screens/screens_helpers.h"
#include "engine/physics/box_collider2d.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/shell/popups/jigsaw_second_pop_controller.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/block_layer.h"

using namespace engine;

namespace {

// Builds the jigsaw popup in code inside a loaded level, plays it through by calling OnPartHover()
// directly, and listens at three places: the popup's two events and the message to the level view.
// SetUp() hands this recording view to the page, and the message table connects "OnFruitDone", the
// name the popup derives from its own object name, to the method that records it. The timed waits
// follow the popup's phases from opening to its own destruction, so their order and lengths
// matter.
class JigsawView : public BaseGameViewController {
public:
    std::vector<std::string> heard;
    void OnFruitDone(Component& popup) { heard.push_back(popup.gameObject().name()); }
    void OnAllToolsDone() override {}
    static void Messages(MessageTable& t) { t.on("OnFruitDone", &JigsawView::OnFruitDone); }
};

class Jigsaw : public screens_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        SceneManager::LoadSceneNow("Level1");
        Wait(0.5f);
        view = &SceneObject::Create("GameView").AddComponent<JigsawView>();
        // Replaces the page's view, so that the popup's closing message reaches the recorder.
        GamePageManager::gamePageInstance->baseGameViewController = view;
    }
    static RectTransform& Node(const std::string& name, Transform& parent, Vec2 pos) {
        SceneObject& o = SceneObject::Create(name, &parent);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.setSizeDelta({100, 100});
        rt.setAnchoredPosition(pos);
        return rt;
    }
    // Parts, bottom points and slots are matched by child index, so the three lists have to be
    // filled in the same order. The name of the root matters too: it decides which message the
    // view gets.
    JigsawSecondPopController& Build(bool withHand, bool showDone) {
        Transform& canvas = SceneObject::Find("/Canvas")->transform();
        RectTransform& root = Node("FruitPopup(Clone)", canvas, {0, 0});
        RectTransform& top = Node("topParts", root.transform(), {0, 0});
        RectTransform& bottom = Node("bottomPartsPoints", root.transform(), {0, 0});
        RectTransform& slots = Node("topPartsPoints", root.transform(), {0, 0});
        for (int i = 0; i < 2; ++i) {
            std::string n = "part" + std::to_string(i + 1);
            // Part and slot of one index share a place: x is -60 for the first and -60 + 120 = 60
            // for the second. The bottom points lie at -200 and 200, 400 lower.
            RectTransform& part = Node(n, top.transform(), {-60.f + 120.f * i, 100});
            part.gameObject().AddComponent<UIImage>();
            part.gameObject().AddComponent<PGUIDrag>();
            Node(n, bottom.transform(), {-200.f + 400.f * i, -300});
            RectTransform& slot = Node("slot" + std::to_string(i + 1), slots.transform(), {-60.f + 120.f * i, 100});
            slot.gameObject().AddComponent<BoxCollider2D>();
        }
        // The controller's fields are filled right after it is added, before the caller lets the
        // next frame run.
        auto& p = root.gameObject().AddComponent<JigsawSecondPopController>();
        p.topParts = &top.transform();
        p.bottomPartsPoints = &bottom.transform();
        p.topPartsPoints = &slots.transform();
        // The hand is optional; without it handTip is left unset and the popup has to manage
        // alone.
        if (withHand) {
            RectTransform& hand = Node("hand", root.transform(), {0, 0});
            hand.gameObject().SetActive(false);
            p.handTip = &hand;
        }
        p.currentText = &Node("current", root.transform(), {0, 0}).gameObject().AddComponent<Text>();
        p.totalText = &Node("total", root.transform(), {0, 0}).gameObject().AddComponent<Text>();
        UIImage& done = Node("done", root.transform(), {0, 100}).gameObject().AddComponent<UIImage>();
        // Starts clear, so an alpha of 1 at the end can only come from the popup showing the
        // finished picture.
        done.setColor({1, 1, 1, 0});
        p.doneImage = &done;
        p.doneParticle = &SceneObject::Create("doneParticle").AddComponent<ParticleSystem>();
        p.finishShowDoneImage = showDone;
        return p;
    }
    JigsawView* view = nullptr;
};

TEST_F(Jigsaw, PartsBreakUpAreEachPlacedOnceAndTheViewHearsTheEnd) {
    // Four passes cover the hand and the finished picture, each on and off.
    for (bool withHand : {true, false}) {
        for (bool showDone : {true, false}) {
            SCOPED_TRACE(std::to_string(withHand) + std::to_string(showDone));
            // The view outlives the popups and would still hold the message of the pass before.
            view->heard.clear();
            JigsawSecondPopController& p = Build(withHand, showDone);
            // The popup destroys itself on closing; the Ref turns false then, where a plain
            // pointer would dangle.
            Ref<JigsawSecondPopController> ref(&p);
            int finished = 0, closed = 0;
            p.jigsawFinishedEvent.AddListener([&] { ++finished; });
            p.OnFinished.AddListener([&] { ++closed; });
            Wait(1.f);
            EXPECT_EQ(p.totalText->text(), "2");
            // Dragging is off until the parts have flown down, so a part cannot be taken in
            // flight.
            EXPECT_FALSE(p.topParts->GetChild(0)->gameObject().GetComponent<PGUIDrag>()->enabled());
            Wait(2.5f);  // open, 0.3 s, the 2 s flight, 0.3 s
            Transform* part1 = p.topParts->GetChild(0);
            // Both parents sit at the same place, so the local heights compare directly: the part
            // has gone from 100 down to -300.
            EXPECT_NEAR(part1->localPosition().y, p.bottomPartsPoints->GetChild(0)->localPosition().y, 1.f);
            EXPECT_TRUE(part1->gameObject().GetComponent<PGUIDrag>()->enabled());
            if (withHand) {
                EXPECT_TRUE(p.handTip->gameObject().activeSelf());
            }

            for (int i = 0; i < 2; ++i) {
                Transform& part = *p.topParts->GetChild(i);
                Collider2D* slot = p.topPartsPoints->GetChild(i)->gameObject().GetComponent<Collider2D>();
                p.OnPartHover(part, slot);
                Frames(1);
                // The part loses its drag and the slot its collider within a frame, so neither can
                // be used a second time.
                EXPECT_FALSE(part.gameObject().GetComponent<PGUIDrag>());
                EXPECT_FALSE(p.topPartsPoints->GetChild(i)->gameObject().GetComponent<Collider2D>());
                Wait(2.6f);
                // The counter goes up only after the placing has played out, hence the long wait
                // before it is read.
                EXPECT_EQ(p.m_Count, i + 1);
                EXPECT_EQ(p.currentText->text(), std::to_string(i + 1));
            }
            EXPECT_EQ(finished, 1);
            // With the last part placed, input stays blocked until the popup has closed.
            EXPECT_EQ(BlockLayer::blocks.size(), 1u);
            Wait(1.2f);
            // Without finishShowDoneImage the picture stays clear, yet the popup still closes and
            // sends its message.
            EXPECT_NEAR(p.doneImage->color().a, showDone ? 1.f : 0.f, 0.01f);
            Wait(4.f);  // 1.5 s, then the base's close
            EXPECT_FALSE(ref);
            EXPECT_EQ(closed, 1);
            // The recorder stores the name of the popup object, which shows that the popup passed
            // itself along.
            EXPECT_EQ(view->heard, std::vector<std::string>{"FruitPopup(Clone)"});
            EXPECT_TRUE(BlockLayer::blocks.empty());
        }
    }
}

TEST_F(Jigsaw, TheMessageNameStopsAtTheFirstPopup) {
    JigsawSecondPopController& p = Build(false, true);
    const struct {
        const char* name;
        // The part of the name before the first "Popup" goes between "On" and "Done", so "(Clone)"
        // falls away with the rest. Cutting "APopupBPopup" at the last one would give
        // "OnAPopupBDone".
        const char* message;
    } cases[] = {{"FruitPopup", "OnFruitDone"}, {"FruitPopup(Clone)", "OnFruitDone"}, {"APopupBPopup", "OnADone"}};
    for (const auto& c : cases) {
        // Renaming the same popup is enough, because the message is worked out from the name at
        // the time of the call.
        p.gameObject().setName(c.name);
        EXPECT_EQ(p.DoneMessage(), c.message);
    }
}

}  // namespace
