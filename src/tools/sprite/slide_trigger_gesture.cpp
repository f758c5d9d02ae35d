/*
 * Joins a hover listener to one target collider and plays the closing animation when the two meet.
 * Start registers the target and subscribes HoverEnter, which pauses the drag and chains a move,
 * the fades and the final event.
 */
#include "src/tools/sprite/slide_trigger_gesture.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "src/tools/drag/sprite_drag.h"

void SlideTriggerGesture::Start() {
    SpriteDragHoverListener* from = dragFrom.get();
    // With either end unset nothing is subscribed, and assigning it after Start does not make up
    // for that.
    if (!from || !dragTo) {
        engine::Log::Warning("SlideTriggerGesture: dragFrom or dragTo is not set on " + gameObject().name());
        return;
    }
    from->AddSpecifiedTarget(dragTo.get(), nullptr);
    from->callBack.OnHoverEnterEvent.AddListener(this, &SlideTriggerGesture::HoverEnter);
}

void SlideTriggerGesture::SetDragEnable(bool enable) {
    if (SpriteDragHoverListener* from = dragFrom.get())
        if (SpriteDrag* d = from->dragger.get()) d->setTouchEnable(enable);
}

void SlideTriggerGesture::HoverEnter(engine::SceneObject&, engine::SceneObject&) {
    SpriteDragHoverListener* from = dragFrom.get();
    engine::Collider2D* to = dragTo.get();
    if (!from || !to) return;
    if (SpriteDrag* d = from->dragger.get()) d->PauseDragState();
    // Held as Refs and read again in the callback, because a renderer may be gone when the 0.2 s
    // move ends.
    engine::Ref<engine::SpriteRenderer> fromR = from->GetComponent<engine::SpriteRenderer>();
    engine::Ref<engine::SpriteRenderer> toR = to->GetComponent<engine::SpriteRenderer>();
    engine::Tweens::Move(from->transform(), to->transform().position(), 0.2f)
        .SetOwner(*this)
        .OnComplete([this, fromR, toR] {
            if (engine::SpriteRenderer* r = fromR.get()) engine::Tweens::Fade(*r, 0.f, 0.2f);
            if (engine::SpriteRenderer* r = toR.get()) {
                // OnFinished waits for the target's fade, about 0.4 s after the hover. Without a
                // target renderer it follows the move directly.
                engine::Tweens::Fade(*r, 0.f, 0.2f).SetOwner(*this).OnComplete([this] { OnFinished.Invoke(*this); });
            } else {
                OnFinished.Invoke(*this);
            }
        });
}
