#include "src/ui/base_view.h"

#include "engine/core/log.h"

void BaseView::StartPreLoad() {
    preloader_.Start(*this, preLoadTextures, {&loadedSprite, &loadedTexture2D}, {}, [this] { PreLoadComplete(); });
}

void BaseView::PreLoadComplete() {
    m_IsPreLoaded = true;
    OnPreloaded.Invoke();
}

void BaseView::OnDestroy() { AssetPreloader::Free({&loadedSprite, &loadedTexture2D}, false); }

engine::Routine BaseView::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await engine::WaitSeconds(delay);
    if (callBack) callBack();
}

engine::Routine BaseView::LoadTexture(std::string url, std::function<void(TexturePtr)> callBack) {
    PictureSource& src = PictureSource::Current();
    std::shared_ptr<PendingFile> req = src.ReadFile(url);
    co_await *req;
    TexturePtr tex;
    if (!req->error.empty()) engine::Log::Warning(req->error);
    else tex = src.MakeTexture(req->bytes, url, false, PreloadAsset::Wrap::Clamp);
    if (callBack) callBack(tex);
}
