// The decorate popup: the praise count of taps and stickers, the sticker limit, the
// background and pattern ways, and the done message on close.
#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "src/shell/decorate/base_decorate_popup_controller.h"
#include "src/tools/base/tool_icon_button.h"
#include "../framework/framework_fixture.h"

using namespace engine;
using framework_test::FrameworkTest;

namespace {

// Builds the popup's object tree by hand and calls its steps directly, so no opening animation or
// pointer input takes part. Build lays out the tool buttons, four icon bars and the item to
// decorate, then adds the popup on top of them. From there a test either fires an icon's click
// event or calls a popup method, and reads the result from the popup, the page or the recorded
// sounds. Build has to run before a test touches the popup, which is null until then.
class TestPopup : public BaseDecoratePopupController {
public:
    using BaseDecoratePopupController::OnClose;
    using BaseDecoratePopupController::OnStart;
};

class DoneView : public framework_test::TestView {
public:
    // The key goes into the record too, so a test sees which popup state the message came with.
    void OnDrawDone(TestPopup& p) { got.push_back("OnDrawDone:" + p.messageKey); }
    static void Messages(engine::MessageTable& t) { t.on("OnDrawDone", &DoneView::OnDrawDone); }
};

class DecoratePopup : public FrameworkTest {
protected:
    void Build() {
        Start();
        SceneObject& root = Ui("DecoratePopUp", canvas).gameObject();
        SceneObject& content = Ui("Content", &root).gameObject();
        SceneObject& bottomUi = Ui("BottomUI", &content).gameObject();
        SceneObject& firstBar = Ui("FirstBar", &bottomUi).gameObject();
        for (const char* n : {"Pencil", "Color", "Pattern", "Sticker", "Clear"})
            Ui(n, &firstBar).gameObject().AddComponent<ToolIconButton>();
        SceneObject& scroll = Ui("ScrollBar", &bottomUi).gameObject();
        Ui("Content", &Ui("Viewport", &scroll).gameObject());
        SceneObject& bars = Ui("SecondIcons", &content).gameObject();
        for (const char* n : {"PencilIcons", "PatternIcons", "ColorIcons", "StickerIcons"}) {
            SceneObject& bar = Ui(n, &bars).gameObject();
            bar.AddComponent<HorizontalLayoutGroup>();
            // Three icons in each bar, so IconOf takes an index from 0 to 2.
            for (int i = 0; i < 3; ++i) {
                SceneObject& icon = Ui(std::string(n) + std::to_string(i), &bar).gameObject();
                icon.AddComponent<ToolIconButton>();
                Ui("Icon", &icon).gameObject().AddComponent<UIImage>();
            }
        }
        SceneObject& item = SceneObject::Create("Item", &root.transform());
        SceneObject::Create("StickerContainer", &item.transform());
        SceneObject::Create("BaseDisplay", &item.transform()).AddComponent<SpriteRenderer>();
        SceneObject::Create("Pattern", &item.transform()).AddComponent<SpriteRenderer>();
        item.AddComponent<BaseDecorateItem>();
        // The popup comes last, on a complete tree: the tests use its bars and icon taps right
        // after Build, with no frame or OnStart in between.
        popup = &root.AddComponent<TestPopup>();
        popup->setEnabled(false);  // no opening: the tests call its steps
    }
    // Fires the click event itself, so neither the icon's place on screen nor a running frame
    // matters.
    static void Tap(SceneObject& icon) { icon.GetComponent<ToolIconButton>()->onClickEvent().Invoke(); }
    SceneObject& IconOf(const Ref<RectTransform>& bar, int i) { return bar->GetChild(i)->gameObject(); }

    TestPopup* popup = nullptr;
};

}  // namespace

TEST_F(DecoratePopup, TapsAdvanceThePraiseByOneAndStickersByTwo) {
    Build();
    // The count is noted after every tap because a praise sets it back to 0; the last value alone
    // could not tell steps of one from steps of two.
    std::vector<int> counts;
    Tap(IconOf(popup->pencilIcons, 1));
    counts.push_back(page->m_randCount);
    Tap(IconOf(popup->colorIcons, 2));
    counts.push_back(page->m_randCount);
    Tap(IconOf(popup->stickerIcons, 0));
    counts.push_back(page->m_randCount);
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 0}));  // 3 -> 4 (plays, 0), 1, 1 + 2 = 3 (plays, 0)
    EXPECT_EQ(popup->stickerCount(), 1);
}

TEST_F(DecoratePopup, ATwentyFirstStickerIsRefusedWithTheErrorSound) {
    Build();
    // The three icons are used again and again, so repeats of one picture count as separate
    // stickers: i = 0 to 19 fill the popup and i = 20 is turned away.
    for (int i = 0; i < 21; ++i) popup->AddSticker(IconOf(popup->stickerIcons, i % 3));
    EXPECT_EQ(popup->stickerCount(), 20);
    const auto s = Sounds();
    // Exactly one error sound also shows that the twenty accepted stickers made none.
    EXPECT_EQ(std::count(s.begin(), s.end(), "UI/Error"), 1);
}

TEST_F(DecoratePopup, BackgroundPresetsGoToTheColourMaterial) {
    Build();
    // The material needs no real shader here, as only its stored numbers are read. It must be set
    // before OnStart, after which the neutral values are expected in it.
    popup->colorMat = Material::Create(std::shared_ptr<Shader>());
    popup->OnStart();
    EXPECT_FLOAT_EQ(popup->colorMat->GetFloat("_Hue"), 0.f);
    EXPECT_FLOAT_EQ(popup->colorMat->GetFloat("_Saturation"), 1.f);
    EXPECT_FLOAT_EQ(popup->colorMat->GetFloat("_Value"), 1.f);
    Tap(IconOf(popup->colorIcons, 1));  // preset 1: 125, 0.38, 1
    EXPECT_FLOAT_EQ(popup->colorMat->GetFloat("_Hue"), 125.f);
    EXPECT_FLOAT_EQ(popup->colorMat->GetFloat("_Saturation"), 0.38f);
}

TEST_F(DecoratePopup, ClosingTellsTheViewOnlyWithAMessageKey) {
    SceneObject& viewObj = SceneObject::Create("GameView2");
    auto& doneView = viewObj.AddComponent<DoneView>();
    Build();
    // Set after Build, yet OnClose still reaches this view: the popup takes the view from the page
    // as it closes, not while it is being built.
    page->baseGameViewController = &doneView;
    popup->OnClose();
    EXPECT_TRUE(doneView.got.empty());
    // The key becomes the middle of the message name: "Draw" gives OnDrawDone.
    popup->messageKey = "Draw";
    popup->OnClose();
    EXPECT_EQ(doneView.got, (std::vector<std::string>{"OnDrawDone:Draw"}));
}
