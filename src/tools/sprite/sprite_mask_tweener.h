// Tweeners that animate a mask's rectangle toward targetRect (x, y, width and height
// each interpolated), raising OnComplete at the end. SpriteMaskTweener drives a
// SpriteMask, SpriteTextureRectMaskTweener a SpriteTextureRectMask; both take the mask
// on their own object when none is set.
#pragma once
#include "engine/core/core.h"
#include "engine/tween/ease.h"
#include "src/tools/sprite/sprite_mask.h"
#include "src/tools/sprite/sprite_texture_rect_mask.h"

namespace sprite_mask_detail {

template <class Mask>
class MaskTweener : public engine::Component {
public:
    engine::Rect targetRect;
    float tweenTime = 1.f;
    float tweenDelay = 0.f;
    engine::Ref<Mask> mask;
    engine::SceneEvent<> OnComplete;

    void Start() override {
        if (!mask) mask = GetComponent<Mask>();
    }
    void play() { play(tweenTime, engine::Ease::Linear); }
    void play(float time, engine::Ease e);
};

}  // namespace sprite_mask_detail

class SpriteMaskTweener : public sprite_mask_detail::MaskTweener<SpriteMask> {};
class SpriteTextureRectMaskTweener : public sprite_mask_detail::MaskTweener<SpriteTextureRectMask> {};
