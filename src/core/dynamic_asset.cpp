/*
 * Fetches a sprite or texture through ResManager and puts it on a UI image, sprite renderer or
 * material. LoadSprite takes a stored asset at once or requests one; either way Arrived keeps it,
 * shows it and raises onInited. ShowSprite works only from the kept asset, so changing the frame
 * name needs no new load.
 */
#include "src/core/dynamic_asset.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace {

// A function-local static is built on first use, so it exists whenever the reset hook or
// transparentSprite asks for it.
std::shared_ptr<engine::Sprite>& Transparent() {
    static std::shared_ptr<engine::Sprite> s;
    return s;
}

const bool kReset = (engine::Engine::OnReset([] { Transparent().reset(); }), true);

}  // namespace

const std::shared_ptr<engine::Sprite>& DynamicAsset::transparentSprite() {
    auto& s = Transparent();
    // The pointer can outlast the engine object behind it, so liveness is tested and the sprite
    // rebuilt when needed.
    if (!engine::IsAlive(s)) {
        auto tex = engine::Texture2D::Create(2, 2, "transparent");
        tex->Fill({255, 255, 255, 0});
        tex->Apply();
        s = engine::Sprite::Create(tex, engine::Rect(0, 0, 2, 2), {0.f, 0.f}, 100.f, "transparent");
    }
    return s;
}

ResManager::AssetPtr DynamicAsset::CreateAsset(const std::string& url) {
    // The search starts at index 1, so "a.xml" is a sprite set but a bare ".xml" is not.
    const bool sheet = url.size() > 1 && url.find(".xml", 1) != std::string::npos;
    auto a = std::make_shared<ResManager::Asset>(url, sheet ? ResManager::AssetType::Sprites : ResManager::AssetType::Sprite,
                                                 ResManager::AssetPath::StreamingAssets, false);
    a->meshType = ResManager::SpriteMeshType::FullRect;
    a->warpMode = engine::TextureWrapMode::Clamp;
    a->textureReadonly = true;
    return a;
}

void DynamicAsset::Awake() {
    m_Image = GetComponent<engine::UIImage>();
    if (m_Image && !m_Image->sprite()) m_Image->setSprite(transparentSprite());
}

void DynamicAsset::Start() {
    if (autoLoad) LoadSprite();
}

void DynamicAsset::setUrl(const std::string& value) {
    if (value == _url) return;
    _url = value;
    if (_url.empty())
        RemoveSprite(false);
    else
        LoadSprite();
}

// Before an asset has arrived this only stores the name; Arrived later shows the matching frame.
void DynamicAsset::setFrameName(const std::string& value) {
    if (value == _frameName) return;
    _frameName = value;
    if (_frameName.empty())
        RemoveSprite(false);
    else
        ShowSprite();
}

void DynamicAsset::Arrived(const ResManager::AssetPtr& asset) {
    _asset = asset;
    // Marked before showing, and only when there is an asset; onInited is raised even if none
    // came.
    if (cacheAsset && _asset) _asset->cached = true;
    ShowSprite();
    onInited.Invoke();
}

void DynamicAsset::LoadSprite() {
    if (_url.empty()) {
        RemoveSprite(false);
        return;
    }
    ResManager& m = ResManager::Instance();
    if (auto stored = m.GetAsset(_url, ResManager::AssetPath::StreamingAssets)) {
        Arrived(stored);
        return;
    }
    auto a = CreateAsset(_url);
    // Replaces the default from CreateAsset with this component's own setting.
    a->textureReadonly = textureReadonly;
    // The load may finish after this component is gone, so the callback holds a Ref and tests it.
    engine::Ref<DynamicAsset> self = this;
    m.LoadAsset(a, [self](const ResManager::AssetPtr& got) {
        if (self) self->Arrived(got);
    });
}

void DynamicAsset::ShowOnTarget(const std::shared_ptr<engine::Sprite>& sprite) {
    if (m_Image) {
        m_Image->setSprite(sprite);
    } else if (auto* r = GetComponent<engine::SpriteRenderer>()) {
        r->sprite = sprite;
    }
}

void DynamicAsset::ShowSprite() {
    if (!_asset) return;
    // In material mode the sprite targets are left untouched, even when no material is set.
    if (replaceMatTexture) {
        if (material && _asset->texture) material->SetTexture(nameId, _asset->texture);
        return;
    }
    // An unknown frame name falls back to the asset's single sprite.
    std::shared_ptr<engine::Sprite> pick = _asset->sprite;
    if (!_asset->sprites.empty() && !_frameName.empty()) {
        auto it = _asset->sprites.find(_frameName);
        if (it != _asset->sprites.end()) pick = it->second;
    }
    ShowOnTarget(pick);
}

void DynamicAsset::RemoveSprite(bool dispose) {
    if (replaceMatTexture) {
        if (material && restoreOnDisable) material->SetTexture(nameId, prevTex);
    } else if (m_Image) {
        m_Image->setSprite(transparentSprite());
    } else if (auto* r = GetComponent<engine::SpriteRenderer>()) {
        r->sprite.reset();
    }
    // IsInited is asked first so that teardown does not call Instance on a manager that is not
    // there.
    if (dispose && _asset && ResManager::IsInited()) {
        ResManager::Instance().DisposeAsset(_asset);
        _asset.reset();
    }
}

void DynamicAsset::OnDisable() {
    if (replaceMatTexture && restoreOnDisable && material) material->SetTexture(nameId, prevTex);
}

void DynamicAsset::OnDestroy() {
    // cacheAsset wins over autoDisposeAsset: a cached asset is not disposed of here.
    if (!cacheAsset && autoDisposeAsset) RemoveSprite(true);
}

void DynamicAsset::Init(const std::vector<engine::Ref<DynamicAsset>>& dynamicAssets, std::function<void()> onInited,
                        std::function<void(float)> onProgress) {
    std::vector<ResManager::AssetPtr> group;
    // Components that share a url add one record to the group.
    std::set<std::string> seen;
    for (auto& d : dynamicAssets)
        if (d && seen.insert(d->url()).second) group.push_back(CreateAsset(d->url()));
    // The callbacks can run after this call returns, so they keep a copy of the list, not the
    // caller's reference.
    auto components = dynamicAssets;
    ResManager::Instance().LoadGroup(
        group,
        [components, onInited](const std::vector<ResManager::AssetPtr>&) {
            for (auto& d : components)
                if (d) d->LoadSprite();
            if (onInited) onInited();
        },
        [onProgress](const std::vector<ResManager::AssetPtr>&, float p) {
            if (onProgress) onProgress(p);
        });
}
