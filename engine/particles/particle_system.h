// ParticleSystem: the engine's particle effect component (sparkles, bursts, showers).
//
// Authoring is by plain fields grouped like the platform's modules: `main` (duration,
// loop, start delay, start lifetime / speed / size / rotation / colour, gravity,
// simulation space, play on awake, max particles), `emission` (rate over time and
// bursts), `shape` (circle, cone, box or edge in the object's xy plane; cones, boxes
// and edges emit along local +y, circles outward), `colorOverLifetime`,
// `sizeOverLifetime`, and `texture` (a soft round dot when unset). It draws through
// the renderer like any Renderer (sorting layer, order in layer, material).
//
// States: Play() starts (or resumes) emission; a non-looping system stops emitting
// once its duration is over, and isPlaying() turns false when its last particle dies.
// Stop() ends emission at once (isPlaying() false; particles live on, or are cleared
// with StopEmittingAndClear). Pause() freezes everything. Emit(n) makes n particles
// now in any state. Play/Stop/Pause/Clear reach child systems by default.
// Simulation runs on the game clock (scaled) unless main.useUnscaledTime.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

// A constant or a random value between two constants.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float c) : min(c), max(c) {}  // NOLINT
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    float Sample() const;
};

// A constant colour or a random one between two colours.
struct MinMaxColor {
    Color min = Color::white(), max = Color::white();
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Sample() const;
};

// Piecewise-linear value over normalised time 0..1.
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys{{0.f, 1.f}, {1.f, 1.f}};
    float Evaluate(float t) const;
};
struct ParticleGradient {
    std::vector<std::pair<float, Color>> keys{{0.f, Color::white()}, {1.f, Color::white()}};
    Color Evaluate(float t) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Circle, Cone, Box, Edge };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

struct Particle {
    Vec3 position;  // local or world, by the simulation space
    Vec3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    float angularVelocity = 0;
    Color startColor = Color::white();
    float age() const { return startLifetime - remainingLifetime; }
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxFloat startDelay = 0;
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5;
        MinMaxFloat startSize = 1;
        MinMaxFloat startRotation = 0;  // degrees
        MinMaxFloat startAngularVelocity = 0;
        MinMaxColor startColor;
        float gravityModifier = 0;  // times (0, -9.81)
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    } main;
    struct EmissionModule {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;      // cone half-angle, degrees
        float arc = 360;       // circle arc, degrees from +x
        Vec2 boxSize{1, 1};
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ParticleGradient color;
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        ParticleCurve size;
    } sizeOverLifetime;
    std::shared_ptr<Texture> texture;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the system by `t` seconds now (as if that much time had passed).
    void Simulate(float t, bool withChildren = true);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle of the duration.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance(float dt);
    void Spawn(int count, float ageBy = 0);
    std::vector<ParticleSystem*> Family(bool withChildren);

    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitDebt_ = 0;
    std::vector<int> burstsFired_;
    std::vector<Particle> particles_;
};

}  // namespace engine
