// "StoryPage": the story told as a summary. A cover picture zooms into its frame while
// the page turns white; then the strip slides through how the ice pops are made (fruit,
// blender, pouring, freezer, eating), one picture per voiced line typed under it. The
// skip button in the corner, or the last line, goes to "MapPage".
#include <string>
#include <vector>

#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/story/story_page_manager.h"
#include "src/shell/story/story_ui_controller.h"
#include "src/shell/story/summary_display_ui.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

// Assembles the whole scene in one pass: camera and canvas, the hidden summary, the skip button
// with its hand tips, and then the page manager that is pointed at both. The manager comes last
// because its fields need the other two to exist. The summary is made before the story UI, so the
// page's skip button and the hands are drawn above it. The scene registrar at the end makes Build
// reachable under StoryPageManager::kScene.
constexpr engine::Vec2 kPicture{560, 420};
const Color kInk{0.45f, 0.27f, 0.2f, 1};

// Both anchors sit on the parent's top right corner, so the button keeps its distance from that
// corner at any screen size. With a centred pivot, a 120 unit button placed at -90, -90 leaves a
// margin of 30.
RectTransform& TopRight(const std::string& name, engine::Transform& parent, engine::Vec2 size) {
    RectTransform& rt = Rect(name, parent, {0, 0}, size);
    rt.setAnchorMin({1, 1});
    rt.setAnchorMax({1, 1});
    rt.setAnchoredPosition({-90, -90});
    return rt;
}

// No child is handed to SummaryDisplayUI through a field, so the names and the nesting are the
// only link this builder leaves. Keep them when changing the layout.
SummaryDisplayUI& Summary(engine::Transform& root) {
    RectTransform& rt = Stretch("Summary", root);
    Stretch("Mask", rt.transform());
    Picture(Stretch("FrontBG", rt.transform()), Color::white()).setRaycastTarget(false);

    RectTransform& bg = Rect("BG", rt.transform(), {0, 0}, {640, 900});
    Picture(bg, Color::white()).setRaycastTarget(false);
    // The frame is 40 units larger than the picture and shares its centre, so 20 units show on
    // each side.
    Picture(Rect("Frame", bg.transform(), {0, 170}, kPicture + engine::Vec2{40, 40}), Color::white(), "UI/panel")
        .setRaycastTarget(false);
    // Clips the strip to the size of one picture; without it the neighbouring pages would show
    // beside the frame.
    RectTransform& mask = Rect("DisplayMask", bg.transform(), {0, 170}, kPicture);
    mask.gameObject().AddComponent<engine::RectMask2D>();
    RectTransform& strip = Rect("Display", mask.transform(), {0, 0}, kPicture);
    // Six pages side by side at x 0, 560, 1120 and so on up to 2800. Shifting the strip left by
    // 560 times n brings page n into the mask. There is one picture more than there are lines in
    // displayStrings.
    for (int i = 0; i <= 5; ++i)
        Picture(Rect("page_" + std::to_string(i), strip.transform(), {kPicture.x * i, 0}, kPicture), Color::white(),
                "story/summary_" + std::to_string(i))
            .setRaycastTarget(false);
    Picture(Rect("TextBG", bg.transform(), {0, -210}, SummaryDisplayUI::kTextBgSize), Color::white(), "story/text_bg")
        .setRaycastTarget(false);
    Label(Rect("Text", bg.transform(), {0, -210}, {560, 170}), "", 36, kInk);

    RectTransform& skip = TopRight("SkipNextBtn", rt.transform(), {120, 120});
    Picture(skip, Color::white(), "story/btn_skip");
    skip.gameObject().AddComponent<UITouchScale>();

    SummaryDisplayUI& s = rt.gameObject().AddComponent<SummaryDisplayUI>();
    s.startSoundPath = "UI/shiny";
    s.soundPath = "story/summary_voice_";
    s.typeSoundPath = "Sounds/typing";
    s.displayStrings = {"First we pick red strawberries.", "Then we blend them into pink juice.",
                        "We pour the juice into the moulds.", "Into the freezer they go. Brrr!",
                        "Our ice pops are ready. Yummy!"};
    rt.gameObject().SetActive(false);  // woken by the page
    return s;
}

StoryUIController& StoryUI(engine::Transform& root) {
    RectTransform& ui = Stretch("StoryUI", root);
    RectTransform& corner = Stretch("Right_Top_Anchor", ui.transform());
    RectTransform& skip = TopRight("btnSkip", corner.transform(), {120, 120});
    Picture(skip, Color::white(), "story/btn_skip");
    skip.gameObject().AddComponent<UITouchScale>();
    // Each hand is a parent of zero size with the picture offset by 25, -60, so moving the parent
    // places the picture at a fixed offset from the chosen point. Raycasts are off so that the
    // hand never takes the tap it asks for.
    for (const char* name : {"HandUITip", "HandClickTip"}) {
        RectTransform& hand = Rect(name, ui.transform(), {0, 0}, {0, 0});
        Picture(Rect("hand", hand.transform(), {25, -60}, {120, 120}), Color::white(), "UI/hand").setRaycastTarget(false);
        hand.gameObject().SetActive(false);
    }
    return ui.gameObject().AddComponent<StoryUIController>();
}

void Build() {
    SceneObject& canvas = CameraAndCanvas({1, 0.93f, 0.96f, 1});
    SummaryDisplayUI& summary = Summary(canvas.transform());
    StoryUIController& ui = StoryUI(canvas.transform());

    StoryPageManager& page = SceneObject::Create("Page").AddComponent<StoryPageManager>();
    page.uiController = &ui;
    page.prevSmDisplay = &summary;
    // Prefers the button the controller already holds, otherwise finds it by path, so the path
    // must match the names used in StoryUI. The cast of a null result is null again, and the test
    // below then skips the wiring.
    RectTransform* skip = ui.btnSkip ? ui.btnSkip.get()
                                     : dynamic_cast<RectTransform*>(ui.transform().Find("Right_Top_Anchor/btnSkip"));
    if (skip) {
        page.btnSkip = skip->gameObject().GetComponent<engine::UIImage>();
        // Clicks arrive through UITouchScale, as this button has no Button component. The
        // summary's own SkipNextBtn is not bound here.
        skip->gameObject().GetComponent<UITouchScale>()->onTouchClick.Bind(&page, &StoryPageManager::OnClickSkip);
    }
}

const engine::SceneRegistrar kScene(StoryPageManager::kScene, &Build);

}  // namespace
