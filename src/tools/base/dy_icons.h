// DyIcons: a scrolling list of item icons made from the "DyIconsV" or "DyIconsH"
// template and filled from a page's sprite cache. The icon children are matched by
// position: the i-th child (from 1) shows the picture under atlasName/spriteNamePrefix
// + i; icons without a picture are removed and the list is sized to the rest.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "src/ui/picture_source.h"

class DyIcons : public engine::Component {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    struct DyIconsConfig {
        std::string iconListName;
        SpriteTable cachedSprites;
        std::string atlasName;
        std::string spriteNamePrefix;
        Direction dir = Direction::Vertical;
        std::string displayIconName = "Icon";
    };

    DyIconsConfig config;

    // Makes a list under `parent` (the object tagged "Canvas" when null), out of view
    // at (-2000, 0, 0), and fills it. Null (logged) when the template is missing.
    static DyIcons* CreateIcons(const DyIconsConfig& config, engine::Transform* parent);
    void LoadIcons();
};
