// The particle designer's .pex (XML) reader, then a short play of what it read.
#include "fuzz_target.h"
#include "particle_play.h"
#include "src/ui/particles/particle_config_readers.h"

FUZZ_TARGET(pex) {
    fuzz::QuietLog quiet;
    std::shared_ptr<Particle2DConfig> config;
    try {
        config = PexConfig::ParsePexConfig(fuzz::Text(data, size));
    } catch (const ParticleConfigError&) {
        return;
    }
    fuzz::PlayParticles(config);
}
