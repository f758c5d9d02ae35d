/*
 * CreateIcons instantiates the template, hands it the configuration and calls LoadIcons, which
 * fills the children from the sprite table and then fits the list's length to those left. The
 * order matters: pictures are looked up by the child's original position, so removal waits until
 * every child has been matched.
 */
#include "src/tools/base/dy_icons.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

using engine::SceneObject;
using engine::Transform;

DyIcons* DyIcons::CreateIcons(const DyIconsConfig& config, Transform* parent) {
    const char* name = config.dir == Direction::Vertical ? "DyIconsV" : "DyIconsH";
    engine::TemplatePtr t = engine::Templates::Find(name);
    if (!t) {
        engine::Log::Error(std::string("DyIcons: template not found: ") + name);
        return nullptr;
    }
    if (!parent)
        if (SceneObject* canvas = SceneObject::FindWithTag("Canvas")) parent = &canvas->transform();
    SceneObject& list = engine::Instantiate(t, parent);
    list.transform().setLocalScale({1, 1, 1});
    // The list stays off to the side after filling; moving it into view is left to the caller.
    list.transform().setLocalPosition({-2000, 0, 0});
    list.setName(config.iconListName);
    DyIcons* icons = list.GetComponent<DyIcons>();
    if (!icons) icons = &list.AddComponent<DyIcons>();
    // LoadIcons reads only this member, so it has to be set before the call.
    icons->config = config;
    icons->LoadIcons();
    return icons;
}

void DyIcons::LoadIcons() {
    Transform& list = transform();
    // Collected first and destroyed after the loop, because removing a child at once would shift
    // the later ones onto wrong numbers.
    std::vector<SceneObject*> drop;
    for (int i = 0; i < list.childCount(); ++i) {
        Transform* icon = list.GetChild(i);
        // With atlas "food" and prefix "item_", the third child looks for "food/item_3".
        std::string key = config.atlasName + "/" + config.spriteNamePrefix + std::to_string(i + 1);
        auto it = config.cachedSprites.find(key);
        if (it == config.cachedSprites.end() || !it->second) {
            drop.push_back(&icon->gameObject());
            continue;
        }
        Transform* shown = icon->Find(config.displayIconName);
        auto* img = shown ? shown->gameObject().GetComponent<engine::UIImage>() : nullptr;
        // An icon that has a picture but no image to show it is kept and still counts towards the
        // length.
        if (!img) continue;
        img->setSprite(it->second);
        img->SetNativeSize();
    }
    for (SceneObject* o : drop) engine::DestroyImmediate(o);

    auto* rt = dynamic_cast<engine::RectTransform*>(&list);
    if (!rt) return;
    int count = list.childCount();
    if (count == 0) {
        // Nothing to size from: the list keeps its size.
        engine::Log::Info("DyIcons: no icon left in " + gameObject().name());
        return;
    }
    auto* first = dynamic_cast<engine::RectTransform*>(list.GetChild(0));
    auto* group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    if (!first || !group) return;
    // The first icon's size stands for all. Three icons 100 high with spacing 10 and vertical
    // padding 20 give (10 + 100) * 3 + 20 = 350.
    engine::Vec2 iconSize = first->rect().size();
    engine::RectOffset pad = group->padding();
    auto n = static_cast<float>(count);
    if (config.dir == Direction::Vertical)
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                      (group->spacing() + iconSize.y) * n + static_cast<float>(pad.vertical()));
    else
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                      (group->spacing() + iconSize.x) * n + static_cast<float>(pad.horizontal()));
}
