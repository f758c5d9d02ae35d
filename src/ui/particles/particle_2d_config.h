// Particle2DConfig: every setting of one 2D particle effect. Angles in radians,
// sizes and speeds in host units (one texture pixel is one unit), colours 0..1.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

// A colour over 0..1 from colour keys and alpha keys, each blended linearly by position.
struct ColorGradient {
    struct ColorKey { engine::Color color; float time = 0; };
    struct AlphaKey { float alpha = 1; float time = 0; };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    engine::Color Evaluate(float t) const;
};

struct Particle2DConfig {
    enum class EmitterType { GRAVITY = 0, RADIAL = 1 };

    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Texture> texture;
    EmitterType emitterType = EmitterType::GRAVITY;
    int maxParticles = 500;
    float emitterXVariance = 0, emitterYVariance = 0;
    float defaultDuration = 1;
    bool isLooop = true;
    float lifespan = 2, lifespanVariance = 1.9f;
    float startSize = 70, startSizeVariance = 49.53f;
    float endSize = 10, endSizeVariance = 5;
    float emitAngle = -4.7123f, emitAngleVariance = -0.0349f;
    float startRotation = 0, startRotationVariance = 0;
    bool enableEndRotation = true;
    float endRotation = 0, endRotationVariance = 0;
    float speed = 100, speedVariance = 30;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    float maxRadius = 100, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    engine::Color startColor{1, 0.3593508f, 0, 0.61960787f};
    engine::Color startColorVariance{0, 0, 0, 0};
    engine::Color endColor{1, 0.3593508f, 0, 1};
    engine::Color endColorVariance{0, 0, 0, 0};
    bool enableLifeColor = false;
    ColorGradient lifeColors;
};
