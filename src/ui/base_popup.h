// Base of every popup. Opening: announces the pause on the messenger, darkens the
// screen behind the popup with its mask, waits (when told to) for a view to pre-load,
// pre-loads the popup's own pictures, then plays the open sound and the opening
// animation. Closing: blocks input, plays the close sound and the closing animation,
// clears the mask, announces the resume and destroys the popup.
//
// Timeline of a Scale popup with nothing to pre-load: pause at once; mask half dark at
// 0.4 s; OnStart at 0.8 s; sound at 0.85 s; grown and OnShow at 1.65 s. Closing: sound
// 0.5 s after Close(), shrunk at 1.1 s, mask clear at 1.45 s, then resume and destruction.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "src/ui/asset_preloader.h"
#include "src/ui/base_view.h"
#include "src/ui/block_layer.h"
#include "src/ui/preload_asset.h"

namespace engine {
class Graphic;
class UIImage;
class RawImage;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace engine {
class Tween;
}
// A tween of a graphic's alpha (its colour kept).
engine::Tween FadeAlpha(engine::Graphic& graphic, float to, float seconds);

class BasePopUp : public engine::Component {
public:
    enum class AnimType { TopToCenter = 0, Scale = 1, Anim = 2 };
    static constexpr float kTopY = 1200.f;

    SpriteTable loadedSprite;
    TextureTable loadedTexture2D;
    // Set in the template.
    engine::Ref<BaseView> checkViewLoaded;  // the opening waits until this view has pre-loaded
    std::vector<PreloadAsset> preLoadTextures;
    engine::Ref<engine::Graphic> mask;
    engine::Ref<engine::RectTransform> container;
    AnimType animType = AnimType::Scale;
    std::vector<engine::Ref<engine::Graphic>> animDisables;  // no pointer hits while animating in
    engine::SceneEvent<> onStartEvent;
    engine::SceneEvent<> onShowEvent;
    engine::SceneEvent<> onCloseEvent;
    // Set by Show: the point a Scale popup grows out of and shrinks back into.
    engine::Ref<engine::SceneObject> scaleCenter;
    engine::Vec3 m_ContainerPos;

    BasePopUp() = default;
    BasePopUp(const BasePopUp& o);

    // Instantiates the popup template `name` under the object tagged "Canvas" (local
    // scale 1, position 0) and returns its T. Null, with a log line, when there is no
    // such canvas, no such template, or no T in it.
    template <class T>
    static T* Show(const std::string& name, engine::SceneObject* scaleCenter = nullptr) {
        engine::SceneObject* obj = Instantiate(name, scaleCenter);
        if (!obj) return nullptr;
        T* t = obj->GetComponent<T>();
        if (!t) engine::Log::Error("BasePopUp.Show: template \"" + name + "\" has no component of the asked type");
        return t;
    }

    // Starts the closing. Only the first call counts.
    virtual void Close();

    bool isClosing() const { return closing_; }
    bool isShown() const { return shown_; }

protected:
    void Start() override;
    void OnDestroy() override;

    // The opening routine: subclasses prepare their fields and then co_await the base.
    virtual engine::Routine OpenRoutine();
    virtual void StartPreLoad();
    // After the pre-load, before the open sound and animation. Overrides call the base first.
    virtual void OnStart();
    // The opening animation has ended and pointer hits are back on.
    virtual void OnShow();
    // Right before destruction: onCloseEvent, then the resume event.
    virtual void OnClose();

    // Picture loaders: read `url` from the app asset folder and show it on the target
    // (a target gone by then is skipped); the callback gets the texture or nothing.
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::SpriteRenderer> target,
                                         std::function<void(TexturePtr)> callBack);
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::UIImage> target,
                                         std::function<void(TexturePtr)> callBack);
    engine::Routine LoadSpriteAndReplace(std::string url, engine::Ref<engine::RawImage> target,
                                         std::function<void(TexturePtr)> callBack);
    engine::Routine LoadTexture(std::string url, std::function<void(TexturePtr)> callBack);
    static engine::Routine DelayCallFunc(float delay, std::function<void()> callBack);

private:
    static engine::SceneObject* Instantiate(const std::string& name, engine::SceneObject* scaleCenter);
    engine::Routine ShowRoutine();
    engine::Routine CloseRoutine();
    engine::Routine FadeMask(float to, float seconds);
    void SetHits(bool on);

    AssetPreloader preloader_;
    bool paused_ = false;   // the pause was announced (so the resume is owed)
    bool closing_ = false;
    bool shown_ = false;
    engine::Ref<BlockLayer> closeBlock_;
};
