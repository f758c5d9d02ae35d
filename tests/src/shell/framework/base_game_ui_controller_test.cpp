// The level UI: message names built from tool and group names, the item bars' moves
// between store and bar, the step buttons and the sideways show and hide.
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/toggle.h"
#include "framework_fixture.h"
#include "src/shell/framework/second_scroll_view.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/ui/block_layer.h"
#include "src/ui/widgets/ui_touch_scale.h"

using namespace engine;
using framework_test::FrameworkTest;

namespace {

// Sets up a level UI with a left and a bottom side and checks what it sends, where it moves things
// and when it blocks input. Each side has a tool bar, an item bar and a store of icon groups;
// showing a group moves it from its store into the item bar's content. Build creates the tree
// before Start, and objects that only one test needs, such as the step buttons, must exist before
// Build as well. The tests then call the UI and step frames by hand, so every wait is an exact
// number of frames. Messages collect in the view, and input blocks in the shared BlockLayer.
class LevelUi : public FrameworkTest {
protected:
    CollisionTriggerTool& Tool(SceneObject& bar, const std::string& name, bool active) {
        RectTransform& r = Ui(name, &bar);
        r.gameObject().AddComponent<PGUIDrag>();
        auto& t = r.gameObject().AddComponent<CollisionTriggerTool>();
        // Switched off last, with both components in place, so that an inactive tool can still be
        // wired and send its hover message.
        r.gameObject().SetActive(active);
        return t;
    }
    // An item bar with its scroll content and close button.
    SceneObject& ItemBar(SceneObject& anchor) {
        SceneObject& bar = Ui("SecondBar", &anchor).gameObject();
        // Groups are moved into Content, the innermost object, while the close button hangs on the
        // bar itself.
        RectTransform& scroll = Ui("ScrollBar", &bar);
        RectTransform& port = Ui("Viewport", &scroll.gameObject());
        Ui("Content", &port.gameObject());
        Ui("CloseBtn", &bar);
        return bar;
    }
    // A group of three toggle icons; `vertical` for the left side.
    SceneObject& Group(SceneObject& store, const std::string& name, bool vertical) {
        RectTransform& g = Ui(name, &store);
        // The width matters to the swap test: a group slides in from half of it, 150, to the left.
        g.setSizeDelta(Vec2{300, 120});
        if (vertical) g.gameObject().AddComponent<VerticalLayoutGroup>();
        else g.gameObject().AddComponent<HorizontalLayoutGroup>();
        auto& tg = g.gameObject().AddComponent<ToggleGroup>();
        // Without this the group would hold on to one lit toggle, and a hidden group could not
        // have all three off.
        tg.setAllowSwitchOff(true);
        for (int i = 0; i < 3; ++i) {
            // The icon's name, such as ColorIcons_1, is what the change message carries.
            SceneObject& icon = Ui(name + "_" + std::to_string(i), &g.gameObject()).gameObject();
            icon.AddComponent<Toggle>().setGroup(&tg);
            icon.AddComponent<ToolIconButton>();
        }
        return g.gameObject();
    }
    void Build() {
        left = &Ui("Left_Anchor", canvas).gameObject();
        bottom = &Ui("Bottom_Anchor", canvas).gameObject();
        SceneObject& leftBar = Ui("FirstBar", left).gameObject();
        knife = &Tool(leftBar, "KnifeTool", true);
        // The inactive tool stands between two active ones, so the hover test can see that it does
        // not raise the number.
        spoon = &Tool(leftBar, "SpoonTool", false);
        cups = &Tool(leftBar, "CupsTool", true);
        SceneObject& bottomBar = Ui("FirstBar", bottom).gameObject();
        bowl = &Tool(bottomBar, "BowlTool", true);
        ItemBar(*left).AddComponent<SecondScrollView>();
        ItemBar(*bottom);
        SceneObject& leftStore = Ui("SecondIcons", left).gameObject();
        // Both sides have a group named ColorIcons on purpose: the messages must still tell the
        // sides apart.
        leftColor = &Group(leftStore, "ColorIcons", true);
        leftPen = &Group(leftStore, "PenIcons", true);
        SceneObject& bottomStore = Ui("SecondIcons", bottom).gameObject();
        bottomColor = &Group(bottomStore, "ColorIcons", false);
        bottomShape = &Group(bottomStore, "ShapeIcons", false);
        Start();
        Frames(1);
    }
    static void Tap(SceneObject& group, int i) {
        group.transform().GetChild(i)->gameObject().GetComponent<ToolIconButton>()->onClickEvent().Invoke();
    }
    // Only for objects made with Ui: on a plain transform the cast gives null.
    static RectTransform& R(SceneObject& o) { return *dynamic_cast<RectTransform*>(&o.transform()); }

