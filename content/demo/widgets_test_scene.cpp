// "widgetsTest": the shared widgets side by side. A paged bar of fruit icons with its
// dots (flick it), a progress bar climbing to 60 %, the step indicator with its faces,
// a switching display, a chat that plays on taps, and a button sliding in.
#include <memory>
#include <string>

#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/io/text_asset.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/packaged_pictures.h"
#include "src/ui/effects/ui_effect.h"
#include "src/ui/widgets/display_game_objects.h"
#include "src/ui/widgets/message_view.h"
#include "src/ui/widgets/page_indicator.h"
#include "src/ui/widgets/page_view.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Transform;
using engine::Vec2;
using namespace screens_parts;

// Drives the scene once built: fills the bar, switches the display, starts the chat.
class WidgetsTestPage : public engine::Component {
public:
    // Build fills these four after adding the component. Each is tested before use, so the page
    // also works with some of the widgets left out.
    engine::Ref<ProgressIndicator> progress;
    engine::Ref<StepProgressIndicator> step;
    engine::Ref<MessageView> chat;
    engine::Ref<DisplayGameObjects> display;
    void Start() override {
        if (progress) {
            progress->setProgress("demo", 0);
            progress->setProgress("demo", 0);
            progress->showProgress("demo");
            // This is the 60 % the bar climbs to, as a fraction of 1; it is given after the bar
            // has been set to 0 and shown.
            progress->m_tempAddPercent = 0.6f;
        }
        if (step) {
            step->ShowProgress();
            // The step indicator is shown first and then sent to 0.8.
            step->SetProgressTo(0.8f, 0.3f);
        }
        if (chat) chat->StartMessage();
        StartCoroutine(Cycle());
    }

private:
    // Runs for as long as the display exists. The Ref is tested after each wait, since the display
    // may have been destroyed during that second, and the routine then ends. The index goes 0, 1,
    // 2 and back to 0; the 3 must match the number of items BuildDisplay makes.
    engine::Routine Cycle() {
        for (;;) {
            co_await engine::WaitSeconds(1.f);
            if (!display) co_return;
            display->displayIndex = (display->displayIndex + 1) % 3;
        }
    }
};

// Three pages of 600 lie side by side in a content of 1800, and the bar is one page wide, so the
// mask shows one page at a time. Changing the number of pages means changing the content's width
// as well.
void BuildBar(Transform& root) {
    RectTransform& bar = Rect("ToolBar", root, {0, 380}, {600, 180});
    Picture(bar, Color{1, 1, 1, 0.6f});
    bar.gameObject().AddComponent<engine::RectMask2D>();
    auto& view = bar.gameObject().AddComponent<PageView>();
    view.vertical = false;
    RectTransform& content = Rect("Content", bar, {0, 0}, {1800, 180});
    content.setAnchorMin({0, 0.5f});
    content.setAnchorMax({0, 0.5f});
    for (int p = 0; p < 3; ++p) {
        // Anchored and pivoted on its left edge, page p starts at 600 * p from the content's left
        // side: 0, 600 and 1200.
        RectTransform& page = Rect("Page" + std::to_string(p), content, {600.f * p, 0}, {600, 180});
        page.setAnchorMin({0, 0.5f});
        page.setAnchorMax({0, 0.5f});
        page.setPivot({0, 0.5f});
        for (int i = 0; i < 4; ++i) {
            // Numbers the icons through all pages from 1: page 0 has 1 to 4, page 2 has 9 to 12.
            // The number also picks the picture, so twelve pictures are used.
            int n = p * 4 + i + 1;
            // The four icons stand at x = -225, -75, 75 and 225 from the page's middle, which
            // leaves gaps of 22 between pictures of 128.
            RectTransform& icon = Rect("icon" + std::to_string(n), page, {-225.f + 150.f * i, 0}, {128, 128});
            Picture(icon, Color::white(), "level1/fruit/2/icon_fruit_" + std::to_string(n));
            icon.gameObject().AddComponent<UITouchScale>().baseScale = {1, 1, 1};
        }
    }
    view.content = engine::Ref<RectTransform>(&content);
    RectTransform& dots = Rect("Dots", root, {0, 270}, {300, 40});
    auto& ind = dots.gameObject().AddComponent<PageIndicator>();
    ind.defaultState = packaged_pictures::Load<engine::Sprite>("UI/page_dot_1");
    ind.selectedState = packaged_pictures::Load<engine::Sprite>("UI/page_dot_2");
    ind.space = 12;
    // The dots are linked only once they have both their sprites and their spacing.
    view.pageIndicator = engine::Ref<PageIndicator>(&ind);
}

