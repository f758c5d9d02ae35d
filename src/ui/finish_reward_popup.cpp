/*
 * Spins the wheel to a sector and then brings forward the child of `content` with the same index.
 * Spin() stores that index, and PresentReward() reads it when the spin tween completes, or at once
 * when there is no wheel.
 */
#include "src/ui/finish_reward_popup.h"

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

void FinishRewardPopUp::OnClickSpin() {
    if (!enabled()) return;
    Spin(engine::Random::Range(0, kRewards));
}

void FinishRewardPopUp::Spin(int index) {
    _rewardIndex = index;
    if (auto* b = btnSpin.get()) {
        // Keeps a second click from starting another spin during this one; nothing in this class
        // turns it on again.
        b->setRaycastTarget(false);
        engine::Tweens::Kill(b->gameObject());
        engine::Tweens::Kill(b->transform());
    }
    for (auto& p : particles)
        if (auto* ps = p.get()) ps->Play();
    engine::UIImage* wheel = spinContent.get();
    if (!wheel) {
        PresentReward();
        return;
    }
    engine::Transform& t = wheel->transform();
    engine::Ref<engine::Transform> rt(&t);
    const float start = t.localEulerAngles().z;
    // 2160 degrees are the six full turns. Index 2 gives -2280, so the wheel comes to rest 120
    // degrees from its start in the negative direction.
    const float turn = -(60.f * static_cast<float>(index) + 2160.f);
    // The tween runs on the offset from the start angle, which keeps the wheel's initial rotation
    // in the result. Both lambdas check `rt`, since the wheel may be gone before the spin ends.
    auto spin = engine::Tweens::To<float>(
                    [rt, start] { return rt ? rt->localEulerAngles().z - start : 0.f; },
                    [rt, start](float a) {
                        if (!rt) return;
                        engine::Vec3 e = rt->localEulerAngles();
                        rt->setLocalEulerAngles({e.x, e.y, start + a});
                    },
                    turn, kSpinSeconds)
                    .SetTarget(t)
                    .SetOwner(*this)
                    .OnComplete([this] { PresentReward(); });
    if (spineCurveEase) spin.SetEase(spineCurveEase);
}

void FinishRewardPopUp::PresentReward() {
    engine::SceneObject* box = content.get();
    if (!box || _rewardIndex < 0 || _rewardIndex >= box->transform().childCount()) return;
    engine::Transform& reward = *box->transform().GetChild(_rewardIndex);
    engine::Ref<engine::Transform> r(&reward);
    // The sequence below has no owner set, so its completion checks the popup and the reward
    // itself before touching either.
    engine::Ref<FinishRewardPopUp> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(reward, 1.2f, 0.5f))
        .Append(engine::Tweens::Scale(reward, 1.f, 0.5f))
        .SetTarget(reward)
        .OnComplete([self, r] {
            if (!self || !r) return;
            // The mask and the light are each optional; the final scale to 1.2 runs without them
            // too.
            if (auto* fm = self->finishMask.get()) {
                fm->SetActive(true);
                r->SetParent(&fm->transform(), true);
            }
            if (auto* light = self->lightImage.get()) engine::Tweens::Move(*r, light->transform().position(), 0.5f);
            engine::Tweens::Scale(*r, 1.2f, 0.5f);
        });
}
