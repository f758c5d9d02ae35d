/*
 * Works out once where the target rests and where it comes from, then tweens between the two
 * points. Start, show() and disAppear() each go through Prepare() first, so whichever runs first
 * places the target and the later ones reuse the same points. The end events of the base are
 * raised when a tween completes and are forwarded to the scene events in `callBack`.
 */
#include "src/ui/effects/ui_effect.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/native2d_screen_util.h"

namespace {
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) AudioManager::Instance().PlaySoundEffect(clip, 1.f, 0.f);
}
}  // namespace

engine::SceneObject& UIEffect::Target() { return effectTarget ? *effectTarget : gameObject(); }

engine::Vec3 UIEffect::TargetPoint() const {
    const engine::SceneObject& target = effectTarget ? *effectTarget : gameObject();
    const engine::Vec3 now = target.transform().position();
    engine::Vec2 p{now.x, now.y};
    using S = Native2dScreenUtil;
    switch (targetType) {
        case TargetType::None:
        case TargetType::CURRENT: break;
        case TargetType::CENTER: p = S::GetScreenCenter(); break;
        case TargetType::TOP: p = S::GetScreenTopCenter(); break;
        case TargetType::BOTTOM: p = S::GetScreenBottomCenter(); break;
        case TargetType::LEFT: p = S::GetScreenMiddleLeft(); break;
        case TargetType::RIGHT: p = S::GetScreenMiddleRight(); break;
        case TargetType::TOP_LEFT: p = S::GetScreenTopLeft(); break;
        case TargetType::TOP_RIGHT: p = S::GetScreenTopRight(); break;
        case TargetType::BOTTOM_LEFT: p = S::GetScreenBottomLeft(); break;
        case TargetType::BOTTOM_RIGHT: p = S::GetScreenBottomRight(); break;
    }
    // The offset is scaled by the local x scale of this component's parent, not of the target's:
    // an offset of 2 under a parent scaled 0.5 shifts the point by 1.
    const engine::Transform* parent = transform().parent();
    const float s = parent ? parent->localScale().x : 1.f;
    p += targetOffset * s;
    return {p.x, p.y, now.z};
}

void UIEffect::Prepare() {
    if (prepared_) return;
    // A second run would subscribe the forwarders twice and, for None and CURRENT, take the
    // already moved position as the resting point.
    prepared_ = true;
    if (!effectTarget) effectTarget = engine::Ref<engine::SceneObject>(&gameObject());
    m_targetPos = TargetPoint();
    m_appearPos = m_targetPos;
    switch (appearDirection) {
        case AppearDirection::Left: m_appearPos.x -= appearOffset; break;
        case AppearDirection::Right: m_appearPos.x += appearOffset; break;
        case AppearDirection::Up: m_appearPos.y += appearOffset; break;
        // Center ignores `appearOffset` and starts from the world origin in x and y; z stays that
        // of the target.
        case AppearDirection::Center: m_appearPos.x = m_appearPos.y = 0; break;
        case AppearDirection::None: break;
    }
    Target().transform().setPosition(m_appearPos);
    OnShowEnd.AddListener([this] { callBack.onDidShow.Invoke(); });
    OnDisAppearEnd.AddListener([this] { callBack.onDidDisappear.Invoke(); });
}

void UIEffect::Start() {
    Prepare();
    if (autoShow) delayShow(delay);
}

void UIEffect::show() {
    // A caller may show the effect before its start: place it first.
    Prepare();
    shown_ = true;
    Play(showSound);
    engine::Transform& t = Target().transform();
    if (!showMoveBackEffect) {
        engine::Tweens::Move(t, m_targetPos, tweenTime).SetOwner(*this).OnComplete([this] { showEnd(); });
        return;
    }
    // The overshoot goes a tenth of the slide's length past the resting point: coming from x -4 to
    // 0, the target runs on to 0.4 in 0.2 s and returns in 0.1 s.
    engine::Vec3 over = m_targetPos;
    over.x += 0.1f * (m_targetPos.x - m_appearPos.x);
    over.y += 0.1f * (m_targetPos.y - m_appearPos.y);
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Move(t, m_targetPos, tweenTime).SetEase(easeShow));
    seq.Append(engine::Tweens::Move(t, over, 0.2f));
    seq.Append(engine::Tweens::Move(t, m_targetPos, 0.1f));
    seq.SetTarget(t).SetOwner(*this).OnComplete([this] { showEnd(); });
}

void UIEffect::disAppear() {
    Prepare();
    Play(disappearSound);
    engine::Transform& t = Target().transform();
    engine::Vec3 end = t.position();
    // With a resting x of 0 and an appear x of -4, AppearPoint slides back to -4 and
    // OppositeAppearPoint goes on to 4. None ends where the target stands, so nothing moves but
    // the completion steps still follow.
    if (disAppearType == DisAppearType::AppearPoint) end = m_appearPos;
    else if (disAppearType == DisAppearType::OppositeAppearPoint) end = m_targetPos + (m_targetPos - m_appearPos);
    engine::Tweens::Move(t, end, tweenTimeDisappear).SetEase(easeDisappear).SetOwner(*this).OnComplete([this] {
        // The active state is set before the end event, so its listeners already see the target as
        // it will stay.
        if (disAppearAffterEffect) Target().SetActive(disappearActive);
        disAppearEnd();
    });
}