// Builds the pictures first and adds the indicator last, so that every part it is given already
// exists. The reference returned is to a component owned by the panel, which Build wraps in a Ref
// for the page.
ProgressIndicator& BuildProgress(Transform& root) {
    RectTransform& panel = Rect("ProgressIndicator", root, {0, 160}, {460, 90});
    RectTransform& bgRect = Rect("Background", panel, {0, 0}, {460, 90});
    auto& bg = Picture(bgRect, Color::white(), "UI/progress_bg");
    Rect("Glow", panel, {0, 0}, {10, 10});
    RectTransform& fillRect = Rect("Bar", bgRect, {0, 0}, {400, 48});
    auto& fill = Picture(fillRect, Color::white(), "UI/progress_bar");
    // A filled image shows a part of its picture instead of squeezing it, so the bar's rounded art
    // is not distorted. At amount 0 nothing of it shows yet.
    fill.setType(engine::UIImage::Type::Filled);
    fill.setFillMethod(engine::UIImage::FillMethod::Horizontal);
    fill.setFillAmount(0);
    auto& text = Label(Rect("Percent", bgRect, {0, 0}, {200, 48}), "0%", 30, Color{0.2f, 0.3f, 0.2f, 1});
    // The bar is 400 wide and centred, so x = -200 puts the star over its left end, where the fill
    // begins.
    RectTransform& mark = Rect("Mark", bgRect, {-200, 40}, {40, 40});
    Picture(mark, Color::white(), "UI/star");
    auto& p = panel.gameObject().AddComponent<ProgressIndicator>();
    p.background = engine::Ref<engine::UIImage>(&bg);
    p.progress = engine::Ref<engine::UIImage>(&fill);
    p.text = engine::Ref<engine::Text>(&text);
    p.mark = engine::Ref<SceneObject>(&mark.gameObject());
    return p;
}

StepProgressIndicator& BuildStep(Transform& root) {
    RectTransform& panel = Rect("StepProgress", root, {0, 40}, {460, 80});
    auto& bg = Picture(Rect("Background", panel, {0, 0}, {460, 80}), Color{1, 1, 1, 0.8f}, "UI/progress_bg");
    // Shifted left to make room for the face: the bar spans -200 to 140 and the face, 64 wide at
    // 190, spans 158 to 222, still inside the background's right edge at 230.
    RectTransform& fillRect = Rect("Bar", bg.rectTransform(), {-30, 0}, {340, 40});
    auto& fill = Picture(fillRect, Color{1, 0.7f, 0.3f, 1}, "UI/progress_bar");
    fill.setType(engine::UIImage::Type::Filled);
    fill.setFillMethod(engine::UIImage::FillMethod::Horizontal);
    auto& text = Label(Rect("Percent", bg.rectTransform(), {-30, 0}, {200, 40}), "0%", 26, Color{0.3f, 0.2f, 0.1f, 1});
    // Makes one face picture and returns a Ref to it. All three lie on the same spot, one over the
    // other. The lambda captures by reference, which is fine because it is used only within this
    // function.
    auto face = [&](const char* n, const char* pic) {
        return engine::Ref<engine::UIImage>(&Picture(Rect(n, bg.rectTransform(), {190, 0}, {64, 64}), Color::white(), pic));
    };
    auto& s = panel.gameObject().AddComponent<StepProgressIndicator>();
    s.smile1 = face("smile1", "story/head_1");
    s.smile2 = face("smile2", "story/head_2");
    s.smile3 = face("smile3", "UI/star");
    s.background = engine::Ref<engine::UIImage>(&bg);
    s.progress = engine::Ref<engine::UIImage>(&fill);
    s.text = engine::Ref<engine::Text>(&text);
    return s;
}

