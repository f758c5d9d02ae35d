// Readers of the two particle-designer file forms into a Particle2DConfig:
// PexConfig (XML, root "particleemitterconfig", values in attributes) and
// PlistConfig (property list, "plist/dict" of key / value pairs). Settings a file
// does not give keep the config's defaults. A malformed file throws
// ParticleConfigError and yields no config. A number that reads but is not finite, or
// a negative particle count, leaves its setting at the default with a warning; counts
// above 100,000 are capped there.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/blend.h"
#include "src/ui/particles/particle_2d_config.h"

namespace pugi { class xml_node; }

struct ParticleConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace PexConfig {
std::shared_ptr<Particle2DConfig> ParsePexConfig(const std::string& pex);
void ParseXMLElement(Particle2DConfig& vo, const pugi::xml_node& config);
// The renderer's blend factor for an OpenGL blend factor number (unknown: source alpha).
engine::BlendFactor GetBlendFunc(int glFactor);
}  // namespace PexConfig

namespace PlistConfig {
std::shared_ptr<Particle2DConfig> ParsePlistConfig(const std::string& plist);
void ParseXMLElement(Particle2DConfig& vo, const pugi::xml_node& config);
}  // namespace PlistConfig
