// Atlas XML of sprite sheets: the renderer's sheet reader and the core loader's.
#include <map>

#include "engine/render/render_resources.h"
#include "engine/render/texture.h"
#include "fuzz_target.h"
#include "src/core/res_manager.h"

FUZZ_TARGET(atlas) {
    fuzz::QuietLog quiet;
    static const auto texture = engine::Texture2D::Create(64, 32, "fuzz");
    const std::string xml = fuzz::Text(data, size);
    for (const auto& s : engine::SpriteSheet::Parse(xml, texture, "fuzz")) {
        const engine::Rect r = s->rect();
        if (!(r.x >= 0 && r.y >= 0 && r.xMax() <= 64 && r.yMax() <= 32)) __builtin_trap();  // clamped to the texture
    }
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::string error;
    ResManager::ParseAtlas(xml, texture, sprites, &error);
}
