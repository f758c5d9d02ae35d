/*
 * Derives a resting x and a hidden x from the screen edge and the sprite's width, then tweens the
 * object between them. show() and hide() share two flags and one slide handle, so a repeated call
 * is ignored while an opposite one takes over. Start has to run first, because it computes both
 * positions.
 */
#include "src/ui/effects/appear_in_out_screen.h"

#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/native2d_screen_util.h"

namespace {
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) AudioManager::Instance().PlaySoundEffect(clip, 1.f, 0.f);
}
}  // namespace

void AppearInOutScreen::Start() {
    auto* r = GetComponent<engine::SpriteRenderer>();
    spriteWidth = r ? r->bounds().size().x : 0.f;
    if (appearType == AppearType::Left) {
        float edge = Native2dScreenUtil::GetScreenBottomLeft().x;
        // For a centred sprite 3 wide, a left edge at -5 and no offset, the object rests at -3.5,
        // flush with the edge, and hides at -7, fully outside it. The offset is added on the right
        // side too, where a positive value pushes the object outward.
        desinationX = appearOffsetX + edge + spriteWidth / 2.f;
        hideX = edge - spriteWidth / 1.5f;
    } else {
        float edge = Native2dScreenUtil::GetScreenBottomRight().x;
        desinationX = appearOffsetX + edge - spriteWidth / 2.f;
        hideX = edge + spriteWidth / 1.5f;
    }
    if (autoShow) engine::Tweens::DelayedCall(autoShowDelay, [this] { show(); }).SetOwner(*this);
}

void AppearInOutScreen::show() {
    if (m_isShowing && !m_isHiding) return;
    Play(showSound);
    m_isShowing = true;
    m_isShowEnd = false;
    m_isHiding = false;
    engine::Tweens::KillObject(gameObject());
    m_slide = engine::Tweens::MoveX(transform(), desinationX, showTime).SetEase(appearEase).SetOwner(*this).OnComplete([this] {
        eventCallBack.OnShowEnd.Invoke();
        m_isShowEnd = true;
        if (appearIndicate) indicateAnimation();
    });
    eventCallBack.OnShowBegin.Invoke();
}

void AppearInOutScreen::hide(bool active) {
    disappearActive = active;
    hide();
}

void AppearInOutScreen::hide() {
    if (!m_isShowing || m_isHiding) return;
    Play(disappearSound);
    // A slide-in still running would keep pulling the object back in: it stops here
    // (other tweens, such as the breathing loop, run on).
    if (m_slide.IsActive()) m_slide.Kill();
    // m_isShowing stays true until the slide-out ends, so show() needs this flag to tell a leaving
    // object from a resting one.
    m_isHiding = true;
    m_slide = engine::Tweens::MoveX(transform(), hideX, hideTime).SetEase(disappearEase).SetOwner(*this).OnComplete([this] {
        m_isShowing = false;
        m_isHiding = false;
        eventCallBack.OnHideEnd.Invoke();
        gameObject().SetActive(disappearActive);
    });
    eventCallBack.OnHideBegin.Invoke();
}

void AppearInOutScreen::indicateAnimation() {
    engine::Tweens::KillObject(gameObject());
    engine::Vec3 s = transform().localScale();
    // Loops without end between the present scale and 0.1 more, for example 1 and 1.1; z keeps its
    // scale.
    engine::Tweens::Scale(transform(), s + engine::Vec3{0.1f, 0.1f, 0.f}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}
