// Templates of the paint tools: the foam blob the foam tools lay on their grid.
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "content/content_pictures.h"

namespace {

engine::SceneObject& FoamBlob(engine::Transform* parent) {
    auto& obj = engine::SceneObject::Create("foam blob", parent);
    obj.transform().setLocalScale({0.8f, 0.8f, 1});
    auto& r = obj.AddComponent<engine::SpriteRenderer>();
    r.sprite = content::PackagedSprite("paint/foam");
    r.setSortingOrder(20);
    return obj;
}

const engine::TemplateRegistrar kFoamBlob("paint/foam blob", &FoamBlob);

}  // namespace