// The items share one spot and are made before the component is added, so the holder already has
// its three children by then. Their order is the order of the index that the page's routine steps
// through.
DisplayGameObjects& BuildDisplay(Transform& root) {
    RectTransform& holder = Rect("Display", root, {-250, -80}, {140, 140});
    for (int i = 0; i < 3; ++i) {
        RectTransform& c = Rect("item" + std::to_string(i), holder, {0, 0}, {128, 128});
        Picture(c, Color::white(), "level1/fruit/1/fruit_" + std::to_string(i + 1));
    }
    return holder.gameObject().AddComponent<DisplayGameObjects>();
}

MessageView& BuildChat(Transform& root) {
    RectTransform& viewRect = Rect("MessageView", root, {80, -300}, {560, 400});
    RectTransform& mask = Rect("Mask", viewRect, {0, 0}, {560, 400});
    Picture(mask, Color{0.93f, 0.96f, 1, 1});
    mask.gameObject().AddComponent<engine::RectMask2D>();
    // The pivot is on the top edge and y = 200 is the top of the 400 high mask, so the column
    // hangs from there and grows downwards.
    RectTransform& column = Rect("Content", mask, {0, 200}, {560, 400});
    column.setPivot({0.5f, 1});
    auto& layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The layout stacks the messages but leaves them the size they come with.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.setChildAlignment(engine::TextAnchor::UpperCenter);
    RectTransform& hand = Rect("HandTip", viewRect, {24, 120}, {96, 96});
    // The hand only points; it must not catch the taps meant for the chat under it.
    Picture(hand, Color::white(), "UI/hand").setRaycastTarget(false);
    auto& chat = viewRect.gameObject().AddComponent<MessageView>();
    chat.handClickTip = engine::Ref<RectTransform>(&hand);
    // The table is held in memory, so the scene needs no file for it. The first row names the
    // columns and each further row is one message. The texts contain no commas, because the comma
    // parts the columns.
    chat.messageCsv = std::make_shared<engine::TextAsset>(
        "widgetsTestChat",
        std::string("role,vo,text\n"
                    "2,Vo/surprise,What a surprise! Look at my ice pop.\n"
                    "1,Vo/greatjob,Great job! It looks yummy.\n"
                    "2,Vo/makeanother,Let's make another one!\n"));
    return chat;
}

void Build() {
    SceneObject& canvas = CameraAndCanvas({0.97f, 0.95f, 0.9f, 1});
    Transform& root = canvas.transform();
    BuildBar(root);
    // The page is a separate object outside the canvas, as it draws nothing. It is made before the
    // widgets, but its Refs are all set by the time Build returns.
    SceneObject& pageObj = SceneObject::Create("WidgetsTestPage");
    auto& page = pageObj.AddComponent<WidgetsTestPage>();
    page.progress = engine::Ref<ProgressIndicator>(&BuildProgress(root));
    page.step = engine::Ref<StepProgressIndicator>(&BuildStep(root));
    page.display = engine::Ref<DisplayGameObjects>(&BuildDisplay(root));
    page.chat = engine::Ref<MessageView>(&BuildChat(root));

    // The button is made after the chat and so comes later among the canvas's children.
    RectTransform& btn = Rect("btnSlide", root, {250, -80}, {160, 160});
    Picture(btn, Color::white(), "UI/btn_next");
    auto& fx = btn.gameObject().AddComponent<UIEffect>();
    fx.appearDirection = UIEffect::AppearDirection::Right;
    fx.appearOffset = 3;
    fx.showMoveBackEffect = true;
    fx.delay = 0.2f;
}

const engine::SceneRegistrar kWidgetsTest("widgetsTest", &Build);

}  // namespace
