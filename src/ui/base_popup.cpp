/*
 * Runs a popup's life as two chains of coroutines. Start leads through OpenRoutine and
 * StartPreLoad to ShowRoutine, which the preloader's completion launches; Close leads through
 * CloseRoutine to the destruction of the object. The virtual hooks OnStart, OnShow and OnClose are
 * called from these chains at fixed points. The flags paused_ and closing_ keep the pause and
 * resume events paired and the closing single. The picture loaders at the end are independent of
 * both chains.
 */
#include "src/ui/base_popup.h"

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/messenger.h"
#include "src/ui/director.h"
#include "src/ui/picture_replace.h"
#include "src/ui/ui_services.h"
#include "src/ui/popup_layer.h"

using engine::Ease;

namespace {

// Added to the 0.4 s mask fade, this gives 0.5 s before the pre-load for TopToCenter and 0.8 s for
// the other types.
float OpenWait(BasePopUp::AnimType t) { return t == BasePopUp::AnimType::TopToCenter ? 0.1f : 0.4f; }

engine::Tween AnchoredY(engine::RectTransform& rt, float to, float seconds) {
    // The tween holds a Ref instead of a pointer, so steps that run after the rect is gone do
    // nothing. The position is read afresh at each step, which keeps changes made to x meanwhile.
    engine::Ref<engine::RectTransform> r(&rt);
    return engine::Tweens::To<float>(
               [r] { return r ? r->anchoredPosition().y : 0.f; },
               [r](float y) {
                   if (!r) return;
                   engine::Vec2 p = r->anchoredPosition();
                   r->setAnchoredPosition({p.x, y});
               },
               to, seconds)
        .SetTarget(rt);
}

}  // namespace

engine::Tween FadeAlpha(engine::Graphic& g, float to, float seconds) {
    engine::Ref<engine::Graphic> r(&g);
    return engine::Tweens::To<float>([r] { return r ? r->color().a : 0.f; },
                                     [r](float a) {
                                         if (!r) return;
                                         // Reads the current colour at each step, so a change to
                                         // red, green or blue during the fade survives.
                                         engine::Color c = r->color();
                                         c.a = a;
                                         r->setColor(c);
                                     },
                                     to, seconds)
        .SetTarget(g);
}

// Copies the settings but not the run state: the picture tables, preloader, flags and block layer
// start fresh. With shared table entries, two popups would both free the same pictures in
// OnDestroy. A new template field has to be added to this list by hand.
BasePopUp::BasePopUp(const BasePopUp& o)
    : engine::Component(o),
      checkViewLoaded(o.checkViewLoaded),
      preLoadTextures(o.preLoadTextures),
      mask(o.mask),
      container(o.container),
      animType(o.animType),
      animDisables(o.animDisables),
      onStartEvent(o.onStartEvent),
      onShowEvent(o.onShowEvent),
      onCloseEvent(o.onCloseEvent),
      scaleCenter(o.scaleCenter),
      m_ContainerPos(o.m_ContainerPos) {}

