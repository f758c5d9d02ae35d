// Base of the views that run a level's play: pre-loads the view's own pictures into
// tables of its own, announces the end through OnPreloaded / isPreloaded, frees them
// with the view, and offers picture loaders and a one-shot delayed call.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "src/ui/asset_preloader.h"
#include "src/ui/preload_asset.h"

namespace engine {
class SpriteRenderer;
}

class BaseView : public engine::Component {
public:
    SpriteTable loadedSprite;
    TextureTable loadedTexture2D;
    std::vector<PreloadAsset> preLoadTextures;  // set in the scene
    // Raised once the pre-load is complete; a subscriber added later is never called.
    engine::Event<> OnPreloaded;

    BaseView() = default;
    // A copy starts with empty tables and no subscribers: pictures belong to one view.
    BaseView(const BaseView& o) : engine::Component(o), preLoadTextures(o.preLoadTextures) {}

    // Loads `preLoadTextures` in parallel (the entries' cache flag is ignored); 0.1 s
    // after the last has finished PreLoadComplete runs (at once when there are none).
    virtual void StartPreLoad();
    bool isPreloaded() const { return m_IsPreLoaded; }

    // Waits `delay` seconds of game time, then calls `callBack` when given. Start it
    // on the view; destroying the view cancels the call.
    static engine::Routine DelayCallBack(float delay, std::function<void()> callBack);

protected:
    virtual void PreLoadComplete();
    void OnDestroy() override;

    // Reads `url` from the app asset folder; the callback gets the texture (clamped,
    // not readable, named `url`) or nothing after an error.
    engine::Routine LoadTexture(std::string url, std::function<void(TexturePtr)> callBack);
    // The same read, shown on `target` as a sprite over the whole texture; the old
    // picture of the target is released. A target gone by then is skipped.
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::SpriteRenderer> target,
                                         std::function<void(TexturePtr)> callBack);

    AssetPreloader preloader_;

private:
    bool m_IsPreLoaded = false;
};
