// Particle2D: a CPU emitter for 2D effects. It keeps a fixed pool of particles, moves
// them each AdvanceTime (gravity or radial model) and writes the live ones as coloured,
// textured quads into its own mesh. A host component gives it a transform, a material
// and a colour, and draws the mesh.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "src/ui/particles/particle_2d_config.h"

// What is drawn of one particle.
struct ParticleVO {
    virtual ~ParticleVO() = default;
    float x = 0, y = 0;
    float scale = 1;
    float rotation = 0;
    engine::Color color = engine::Color::white();
    float currentTime = 0;
    float totalTime = 1;
};

// A particle with its motion state.
struct PDParticle : ParticleVO {
    engine::Color colorArgb{0, 0, 0, 0};
    engine::Color colorArgbDelta{0, 0, 0, 0};
    float startX = 0, startY = 0;
    float velocityX = 0, velocityY = 0;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float emitRadius = 0, emitRadiusDelta = 0;
    float emitRotation = 0, emitRotationDelta = 0;
    float rotationDelta = 0;
    float scaleDelta = 0;
};

class Particle2D {
public:
    using EmitterType = Particle2DConfig::EmitterType;
    // 0: particles stay where they were born while the host moves; 1: they move with it.
    enum class Space { World = 0, Self = 1 };

    static constexpr int MAX_NUM_PARTICLES = 16383;
    static constexpr float kForever = std::numeric_limits<float>::max();
    static constexpr float kDepthStep = -0.00004f;

    Particle2D() = default;
    virtual ~Particle2D() = default;
    Particle2D(const Particle2D&) = delete;
    Particle2D& operator=(const Particle2D&) = delete;

    void Init(engine::Transform* trans, bool isPlayOnAwake = true);
    void SetParticle2DConfigVO(std::shared_ptr<Particle2DConfig> config, bool prewarm = false);

    int capacity() const { return m_Capacity; }
    void setCapacity(int value);
    int numParticles() const { return m_NumParticles; }
    bool isEmitting() const { return emissionTime > 0 && emissionRate > 0; }
    bool isOver() const { return m_isOver; }
    bool isPlaying() const { return m_IsPlayed; }
    const std::shared_ptr<Particle2DConfig>& config() const { return m_particleConfigVO; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return m_Mesh; }
    const std::vector<engine::Vec3>& vertices() const { return m_Vertices; }
    const std::vector<engine::Vec2>& uvs() const { return m_Uvs; }
    const std::vector<engine::Color32>& colors() const { return m_Colors; }
    int textureWidth() const;
    int textureHeight() const;
    const ParticleVO& particle(int i) const { return *m_Particles.at(static_cast<size_t>(i)); }

    void Play(float duration = std::numeric_limits<float>::quiet_NaN());
    void Stop(bool clearParticles = false);
    void Clear();
    void Populate(int count);
    void AdvanceTime(float passedTime);
    void UpdateUV();
    void UpdateEmissionRate();
    void UpdateMesh();
    void SetVertex(int index, float x, float y);
    void Destroy();

    float emissionRate = 10;
    float emissionTime = 0;
    float emitterX = 0, emitterY = 0;
    engine::Color color = engine::Color::white();
    std::shared_ptr<engine::Material> material;
    Space simulationSpace = Space::World;
    std::function<void()> OnComplete;

protected:
    virtual std::unique_ptr<ParticleVO> CreateParticle();
    virtual void InitParticle(ParticleVO& particle);
    virtual void AdvanceParticle(ParticleVO& particle, float passedTime);

private:
    bool WorldOffsetApplies() const;
    void ComputeCellUv();
    float Vary(float value, float variance);

    std::shared_ptr<engine::Mesh> m_Mesh;
    std::vector<engine::Vec3> m_Vertices;
    std::vector<engine::Vec2> m_Uvs;
    std::vector<engine::Color32> m_Colors;
    std::vector<int> m_Triangles;
    engine::Vec2 m_CellUv[4];
    std::vector<std::unique_ptr<ParticleVO>> m_Particles;
    float m_FrameTime = 0;
    int m_NumParticles = 0;
    int m_Capacity = 100;
    engine::Bounds m_bounds;
    std::shared_ptr<Particle2DConfig> m_particleConfigVO;
    engine::Ref<engine::Transform> m_transform;
    bool m_isOver = true;
    bool m_IsPlayed = false;
};
