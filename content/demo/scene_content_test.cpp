// "ContentTest": a board of generated art (items, icons, pops, the cake and the book of
// the app asset folder) under an orthographic camera, with a chime on start. It shows
// at a glance that the asset pipeline works and how the pictures look together.
#include <string>
#include <vector>

#include "content/content_pictures.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {

void Picture(const std::shared_ptr<engine::Sprite>& sprite, const std::string& name, engine::Vec3 at, float scale,
             engine::Transform* parent, int order = 0) {
    auto& obj = engine::SceneObject::Create(name, parent);
    obj.transform().setLocalPosition(at);
    obj.transform().setLocalScale({scale, scale, 1});
    auto& r = obj.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.setSortingOrder(order);
}

void Build() {
    auto& cam = engine::SceneObject::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.99f, 0.93f, 0.96f, 1};

    auto& board = engine::SceneObject::Create("Board");
    Picture(content::AssetFolderSprite("story/page_1.png"), "Page", {0, 3.9f, 0}, 0.75f, &board.transform(), -10);
    // A row of each family: Level 1 items, Level 2 decorations, pops and liquids, the asset folder.
    const std::vector<std::vector<std::string>> rows = {
        {"level1/fruit/1/fruit_1", "level1/fruit/1/fruit_2", "level1/fruit/1/fruit_4", "level1/fruit/1/fruit_10", "level1/fruit/1/fruit_11"},
        {"level1/candy/1/other_1", "level1/candy/1/other_2", "level2/bowknot/1/bow_2", "level2/ear/1/ear_2", "level2/horn/1/horn_1"},
        {"level1/solid/icepop_1_1", "level1/coating/1/coating_2_2", "level1/solid/icepop_3_7", "level3/liquid/mix_1_1", "level1/sticks/1/stick_3"},
        {"level1/sprinkles/2/icon_sprinkle_3", "level1/coating/2/icon_coating_1_1", "level2/eye/2/icon_eye_1", "level3/sticks/2/icon_stick_1", "UI/hand"},
    };
    const float rowY[] = {1.5f, 0.1f, -1.4f, -2.9f}, rowScale[] = {0.7f, 0.7f, 0.42f, 0.8f};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            Picture(content::PackagedSprite(rows[r][c]), rows[r][c], {-3.f + 1.5f * c, rowY[r], 0}, rowScale[r], &board.transform());
    Picture(content::AssetFolderSprite("cake.png"), "cake.png", {-2.4f, -4.6f, 0}, 0.55f, &board.transform());
    Picture(content::AssetFolderSprite("delete.png"), "delete.png", {-0.4f, -4.6f, 0}, 0.7f, &board.transform());
    Picture(content::AssetFolderSprite("comm/openBook.png"), "openBook.png", {2.1f, -4.6f, 0}, 0.36f, &board.transform());

    auto& sound = cam.AddComponent<engine::AudioSource>();
    sound.clip = engine::Resources::Load<engine::AudioClip>("UI/shiny");
}

const engine::SceneRegistrar kContentTest("ContentTest", Build);

}  // namespace
