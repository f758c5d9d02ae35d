// The icon list templates "DyIconsV" (a column) and "DyIconsH" (a row): a rectangle
// with a DyIcons, a layout group and kIcons icon children. Each icon is a tile with a
// ToolIconButton and a child "Icon" whose image shows the item's picture.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "src/core/packaged_pictures.h"
#include "src/tools/base/dy_icons.h"
#include "src/tools/base/tool_icon_button.h"

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

// Every list has this fixed number of icons, whatever it is to show; the pictures are left empty
// here.
constexpr int kIcons = 15;
constexpr float kIconSize = 128.f;

RectTransform& Rect(const std::string& name, engine::Transform* parent, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    return rt;
}

// One builder serves both templates, and the flag picks the name, the direction and the layout
// together, so these cannot disagree. The rectangle is 148 each way, one icon of 128 and a padding
// of 10 on both sides, and is not stretched to the length of all fifteen.
SceneObject& Build(engine::Transform* parent, bool vertical) {
    RectTransform& list = Rect(vertical ? "DyIconsV" : "DyIconsH", parent, {kIconSize + 20, kIconSize + 20});
    SceneObject& root = list.gameObject();
    root.AddComponent<DyIcons>().config.dir = vertical ? DyIcons::Direction::Vertical : DyIcons::Direction::Horizontal;
    // A pointer to the shared base class lets the settings below be written once for both layouts.
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (vertical) group = &root.AddComponent<engine::VerticalLayoutGroup>();
    else group = &root.AddComponent<engine::HorizontalLayoutGroup>();
    group->setSpacing(10);
    group->setPadding({10, 10, 10, 10});
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    auto background = packaged_pictures::Load<engine::Sprite>("UI/icon_bg");
    for (int i = 1; i <= kIcons; ++i) {
        RectTransform& icon = Rect("icon" + std::to_string(i), &list, {kIconSize, kIconSize});
        auto& tile = icon.gameObject().AddComponent<engine::UIImage>();
        // Without the background picture the tile stays a plain image and can still be hit.
        if (background) tile.setSprite(background);
        icon.gameObject().AddComponent<ToolIconButton>();
        // At 112 the picture leaves a rim of 8 around it. It takes no raycasts, so a tap on it
        // reaches the tile that has the button.
        RectTransform& shown = Rect("Icon", &icon, {kIconSize - 16, kIconSize - 16});
        shown.gameObject().AddComponent<engine::UIImage>().setRaycastTarget(false);
    }
    return root;
}

// A template is called with only the parent, so each lambda supplies the direction.
const engine::TemplateRegistrar kVertical("DyIconsV", [](engine::Transform* p) -> SceneObject& { return Build(p, true); });
const engine::TemplateRegistrar kHorizontal("DyIconsH",
                                            [](engine::Transform* p) -> SceneObject& { return Build(p, false); });

}  // namespace
