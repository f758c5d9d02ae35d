/*
 * Fills a list of armatures and then turns each usable one into an image loaded by path.
 * StartSearch must run before StartSet, because the two share only the armatures list and StartSet
 * returns at once when it is empty. The list holds weak references, so StartSet checks each entry
 * again before touching it.
 */
#include "src/core/image_load_setting.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "src/core/dynamic_asset.h"
#include "src/core/native2d_layer_scaler.h"

void ImageLoadSetting::Start() { gameObject().setName("[ImageLoadSetting]"); }

void ImageLoadSetting::StartSearch() {
    searchArmature = false;
    armatures.clear();
    // Only the first root object that has a layer counts, and of its layers only the front one;
    // without a layer the list stays empty.
    for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        auto layers = root->GetComponentsInChildren<Native2DLayerScaler>(false);
        if (layers.empty()) continue;
        for (auto* a : layers.front()->GetComponentsInChildren<engine::ArmatureAnimation>(false)) armatures.push_back(a);
        return;
    }
}

void ImageLoadSetting::StartSet() {
    if (armatures.empty()) return;
    startSet = false;
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    for (auto& ref : armatures) {
        engine::ArmatureAnimation* armature = ref.get();
        if (!armature) continue;
        // A set, so two slots sharing one material count as one and the armature is kept.
        std::set<engine::Material*> materials;
        for (auto& m : armature->sharedMaterials())
            if (m) materials.insert(m.get());
        if (materials.size() > 1) {
            engine::Log::Info("动画: " + armature->gameObject().name() + " 的material大于2，跳过，请重新导出动画！");
            continue;
        }
        std::shared_ptr<engine::Material> material = armature->sharedMaterial();
        auto texture = material ? material->mainTexture() : nullptr;
        if (!texture) {
            engine::Log::Warning("ImageLoadSetting: " + armature->gameObject().name() + " has no material texture, skipped");
            continue;
        }
        engine::SceneObject& obj = armature->gameObject();
        // Removed at once, not deferred, so that a repeated run does not leave the old component
        // beside the new one.
        if (auto* old = obj.GetComponent<DynamicAsset>()) engine::DestroyImmediate(old);
        auto& d = obj.AddComponent<DynamicAsset>();
        d.replaceMatTexture = true;
        d.material = material;
        d.autoLoad = autoLoad;
        std::string name = texture->name();
        // In scene "Main", texture "hero" gives "Resources/Main/hero.png"; a name already
        // containing ".png" is kept.
        if (name.find(".png") == std::string::npos) name += ".png";
        d.setUrl("Resources/" + scene + "/" + name);
    }
}
