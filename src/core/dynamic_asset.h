// DynamicAsset: shows one picture of the app asset folder, loaded through ResManager,
// on its object: as the sprite of its UI image (or, without one, of its sprite
// renderer), a named sprite of an atlas (`frameName`), or as a texture property of a
// material (`replaceMatTexture`).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "src/core/res_manager.h"

class DynamicAsset : public engine::Component {
public:
    bool autoLoad = false;
    bool replaceMatTexture = false;
    std::shared_ptr<engine::Material> material;
    std::string nameId = "_MainTex";
    bool restoreOnDisable = false;
    std::shared_ptr<engine::Texture> prevTex;
    bool textureReadonly = true;
    bool cacheAsset = false;
    bool autoDisposeAsset = false;
    // Raised each time a picture has been shown after a load request.
    engine::SceneEvent<> onInited;
    // The fields behind url() and frameName(), as a scene sets them (without loading).
    std::string _url;
    std::string _frameName;

    // Picture path relative to the app asset folder. Setting a new value loads it (an
    // empty one removes the picture); the current value changes nothing.
    const std::string& url() const { return _url; }
    void setUrl(const std::string& value);
    // Sprite of a sprite set to show; empty removes the picture.
    const std::string& frameName() const { return _frameName; }
    void setFrameName(const std::string& value);
    const ResManager::AssetPtr& asset() const { return _asset; }

    // The shared fully transparent 2 x 2 sprite.
    static const std::shared_ptr<engine::Sprite>& transparentSprite();
    // An asset-folder record for `url`: a sprite set when ".xml" occurs after its first
    // character, else one sprite.
    static ResManager::AssetPtr CreateAsset(const std::string& url);
    // Loads the distinct urls of the components as one group, then shows each.
    static void Init(const std::vector<engine::Ref<DynamicAsset>>& dynamicAssets, std::function<void()> onInited,
                     std::function<void(float)> onProgress);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    virtual void LoadSprite();
    virtual void ShowSprite();
    virtual void RemoveSprite(bool dispose);
    void OnDestroy() override;

private:
    void Arrived(const ResManager::AssetPtr& asset);
    void ShowOnTarget(const std::shared_ptr<engine::Sprite>& sprite);

    ResManager::AssetPtr _asset;
    engine::Ref<engine::UIImage> m_Image;
};
