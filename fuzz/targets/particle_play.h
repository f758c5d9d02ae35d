// Plays a particle config read from a file for a few frames and one long step: the
// settings a file gives must never make the emitter loop on or misbehave.
#pragma once
#include <memory>

#include "src/ui/particles/particle_2d.h"

namespace fuzz {
inline void PlayParticles(const std::shared_ptr<Particle2DConfig>& config) {
    if (!config) return;
    Particle2D emitter;
    emitter.Init(nullptr);
    emitter.SetParticle2DConfigVO(config, true);
    for (int i = 0; i < 5; ++i) emitter.AdvanceTime(1.f / 60.f);
    emitter.AdvanceTime(30.f);
    if (emitter.numParticles() > emitter.capacity()) __builtin_trap();
}
}  // namespace fuzz