engine::SceneObject* BasePopUp::Instantiate(const std::string& name, engine::SceneObject* scaleCenter) {
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("Canvas");
    if (!canvas) {
        engine::Log::Error("BasePopUp.Show: no object tagged \"Canvas\" in the scene; popup \"" + name +
                           "\" not opened");
        return nullptr;
    }
    engine::TemplatePtr t = engine::Templates::Find(name);
    if (!t) {
        engine::Log::Error("BasePopUp.Show: popup template \"" + name + "\" not found");
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(t, &canvas->transform(), false);
    obj.transform().setLocalScale({1, 1, 1});
    obj.transform().setLocalPosition({0, 0, 0});
    // ShowRoutine and CloseRoutine read this later; left null, the popup grows and shrinks in
    // place.
    if (BasePopUp* p = obj.GetComponent<BasePopUp>()) p->scaleCenter = scaleCenter;
    PopupLayer::DrawAboveScene(obj);
    return &obj;
}

void BasePopUp::Start() {
    // Leaving here keeps paused_ false, so OnClose sends no resume for a pause that was never
    // announced.
    if (closing_) return;  // closed before it ever opened: nothing to announce
    StartCoroutine(OpenRoutine());
}

engine::Routine BasePopUp::OpenRoutine() {
    Messenger::DispatchEvent(Director::EVENT_PAUSE);
    paused_ = true;
    // Saves the resting world position before the container is moved; ShowRoutine travels back to
    // it from scaleCenter.
    if (auto* c = container.get()) m_ContainerPos = c->position();
    SetHits(false);
    if (auto* m = mask.get()) m->setColor({0, 0, 0, 0});
    // Puts the container in its hidden pose: Scale at size zero, TopToCenter raised to kTopY with
    // x kept. Anim is left as the template has it.
    if (auto* c = container.get()) {
        if (animType == AnimType::Scale) c->setLocalScale({0, 0, 0});
        else if (animType == AnimType::TopToCenter) c->setAnchoredPosition({c->anchoredPosition().x, kTopY});
    }
    co_await FadeMask(0.5f, 0.4f);
    co_await engine::WaitSeconds(OpenWait(animType));
    while (checkViewLoaded && !checkViewLoaded->isPreloaded()) co_await engine::WaitEndOfFrame();
    StartPreLoad();
}

void BasePopUp::StartPreLoad() {
    // The completion is a plain function and cannot wait, so it launches ShowRoutine as a
    // coroutine of its own.
    preloader_.Start(*this, preLoadTextures, {&loadedSprite, &loadedTexture2D}, {},
                     [this] { StartCoroutine(ShowRoutine()); });
}

engine::Routine BasePopUp::ShowRoutine() {
    OnStart();
    co_await engine::WaitSeconds(0.05f);
    UiServices::PlaySound("UI/pop_up_open", 1.f, 0.f);
    if (auto* c = container.get()) {
        if (animType == AnimType::Scale) {
            if (auto* center = scaleCenter.get()) {
                c->setPosition(center->transform().position());
                // Not awaited: it runs beside the growth below for the same 0.8 s, so waiting for
                // the growth covers both.
                engine::Tweens::Move(*c, m_ContainerPos, 0.8f).SetEase(Ease::OutQuart);
            }
            engine::Tween grow = engine::Tweens::Scale(*c, 1.f, 0.8f);
            grow.SetEase(Ease::OutQuart);
            co_await grow;
        } else if (animType == AnimType::TopToCenter) {
            // Slides from the 1200 set in OpenRoutine down to anchored y 0, whatever y the
            // template had.
            engine::Tween slide = AnchoredY(*c, 0.f, 0.6f);
            slide.SetEase(Ease::OutQuad);
            co_await slide;
        }
    }
    // An Anim popup, or one without a container, gets here right after the sound, with no
    // animation to wait for.
    SetHits(true);
    shown_ = true;
    OnShow();
}

void BasePopUp::Close() {
    // A second call (a double tap) would block input twice and announce a second resume.
    if (closing_) return;
    // Set before the coroutine starts, so that Start and any further Close see it at once.
    closing_ = true;
    StartCoroutine(CloseRoutine());
}

engine::Routine BasePopUp::CloseRoutine() {
    // Kept in a member so that the end of this routine can remove this very layer.
    closeBlock_ = BlockLayer::Show("BlockLayer2");
    co_await engine::WaitSeconds(0.5f);
    UiServices::PlaySound("UI/pop_up_close", 1.f, 0.f);
    if (auto* c = container.get()) {
        // Only TopToCenter slides back out; Anim takes the other branch and shrinks just like
        // Scale.
        if (animType == AnimType::TopToCenter) {
            engine::Tween slide = AnchoredY(*c, kTopY, 0.6f);
            co_await slide;
        } else {
            if (auto* center = scaleCenter.get())
                engine::Tweens::Move(*c, center->transform().position(), 0.6f).SetEase(Ease::OutQuart);
            engine::Tween shrink = engine::Tweens::Scale(*c, 0.f, 0.6f);
            shrink.SetEase(Ease::OutQuart);
            co_await shrink;
        }
    } else {
        // Stands in for the 0.6 s animation, so the closing lasts equally long without a
        // container.
        co_await engine::WaitSeconds(0.6f);
    }
    co_await FadeMask(0.f, 0.35f);
    // The layer this popup showed, not whichever is newest.
    BlockLayer::Remove(closeBlock_, 0);
    // Runs before the destruction, so handlers of the close event can still use the popup.
    OnClose();
    engine::Destroy(gameObject());
}

void BasePopUp::OnStart() { onStartEvent.Invoke(); }

void BasePopUp::OnShow() { onShowEvent.Invoke(); }

void BasePopUp::OnClose() {
    onCloseEvent.Invoke();
    if (paused_) {
        // Cleared before the dispatch, so a listener that leads back here cannot cause a second
        // resume.
        paused_ = false;
        Messenger::DispatchEvent(Director::EVENT_RESUME);
    }
}

void BasePopUp::OnDestroy() {
    // Packaged pictures are shared with every other user of their path: only what this
    // popup made itself is destroyed.
    AssetPreloader::Free({&loadedSprite, &loadedTexture2D}, false);
}

engine::Routine BasePopUp::FadeMask(float to, float seconds) {
    engine::Graphic* m = mask.get();
    if (!m) {
        // Waits as long as the fade would take, so the timing does not depend on having a mask.
        co_await engine::WaitSeconds(seconds);
        co_return;
    }
    engine::Tween fade = FadeAlpha(*m, to, seconds);
    co_await fade;
}

void BasePopUp::SetHits(bool on) {
    // Targets that are gone are skipped. Switching on does not restore earlier values: a listed
    // graphic that ignored hits in the template accepts them after the opening.
    for (auto& g : animDisables)
        if (auto* p = g.get()) p->setRaycastTarget(on);
}

engine::Routine BasePopUp::LoadSpriteAndReplace(std::string url, engine::Ref<engine::SpriteRenderer> target,
                                                std::function<void(TexturePtr)> callBack) {
    // A shared holder that ReadTexture fills while this routine is suspended; it is read only
    // after the wait.
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    // The target is looked up after the wait, because it may have been destroyed during the read.
    // The old sprite is released before its replacement is stored.
    if (auto* sr = target.get()) {
        PictureReplace::ReleaseSprite(sr->sprite);
        sr->sprite = PictureReplace::WholeSprite(*tex);
    }
    if (callBack) callBack(*tex);
}

engine::Routine BasePopUp::LoadSpriteAndReplace(std::string url, engine::Ref<engine::UIImage> target,
                                                std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    if (auto* img = target.get()) {
        PictureReplace::ReleaseSprite(img->sprite());
        img->setSprite(PictureReplace::WholeSprite(*tex));
        // Without a texture the image keeps its present size.
        if (*tex) img->SetNativeSize();
    }
    if (callBack) callBack(*tex);
}

engine::Routine BasePopUp::LoadSpriteAndReplace(std::string url, engine::Ref<engine::RawImage> target,
                                                std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    // A target that went away during the read is skipped; the texture still reaches
    // the callback.
    if (auto* raw = target.get()) {
        // A raw image can hold another kind of texture; the cast then yields null instead of a
        // Texture2D.
        PictureReplace::ReleaseTexture(std::dynamic_pointer_cast<engine::Texture2D>(raw->texture()));
        raw->setTexture(*tex);
    }
    if (callBack) callBack(*tex);
}

engine::Routine BasePopUp::LoadTexture(std::string url, std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    if (callBack) callBack(*tex);
}

// Being static, it can reach a popup only through what the callback captures.
engine::Routine BasePopUp::DelayCallFunc(float delay, std::function<void()> callBack) {
    co_await engine::WaitSeconds(delay);
    if (callBack) callBack();
}
