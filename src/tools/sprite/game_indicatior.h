// GameIndicatior: on-screen hints shown at world positions when code asks over the
// messenger: a tap hand ("TapIndicator"), a sign asking the child to tilt the device
// ("LeanIndicator", swinging, mirrored for the right), a star burst with a sound
// ("PGUIStar") and an eating effect ("EatParticle"). Each is made from its template on
// first use as a child of this object and reused afterwards.
#pragma once
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

class GameIndicatior : public engine::Component {
public:
    static constexpr const char* EVENT_SHOW_TAP = "EVENT_SHOW_TAP";
    static constexpr const char* EVENT_HIDE_TAP = "EVENT_HIDE_TAP";
    static constexpr const char* EVENT_SHOW_LEAN = "EVENT_SHOW_LEAN";
    static constexpr const char* EVENT_HIDE_LEAN = "EVENT_HIDE_LEAN";
    static constexpr const char* EVENT_SHOW_STAR = "EVENT_SHOW_STAR";
    static constexpr const char* EVENT_SHOW_EAT_PARTICLE = "EVENT_SHOW_EAT_PARTICLE";

    engine::Ref<engine::Transform> tapIndicator;
    engine::Ref<engine::Transform> leanIndicator;
    // The star burst's particle system (the first one in the "PGUIStar" template).
    engine::Ref<engine::ParticleSystem> starParticle;
    engine::Ref<engine::ParticleSystem> eatParticle;

    void ShowTap(engine::Vec3 worldPosition);
    void HideTap();
    void ShowLean(engine::Vec3 worldPosition, bool directionRight);
    void HideLean();
    void ShowStar(engine::Vec3 worldPosition);
    void ShowEatParticle(engine::Vec3 worldPosition);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Instantiates the template under this object at `p` with scale one; null when missing.
    engine::Transform* Make(const char* templateName, engine::Vec3 p);
};
