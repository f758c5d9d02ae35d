// The finish reward: a wheel that spins six full turns plus a sector (60 degrees each)
// and presents the reward of that sector.
#pragma once
#include <functional>
#include <vector>

#include "engine/particles/particle_system.h"
#include "src/ui/base_popup.h"

class FinishRewardPopUp : public BasePopUp {
public:
    static constexpr int kRewards = 5;
    static constexpr float kSpinSeconds = 8.f;

    engine::Ref<engine::UIImage> btnSpin;
    engine::Ref<engine::UIImage> spinContent;
    engine::Ref<engine::SceneObject> content;  // one child per sector, in sector order
    std::function<float(float)> spineCurveEase;  // ease of the spin; none: out-quad
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::SceneObject> finishMask;  // shown behind the won reward
    engine::Ref<engine::SceneObject> lightImage;  // where the won reward goes
    int _rewardIndex = 0;

    // Bound to the spin button: picks a sector at random and spins to it.
    void OnClickSpin();
    // Spins to sector `index` (0 to 4).
    void Spin(int index);
    void Close() override { BasePopUp::Close(); }

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickSpin", &FinishRewardPopUp::OnClickSpin);
        t.on("Close", &FinishRewardPopUp::Close);
    }

protected:
    void OnStart() override { BasePopUp::OnStart(); }

private:
    void PresentReward();
};