    SceneObject *left = nullptr, *bottom = nullptr;
    CollisionTriggerTool *knife = nullptr, *spoon = nullptr, *cups = nullptr, *bowl = nullptr;
    SceneObject *leftColor = nullptr, *leftPen = nullptr, *bottomColor = nullptr, *bottomShape = nullptr;
};

}  // namespace

TEST_F(LevelUi, HoverNamesCountTheActiveToolsOfEachBar) {
    Build();
    // The number counts active tools up to this one, and the word Tool is cut from the name: Knife
    // 1, Spoon inactive and so still 1, Cups 2. The bottom bar starts again, so Bowl is 1.
    for (auto* t : {knife, spoon, cups, bowl}) t->onHoverCollisionsEvt().Invoke();
    EXPECT_EQ(view->got, (std::vector<std::string>{"OnTool1KnifeHover", "OnTool1SpoonHover", "OnTool2CupsHover",
                                                   "OnTool1BowlHover"}));
    // Unlike the tools list, this map gathers both bars, inactive tools included, under their full
    // object names.
    EXPECT_EQ(view->allToolsDic.size(), 4u);
    EXPECT_EQ(view->allToolsDic["SpoonTool"].get(), spoon);
    EXPECT_EQ(ui->tools.size(), 1u);  // the bar wired last: the bottom one
}

TEST_F(LevelUi, IconTapsAndClosingBarsSendGroupMessagesAndBottomTapsPraiseSpacedOut) {
    Build();
    SceneObject& extra = SceneObject::Create("Extra");
    auto& extraView = extra.AddComponent<framework_test::TestView>();
    // Added after Build, so the receivers have to be looked up when a message is sent.
    ui->secondIconMessageReciever.emplace_back(&extra);

    Tap(*leftColor, 1);
    std::vector<bool> praised;
    // No frame runs between these taps, so they share one moment of game time: the first moves the
    // sound index and the other two come too soon after it.
    for (int i = 0; i < 3; ++i) {
        const int before = page->m_soundIndex;
        Tap(*bottomColor, i);
        praised.push_back(page->m_soundIndex != before);
    }
    EXPECT_EQ(praised, (std::vector<bool>{true, false, false}));

    ui->ShowSecondBar("ColorIcons");
    ui->ShowBottomSecondBar("ColorIcons");
    // Two seconds, enough for both bars to finish sliding in before they are closed.
    Frames(120, 1.f / 60.f);
    ui->HideSecondBar(false);
    ui->HideBottomSecondBar(false);
    // The left side drops the ending Icons from the group's name, giving OnChangeColor and
    // OnColorConfirmed, while the bottom side keeps the full name. The confirm messages are
    // expected straight from the hide calls, as no frame follows them.
    const std::vector<std::string> expected{"OnChangeColor:ColorIcons_1", "OnChangeColorIcons:ColorIcons_0",
                                            "OnChangeColorIcons:ColorIcons_1", "OnChangeColorIcons:ColorIcons_2",
                                            "OnColorConfirmed", "OnColorIconsConfirmed"};
    EXPECT_EQ(view->got, expected);
    EXPECT_EQ(extraView.got, expected);
}

