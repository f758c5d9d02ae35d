// AppearInOutScreen: slides a sprite in from the left or right screen edge and back
// out, with an optional breathing loop once it has arrived.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class AppearInOutScreen : public engine::Component {
public:
    enum class AppearType { Left = 0, Right = 1 };
    struct EventCallBack {
        engine::SceneEvent<> OnShowBegin, OnShowEnd, OnHideBegin, OnHideEnd;
    };

    bool autoShow = false;
    float autoShowDelay = 0;
    bool disappearActive = true;
    float appearOffsetX = 0;
    EventCallBack eventCallBack;
    engine::Ease appearEase = engine::Ease::OutBack;
    engine::Ease disappearEase = engine::Ease::InBack;
    float showTime = 0.5f, hideTime = 0.5f;
    bool appearIndicate = false;
    AppearType appearType = AppearType::Left;
    std::shared_ptr<engine::AudioClip> showSound, disappearSound;
    float hideX = 0, desinationX = 0, spriteWidth = 0;

    bool isShowing() const { return m_isShowing; }
    bool isShowEnd() const { return m_isShowEnd; }

    void Start() override;
    void show();
    void hide();
    void hide(bool active);
    void indicateAnimation();

private:
    bool m_isShowing = false;
    bool m_isShowEnd = false;
    // The slide running now (in or out): the other direction replaces it, so a hide
    // during the slide-in, or a show during the slide-out, is not lost.
    engine::Tween m_slide;
    bool m_isHiding = false;
};
