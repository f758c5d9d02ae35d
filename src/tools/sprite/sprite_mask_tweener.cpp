/*
 * Tweens the maskSize of a mask and leaves the drawing to the mask itself, whose LateUpdate passes
 * the new rectangle to its materials. A SpriteMask with updateAlways off therefore shows the
 * motion only when something calls UpdateClip.
 */
#include "src/tools/sprite/sprite_mask_tweener.h"

#include "engine/tween/tween.h"

namespace sprite_mask_detail {

template <class Mask>
void MaskTweener<Mask>::play(float time, engine::Ease e) {
    if (!mask) mask = GetComponent<Mask>();
    Mask* m = mask.get();
    if (!m) return;
    // The closures hold a Ref, not the raw pointer, so a step that runs after the mask is
    // destroyed writes nothing.
    engine::Ref<Mask> ref(m);
    auto get = [ref]() -> engine::Vec4 {
        Mask* mk = ref.get();
        if (!mk) return {};
        const engine::Rect& r = mk->maskSize;
        return {r.x, r.y, r.width, r.height};
    };
    auto set = [ref](engine::Vec4 v) {
        if (Mask* mk = ref.get()) mk->maskSize = engine::Rect(v.x, v.y, v.z, v.w);
    };
    const engine::Rect& t = targetRect;
    engine::Tweens::To<engine::Vec4>(get, set, engine::Vec4{t.x, t.y, t.width, t.height}, time)
        .SetTarget(*m)
        .SetDelay(tweenDelay)
        .SetEase(e)
        .SetOwner(*this)
        .OnComplete([this] { OnComplete.Invoke(); });
}

// The body of play is visible only in this source file, so a mask type without an instantiation
// here would fail to link.
template class MaskTweener<SpriteMask>;
template class MaskTweener<SpriteTextureRectMask>;

}  // namespace sprite_mask_detail
