// UIEffect: slides its target from an appear point to a point tied to a screen anchor
// (optionally overshooting a little and coming back), and slides it away again. All
// positions are world positions; anchors are those of the main camera's screen.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "src/ui/effects/effect.h"

class UIEffect : public Effect {
public:
    enum class TargetType {
        None = 0, CURRENT = 1, CENTER = 2, TOP = 3, BOTTOM = 4, LEFT = 5, RIGHT = 6,
        TOP_LEFT = 7, TOP_RIGHT = 8, BOTTOM_LEFT = 9, BOTTOM_RIGHT = 10
    };
    enum class AppearDirection { None = 0, Left = 1, Right = 2, Center = 3, Up = 4 };
    enum class DisAppearType { None = 0, AppearPoint = 1, OppositeAppearPoint = 2 };
    struct UIEffectCallBack {
        engine::SceneEvent<> onDidShow;
        engine::SceneEvent<> onDidDisappear;
    };

    UIEffectCallBack callBack;
    bool disappearActive = false;
    AppearDirection appearDirection = AppearDirection::None;
    TargetType targetType = TargetType::None;
    DisAppearType disAppearType = DisAppearType::AppearPoint;
    engine::Vec2 targetOffset;
    float appearOffset = 1;
    engine::Ease easeShow = engine::Ease::InBack;  // used with the overshoot only
    engine::Ease easeDisappear = engine::Ease::Unset;
    float tweenTime = 0.5f;
    float tweenTimeDisappear = 0.5f;
    bool showMoveBackEffect = false;
    bool disAppearAffterEffect = true;
    std::shared_ptr<engine::AudioClip> showSound, disappearSound;

    engine::Vec3 targetPos() const { return m_targetPos; }
    engine::Vec3 appearPos() const { return m_appearPos; }
    // show() has run at least once.
    bool shown() const { return shown_; }

    void Start() override;
    void show() override;
    void disAppear() override;

protected:
    engine::Vec3 TargetPoint() const;
    engine::SceneObject& Target();
    // Computes the two points and puts the target on the appear point (once).
    void Prepare();
    bool prepared_ = false;
    engine::Vec3 m_targetPos, m_appearPos;
    bool shown_ = false;
};