TEST_F(LevelUi, BottomItemBarSwapsGroupsInPlaceAndUnblocksAtOnceTheSecondTime) {
    Build();
    RectTransform& bar = *ui->bottomSecondBar;
    ui->ShowBottomSecondBar(R(*bottomColor));
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    Frames(45, 1.f / 60.f);  // 0.75 s: still sliding in
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    // 51 frames in all, 0.85 s: the slide is over and its block must be gone.
    Frames(6, 1.f / 60.f);
    EXPECT_EQ(BlockLayer::blocks.size(), 0u);
    EXPECT_NEAR(bar.anchoredPosition().x, 0.f, 1e-3f);

    // The bar is already in, so only the groups change places. The checks up to the next Frames
    // call see the state at once, before any tween has moved.
    ui->ShowBottomSecondBar(R(*bottomShape));
    EXPECT_EQ(BlockLayer::blocks.size(), 0u);
    EXPECT_EQ(&bottomColor->transform().parent()->gameObject(), ui->secondIconParentBottom.get());
    EXPECT_FALSE(bottomColor->activeSelf());
    // The replaced group is parked far off the screen as well as switched off.
    EXPECT_EQ(R(*bottomColor).anchoredPosition(), (Vec2{2000, 2000}));
    EXPECT_EQ(bottomShape->transform().parent(), ui->m_BottomSecondContent.get());
    EXPECT_NEAR(R(*bottomShape).anchoredPosition().x, -150.f, 1e-3f);  // starts half its width to the left
    Frames(50, 1.f / 60.f);
    EXPECT_NEAR(R(*bottomShape).anchoredPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(bar.anchoredPosition().x, 0.f, 1e-3f);
}

TEST_F(LevelUi, ShowsAndHidesOverARunningSlideLeaveNoInputBlockBehind) {
    Build();
    ui->ShowSecondBar("ColorIcons");
    Frames(10, 1.f / 60.f);
    // Each call from here on cuts into a slide about 0.17 s old or younger. A block whose release
    // was tied to the interrupted slide would stay and lock the screen.
    ui->ShowSecondBar("PenIcons");  // the first slide is still running
    Frames(10, 1.f / 60.f);
    ui->HideSecondBar(true);
    Frames(10, 1.f / 60.f);
    ui->ShowBottomSecondBar(R(*bottomColor));
    Frames(5, 1.f / 60.f);
    ui->HideBottomSecondBar(true);
    // Three seconds let every slide and delayed step run out before the blocks are counted.
    Frames(180, 1.f / 60.f);
    EXPECT_EQ(BlockLayer::blocks.size(), 0u);
}

TEST_F(LevelUi, AHiddenLeftGroupGoesBackToItsStoreWithItsTogglesOff) {
    Build();
    ui->ShowSecondBar("ColorIcons");
    Frames(90, 1.f / 60.f);
    EXPECT_EQ(BlockLayer::blocks.size(), 0u);
    // The tool bar makes way while the item bar is shown.
    EXPECT_FALSE(ui->firstBar->gameObject().activeSelf());
    // One toggle is lit so that the hide has something to clear.
    leftColor->transform().GetChild(2)->gameObject().GetComponent<Toggle>()->setIsOn(true);
    ui->HideSecondBar(false);
    EXPECT_EQ(BlockLayer::blocks.size(), 0u);  // no tool bar to wait for
    Frames(60, 1.f / 60.f);
    EXPECT_FALSE(ui->secondBar->gameObject().activeSelf());
    // The old group's parent and toggles are checked once another group is shown, by which time it
    // must have left the bar.
    ui->ShowSecondBar("PenIcons");
    EXPECT_EQ(&leftColor->transform().parent()->gameObject(), ui->secondIconParent.get());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(leftColor->transform().GetChild(i)->gameObject().GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(ui->secondBar->gameObject().activeSelf());
}

TEST_F(LevelUi, NextButtonKeepsItsFirstCallbackAndIgnoresTapsDuringItsEntrance) {
    // Made before Build so that the UI finds them when it starts.
    for (const char* n : {"NextBtn", "BeforeBtn"}) Ui(n, canvas).gameObject().AddComponent<UITouchScale>();
    Build();
    UITouchScale& touch = *ui->btnNext->gameObject().GetComponent<UITouchScale>();
    PointerEventData e;
    int first = 0, second = 0;
    ui->ShowNextStepBtn([&first] { ++first; });
    // A second show before the first tap must not replace the waiting callback, or the step
    // already offered would be lost.
    ui->ShowNextStepBtn([&second] { ++second; });
    Frames(10, 1.f / 60.f);
    touch.OnPointerClick(e);  // still growing
    EXPECT_EQ(first, 0);
    // 40 frames since the show, about 0.67 s: the button is fully grown and takes the tap.
    Frames(30, 1.f / 60.f);
    touch.OnPointerClick(e);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(ui->btnNext->gameObject().activeSelf());
    // Back at zero scale, the size from which its next entrance grows.
    EXPECT_EQ(ui->btnNext->localScale(), (Vec3{0, 0, 0}));

    int before = 0;
    ui->ShowLastStepBtn([&before] { ++before; });
    Frames(40, 1.f / 60.f);
    UITouchScale& back = *ui->btnBefor->gameObject().GetComponent<UITouchScale>();
    back.OnPointerClick(e);
    EXPECT_EQ(before, 1);
    // The listener goes with the tap, so a later show cannot run this callback again.
    EXPECT_EQ(back.onTouchClick.listenerCount(), 0);
}

TEST_F(LevelUi, SideObjectsParkAndComeBackOnTheirOwnSide) {
    for (float x : {-3.f, 3.f}) {
        SceneObject& o = SceneObject::Create("Side");
        o.transform().setPosition(Vec3{x, 1, 0});
        // The side follows from the sign of x: -3 parks at -10.68 and 3 at 10.68. Parking keeps
        // the sign, so the way back can be told from the parked place alone.
        const float out = x < 0 ? x - 7.68f : x + 7.68f;
        BaseGameUIController::HideTransform(o, nullptr, false);
        Frames(50, 1.f / 60.f);
        EXPECT_NEAR(o.transform().position().x, out, 1e-3f);
        BaseGameUIController::ShowTransform(o, nullptr, false);
        Frames(50, 1.f / 60.f);
        EXPECT_NEAR(o.transform().position().x, x, 1e-3f);
        // Put back exactly, because the slide is only checked to 1e-3 and the next check is ten
        // times finer.
        o.transform().setPosition(Vec3{x, 1, 0});
        // Parks the object at once, without a tween, so no frames are stepped before the check.
        BaseGameUIController::SetupTransform(o);
        EXPECT_NEAR(o.transform().position().x, out, 1e-4f);
    }
}
