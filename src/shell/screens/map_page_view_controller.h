// The map's scene view: the animated map, the level nodes, a tappable coconut, loading
// a level (with an interstitial as the overlay covers the screen) and the rate-us rules.
#pragma once
#include "engine/anim/armature_animation.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/core/component.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"


class MapPageViewController : public engine::Component {
public:
    MapPageViewController() = default;
    MapPageViewController(const MapPageViewController& o)
        : engine::Component(o), armature(o.armature), b1(o.b1), b2(o.b2), b3(o.b3), b4(o.b4), b5(o.b5), special(o.special) {}

    // Set in the scene.
    engine::Ref<engine::ArmatureAnimation> armature;
    engine::Ref<engine::Button> b1, b2, b3, b4, b5;  // enabled when "choose" has ended
    engine::Ref<engine::ParticleSystem> special;
    int m_NextLv = 0;
    bool _isAds = false;
    int i = 0;

    void LoadLevel(engine::Transform& t);
    void TapCoconut(engine::Button& b);
    engine::Routine ShowAnim();
    void rateus();
    void Init() {}

    // The scene for a level number: 2 to 6 their own level, anything else "Level1".
    static const char* SceneForLevel(int level);

    static void Messages(engine::MessageTable& t) {
        t.on("LoadLevel", &MapPageViewController::LoadLevel);
        t.on("TapCoconut", &MapPageViewController::TapCoconut);
        t.on("rateus", &MapPageViewController::rateus);
    }

protected:
    void Awake() override;
};
