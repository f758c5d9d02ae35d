// The storyboard popup template "StoryBoardPopup": a dark mask, a framed panel with the
// storyboard picture and the caption picture under it. The popup fills both pictures
// and closes itself when its sound's time is up.
#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/story/story_board_popup.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

SceneObject& BuildStoryBoard(engine::Transform* parent) {
    SceneObject& root = SceneObject::Create(StoryBoardPopup::kTemplate, parent);
    RectTransform& rt = root.AddComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    engine::UIImage& mask = Picture(Stretch("mask", rt.transform()), Color{0, 0, 0, 1});
    RectTransform& container = Rect("container", rt.transform(), {0, 40}, {680, 700});
    Picture(container, Color::white(), "UI/panel");
    RectTransform& bg = Rect("bg", container.transform(), {0, 70}, {600, 450});
    engine::RawImage& bgImage = bg.gameObject().AddComponent<engine::RawImage>();
    RectTransform& caption = Rect("txtInfo", container.transform(), {0, -250}, {480, 120});
    engine::RawImage& captionImage = caption.gameObject().AddComponent<engine::RawImage>();
    for (engine::RawImage* image : {&bgImage, &captionImage}) image->setRaycastTarget(false);

    StoryBoardPopup& p = root.AddComponent<StoryBoardPopup>();
    p.mask = &mask;
    p.container = &container;
    p.bg = &bgImage;
    p.txtInfo = &captionImage;
    return root;
}

const engine::TemplateRegistrar kStoryBoard(StoryBoardPopup::kTemplate, &BuildStoryBoard);

}  // namespace
