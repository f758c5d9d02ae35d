// The home page ("HomePage"): an animated intro, then Play (to the map) and four small
// buttons (privacy, reset progress, rate us, more games). The back key asks whether to
// quit.
#pragma once
#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include <string>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "src/shell/framework/game_page_manager.h"


class HomePageManager : public GamePageManager {
public:
    HomePageManager() = default;
    HomePageManager(const HomePageManager& o);

    // Set in the scene.
    engine::Ref<engine::RawImage> btnPlay;
    engine::Ref<engine::RawImage> btnPrivacy, btnReset, btnRateUs, btnMore;
    std::string androidPrivacyUrl;
    engine::Ref<engine::SkeletonAnimation> skAnimation;
    engine::Ref<engine::ArmatureAnimation> logoAni;
    engine::Ref<engine::ParticleSystem> logops;

    void OnClickPlay();
    void OnClickReset();
    void OnClickRateus();
    void OnClickPrivacy();

    static void Messages(engine::MessageTable& t) {
        t.on("OnClickPlay", &HomePageManager::OnClickPlay);
        t.on("OnClickReset", &HomePageManager::OnClickReset);
        t.on("OnClickRateus", &HomePageManager::OnClickRateus);
        t.on("OnClickPrivacy", &HomePageManager::OnClickPrivacy);
    }

protected:
    void Init() override;
    void PreLoadComplete() override { GamePageManager::PreLoadComplete(); }
    void OnLoadingRemoved() override;
    void Update() override;

private:
    engine::Routine ShowAnim();
};
