/*
 * Loads a view's pictures into the view's own tables and reports when they are in, through a flag
 * and an event. The delay and picture routines below are separate helpers that subclasses or
 * owners can start as coroutines.
 */
#include "src/ui/base_view.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "src/ui/picture_replace.h"

void BaseView::StartPreLoad() {
    // The empty second pair sends every entry to the view's own tables, which OnDestroy frees.
    preloader_.Start(*this, preLoadTextures, {&loadedSprite, &loadedTexture2D}, {}, [this] { PreLoadComplete(); });
}

void BaseView::PreLoadComplete() {
    // Set before the event, so listeners already find the view marked as loaded.
    m_IsPreLoaded = true;
    OnPreloaded.Invoke();
}

void BaseView::OnDestroy() { AssetPreloader::Free({&loadedSprite, &loadedTexture2D}, false); }

engine::Routine BaseView::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await engine::WaitSeconds(delay);
    if (callBack) callBack();
}

engine::Routine BaseView::LoadTexture(std::string url, std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    if (callBack) callBack(*tex);
}

engine::Routine BaseView::LoadSpriteAndReplace(std::string url, engine::Ref<engine::SpriteRenderer> target,
                                               std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    // Looked up only after the read, since the target may have gone meanwhile; the callback runs
    // either way.
    if (auto* sr = target.get()) {
        PictureReplace::ReleaseSprite(sr->sprite);
        sr->sprite = PictureReplace::WholeSprite(*tex);
    }
    if (callBack) callBack(*tex);
}
