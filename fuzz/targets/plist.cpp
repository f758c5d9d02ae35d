// The particle designer's .plist (property list) reader, then a short play of what it read.
#include "fuzz_target.h"
#include "particle_play.h"
#include "src/ui/particles/particle_config_readers.h"

FUZZ_TARGET(plist) {
    fuzz::QuietLog quiet;
    std::shared_ptr<Particle2DConfig> config;
    try {
        config = PlistConfig::ParsePlistConfig(fuzz::Text(data, size));
    } catch (const ParticleConfigError&) {
        return;
    }
    fuzz::PlayParticles(config);
}
