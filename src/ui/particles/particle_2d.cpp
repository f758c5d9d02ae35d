/*
 * Simulates a pool of particles and turns the live ones into quads of one mesh. Init comes first,
 * then SetParticle2DConfigVO, which sizes the pool and sets the emission rate, then AdvanceTime
 * once per step. Live particles fill the front of m_Particles, slots 0 to m_NumParticles - 1, and
 * slot n owns vertices 4n to 4n + 3. A step ages the live particles, emits new ones and then
 * writes vertices and colours. InitParticle and AdvanceParticle work as a pair, the second
 * completing what the first leaves unset.
 */
#include "src/ui/particles/particle_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Colour variance and accumulated deltas can leave the 0 to 1 range, and converting an
// out-of-range float to a byte is undefined, hence the clamp. The result is truncated: 0.5 becomes
// 127.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f); }

}  // namespace

// Spreads the value evenly to both sides: value 10 with variance 2 and a draw of 0.25 gives 10 + 2
// * -0.5 = 9.
float Particle2D::Vary(float value, float variance) {
    return value + variance * (engine::Random::value() * 2.f - 1.f);
}

int Particle2D::textureWidth() const {
    const auto& c = m_particleConfigVO;
    if (c && c->sprite) return static_cast<int>(c->sprite->rect().width);
    if (c && c->texture) return c->texture->width();
    return 2;
}

int Particle2D::textureHeight() const {
    const auto& c = m_particleConfigVO;
    if (c && c->sprite) return static_cast<int>(c->sprite->rect().height);
    if (c && c->texture) return c->texture->height();
    return 2;
}

void Particle2D::setCapacity(int value) {
    // The arrays, the pool and the mesh are all sized from m_Capacity, so UpdateMesh has to run
    // after every change of it.
    m_Capacity = std::clamp(value, 0, MAX_NUM_PARTICLES);
    m_Particles.clear();
    m_Particles.reserve(static_cast<size_t>(m_Capacity));
    for (int i = 0; i < m_Capacity; ++i) m_Particles.push_back(CreateParticle());
    m_NumParticles = std::min(m_NumParticles, m_Capacity);
    UpdateMesh();
}

void Particle2D::ComputeCellUv() {
    const auto& c = m_particleConfigVO;
    if (c && c->sprite && c->texture && c->texture->width() > 0 && c->texture->height() > 0) {
        engine::Rect r = c->sprite->rect();
        float W = static_cast<float>(c->texture->width());
        float H = static_cast<float>(c->texture->height());
        // Corners run top left, bottom left, bottom right, top right, the same order as dx and dy
        // in AdvanceTime. A 64 x 64 rectangle at (64, 0) in a 128 x 128 texture gives (0.5, 0.5),
        // (0.5, 0), (1, 0), (1, 0.5).
        m_CellUv[0] = {r.x / W, (r.y + r.height) / H};
        m_CellUv[1] = {r.x / W, r.y / H};
        m_CellUv[2] = {(r.x + r.width) / W, r.y / H};
        m_CellUv[3] = {(r.x + r.width) / W, (r.y + r.height) / H};
    } else {
        m_CellUv[0] = {0, 1};
        m_CellUv[1] = {0, 0};
        m_CellUv[2] = {1, 0};
        m_CellUv[3] = {1, 1};
    }
}

void Particle2D::UpdateMesh() {
    const size_t n = static_cast<size_t>(m_Capacity);
    m_Vertices.assign(n * 4, Vec3::zero());
    m_Uvs.assign(n * 4, Vec2{});
    m_Colors.assign(n * 4, engine::Color32{255, 255, 255, 255});
    m_Triangles.assign(n * 6, 0);
    ComputeCellUv();
    for (int i = 0; i < m_Capacity; ++i) {
        const size_t v = static_cast<size_t>(i) * 4;
        // Each slot gets its own fixed depth. SetVertex and Clear change only x and y, so this is
        // the one place that sets it.
        const float z = kDepthStep * static_cast<float>(i);
        for (size_t k = 0; k < 4; ++k) {
            // All four corners coincide, so an unused slot has no area and draws nothing.
            m_Vertices[v + k] = {0, 0, z};
            m_Uvs[v + k] = m_CellUv[k];
        }
        const size_t t = static_cast<size_t>(i) * 6;
        const int b = i * 4;
        // Two triangles share the diagonal between corners 0 and 2; slot 1 gets 6, 5, 4 and 4, 7,
        // 6.
        m_Triangles[t + 0] = b + 2;
        m_Triangles[t + 1] = b + 1;
        m_Triangles[t + 2] = b;
        m_Triangles[t + 3] = b;
        m_Triangles[t + 4] = b + 3;
        m_Triangles[t + 5] = b + 2;
    }
    if (m_Mesh) {
        m_Mesh->vertices = m_Vertices;
        m_Mesh->uv = m_Uvs;
        m_Mesh->triangles = m_Triangles;
        m_Mesh->colors = m_Colors;
    }
}

void Particle2D::UpdateUV() {
    if (!m_Mesh) return;
    ComputeCellUv();
    for (size_t i = 0; i < m_Uvs.size(); ++i) m_Uvs[i] = m_CellUv[i % 4];
    m_Mesh->uv = m_Uvs;
}

void Particle2D::SetVertex(int index, float x, float y) {
    Vec3& v = m_Vertices[static_cast<size_t>(index)];
    v.x = x;
    v.y = y;
}

void Particle2D::Init(engine::Transform* trans, bool isPlayOnAwake) {
    m_transform = trans;
    m_Mesh = engine::Mesh::Create("Particle2D");
    m_FrameTime = 0;
    emitterX = emitterY = 0;
    if (isPlayOnAwake) {
        emissionTime = kForever;
        m_IsPlayed = true;
    }
    emissionRate = 10;
    Vec3 centre = trans ? trans->position() : Vec3::zero();
    m_bounds = engine::Bounds(centre, Vec3{10000, 10000, 0.1f});
    m_Mesh->setBounds(m_bounds);
}

void Particle2D::SetParticle2DConfigVO(std::shared_ptr<Particle2DConfig> config, bool prewarm) {
    m_particleConfigVO = std::move(config);
    if (!m_particleConfigVO) return;
    emissionTime = m_particleConfigVO->isLooop ? kForever : m_particleConfigVO->defaultDuration;
    setCapacity(m_particleConfigVO->maxParticles);
    // Must follow setCapacity, since the rate is the capacity divided by the lifespan.
    UpdateEmissionRate();
    if (prewarm && m_particleConfigVO->isLooop) {
        const auto& c = *m_particleConfigVO;
        // One step of a whole lifespan fills the pool with evenly spread ages. With 100 particles,
        // a lifespan of 2 and no variance the rate is 50, and ages run from 2 down in steps of
        // 0.02. The lower limit of 0 matters because AdvanceTime rejects negative steps.
        AdvanceTime(std::max(0.f, Vary(c.lifespan, c.lifespanVariance)));
    }
}

void Particle2D::UpdateEmissionRate() {
    // A lifespan of 0 or less leaves the previous rate in place instead of dividing by it.
    if (m_particleConfigVO && m_particleConfigVO->lifespan > 0)
        emissionRate = static_cast<float>(m_Capacity) / m_particleConfigVO->lifespan;
}

void Particle2D::Play(float duration) {
    m_IsPlayed = true;
    if (emissionRate == 0) return;
    // NaN, the default argument, means "take the duration from the configuration"; it needs isnan
    // because NaN equals nothing, itself included. Without a configuration the emitter loops.
    if (std::isnan(duration)) {
        bool loop = !m_particleConfigVO || m_particleConfigVO->isLooop;
        emissionTime = loop ? kForever : m_particleConfigVO->defaultDuration;
    } else {
        emissionTime = duration;
    }
}

void Particle2D::Stop(bool clearParticles) {
    // Only emission ends here. Live particles age out in later steps, and OnComplete is raised
    // when the last one goes; after a clear there is none left to trigger it.
    emissionTime = 0;
    if (clearParticles) Clear();
}

void Particle2D::Clear() {
    m_NumParticles = 0;
    for (auto& v : m_Vertices) v.x = v.y = 0;
    if (m_Mesh) m_Mesh->vertices = m_Vertices;
}

void Particle2D::Populate(int count) {
    // Limited to the free slots: capacity 100 with 90 live and a count of 20 adds 10. A full pool
    // adds none.
    int k = std::min(count, m_Capacity - m_NumParticles);
    for (int i = 0; i < k; ++i) {
        ParticleVO& p = *m_Particles[static_cast<size_t>(m_NumParticles + i)];
        InitParticle(p);
        // A random age makes the batch look as if it had been emitted over time. The vertices are
        // written at the next AdvanceTime.
        AdvanceParticle(p, engine::Random::value() * p.totalTime);
    }
    if (k > 0) m_NumParticles += k;
}

bool Particle2D::WorldOffsetApplies() const {
    // Radial particles are left out because AdvanceParticle recomputes their position from the
    // emitter at each step, so they follow the host anyway.
    return m_transform.get() && simulationSpace == Space::World && m_particleConfigVO &&
           m_particleConfigVO->emitterType != EmitterType::RADIAL;
}

void Particle2D::AdvanceTime(float passedTime) {
    if (!std::isfinite(passedTime) || passedTime < 0) {
        engine::Log::Warning("Particle2D: ignored a step of " + std::to_string(passedTime) + " seconds");
        return;
    }
    const int capacity = m_Capacity;

    // Ageing: the dead leave by swapping with the last live particle.
    int i = 0;
    while (i < m_NumParticles) {
        ParticleVO& p = *m_Particles[static_cast<size_t>(i)];
        // AdvanceParticle stops at totalTime, so a particle that reaches its end is still drawn in
        // that step and removed in the next.
        if (p.currentTime < p.totalTime) {
            AdvanceParticle(p, passedTime);
            ++i;
            continue;
        }
        const int last = m_NumParticles - 1;
        // The index stays put after the swap, because the particle moved into this slot has not
        // been aged yet.
        if (i != last) std::swap(m_Particles[static_cast<size_t>(i)], m_Particles[static_cast<size_t>(last)]);
        // The slot just freed lies beyond the range the mesh pass writes, so its quad is collapsed
        // here.
        for (int k = 0; k < 4; ++k) SetVertex(last * 4 + k, 0, 0);
        --m_NumParticles;
        if (m_NumParticles == 0 && emissionTime == 0 && OnComplete) OnComplete();
    }

    // Emission.
    if (emissionTime > 0) {
        // A rate of 0, below or undefined emits nothing.
        const bool emits = emissionRate > 0 && std::isfinite(emissionRate);
        // Carries the remainder between steps. At rate 10 a step of 0.25 from 0 emits particles
        // aged 0.25, 0.15 and 0.05 and leaves -0.05, so the next one is due 0.05 s later.
        if (emits) m_FrameTime += passedTime;
        // One slot per emission interval; a frame fills at most the whole pool, so the
        // slots beyond that are dropped (a long frame or a tiny interval never loops on).
        for (int slots = 0; emits && m_FrameTime > 0; ++slots) {
            if (slots > capacity) {
                m_FrameTime = 0;
                break;
            }
            // With a full pool the slot passes unused but its time is still consumed, so no
            // backlog builds up.
            if (m_NumParticles < capacity) {
                ParticleVO& p = *m_Particles[static_cast<size_t>(m_NumParticles)];
                InitParticle(p);
                if (p.totalTime > 0) {
                    AdvanceParticle(p, m_FrameTime);
                    ++m_NumParticles;
                }
            }
            m_FrameTime -= 1.f / emissionRate;
        }
        // kForever is a marker and is not counted down; a finite time stops at exactly 0, which
        // the completion tests compare against.
        if (emissionTime != kForever) emissionTime = emissionTime - passedTime > 0 ? emissionTime - passedTime : 0;
        if (m_NumParticles == 0 && emissionTime == 0 && OnComplete) OnComplete();
    }

    // Mesh.
    const float W = static_cast<float>(textureWidth());
    const float H = static_cast<float>(textureHeight());
    float ox = 0, oy = 0;
    if (WorldOffsetApplies()) {
        // Cancels the host's movement. With the emitter at 0 and the host at x = 5, a particle is
        // stored at 5 and drawn at local 0; once the host is at 7 it is drawn at local -2, still
        // world 5.
        Vec3 o = m_transform->InverseTransformPoint(Vec3::zero());
        ox = o.x;
        oy = o.y;
    }
    const auto& cfg = m_particleConfigVO;
    const bool lifeColor = cfg && cfg->enableLifeColor;
    for (int n = 0; n < m_NumParticles; ++n) {
        const ParticleVO& p = *m_Particles[static_cast<size_t>(n)];
        Color c = p.color * color;
        // The gradient is read by the fraction of life passed: 0.5 s of 2 s reads it at 0.25.
        if (lifeColor && p.totalTime > 0) c = c * cfg->lifeColors.Evaluate(p.currentTime / p.totalTime);
        const engine::Color32 c32{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        const float hw = W * 0.5f * p.scale, hh = H * 0.5f * p.scale;
        const float X = p.x + ox, Y = p.y + oy;
        const float dx[4] = {-hw, -hw, hw, hw};
        const float dy[4] = {hh, -hh, -hh, hh};
        const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        for (int k = 0; k < 4; ++k) {
            const int v = n * 4 + k;
            m_Colors[static_cast<size_t>(v)] = c32;
            if (p.rotation == 0) SetVertex(v, X + dx[k], Y + dy[k]);
            else SetVertex(v, X + dx[k] * cs - dy[k] * sn, Y + dx[k] * sn + dy[k] * cs);
        }
    }
    if (m_NumParticles > 0) {
        if (emissionTime == 0)
            for (int v = m_NumParticles * 4; v < capacity * 4; ++v) SetVertex(v, 0, 0);
        if (m_Mesh) {
            // Same sizes as at the last rebuild: these copies reuse the mesh's storage.
            m_Mesh->vertices = m_Vertices;
            m_Mesh->colors = m_Colors;
            if (m_transform.get()) m_bounds.center = m_transform->position();
            m_Mesh->setBounds(m_bounds);
        }
        m_isOver = false;
    } else {
        m_isOver = true;
    }
}

std::unique_ptr<ParticleVO> Particle2D::CreateParticle() { return std::make_unique<PDParticle>(); }

void Particle2D::InitParticle(ParticleVO& vo) {
    // The cast requires CreateParticle to supply a PDParticle; a subclass with another particle
    // type must override InitParticle and AdvanceParticle as well.
    auto& p = static_cast<PDParticle&>(vo);
    const Particle2DConfig& c = *m_particleConfigVO;
    const float life = Vary(c.lifespan, c.lifespanVariance);
    p.currentTime = 0;
    p.totalTime = std::max(life, 0.f);
    // The rates below divide by life, so nothing may get past this point with 0 or less.
    // AdvanceTime sees the totalTime of 0 and does not count the particle.
    if (life <= 0) return;

    float bx = emitterX, by = emitterY;
    if (WorldOffsetApplies()) {
        Vec3 local = m_transform->InverseTransformPoint(Vec3{emitterX, emitterY, 0});
        bx = -local.x;
        by = -local.y;
    }
    p.x = Vary(bx, c.emitterXVariance);
    p.y = Vary(by, c.emitterYVariance);
    // The start point leaves out the position variance, so radial and tangential forces act around
    // the emitter's centre, not the particle's birthplace.
    p.startX = bx;
    p.startY = by;

    const float a = Vary(c.emitAngle, c.emitAngleVariance);
    const float v = Vary(c.speed, c.speedVariance);
    p.velocityX = v * std::cos(a);
    p.velocityY = v * std::sin(a);

    p.emitRadius = Vary(c.maxRadius, c.maxRadiusVariance);
    // Moves from the outer to the inner radius within one life: 100 to 20 over 2 s is -40 per
    // second.
    p.emitRadiusDelta = (Vary(c.minRadius, c.minRadiusVariance) - p.emitRadius) / life;
    p.emitRotation = Vary(c.emitAngle, c.emitAngleVariance);
    p.emitRotationDelta = Vary(c.rotatePerSecond, c.rotatePerSecondVariance);
    p.radialAcceleration = Vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = Vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);

    float s0 = Vary(c.startSize, c.startSizeVariance);
    float s1 = Vary(c.endSize, c.endSizeVariance);
    if (c.texture) {
        s0 = std::max(s0, 0.1f);
        s1 = std::max(s1, 0.1f);
        const float tw = static_cast<float>(textureWidth());
        // Sizes are widths in texture units, and height follows in proportion: size 32 on a 64 x
        // 128 image gives scale 0.5 and a 32 x 64 quad.
        p.scale = s0 / tw;
        p.scaleDelta = (s1 - s0) / life / tw;
    } else {
        p.scale = 1;
        p.scaleDelta = 0;
    }

    auto vary = [this](float value, float variance) { return variance != 0 ? Vary(value, variance) : value; };
    Color start{vary(c.startColor.r, c.startColorVariance.r), vary(c.startColor.g, c.startColorVariance.g),
                vary(c.startColor.b, c.startColorVariance.b), vary(c.startColor.a, c.startColorVariance.a)};
    Color end{vary(c.endColor.r, c.endColorVariance.r), vary(c.endColor.g, c.endColorVariance.g),
              vary(c.endColor.b, c.endColorVariance.b), vary(c.endColor.a, c.endColorVariance.a)};
    // The drawn colour is not set here; AdvanceParticle copies it over, so a new particle has to
    // be advanced once before it is drawn.
    p.colorArgb = start;
    p.colorArgbDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                        (end.a - start.a) / life};

    p.rotation = Vary(c.startRotation, c.startRotationVariance);
    const float e = Vary(c.endRotation, c.endRotationVariance);
    p.rotationDelta = c.enableEndRotation ? (e - p.rotation) / life : 0.f;
}

void Particle2D::AdvanceParticle(ParticleVO& vo, float t) {
    auto& p = static_cast<PDParticle&>(vo);
    const Particle2DConfig& c = *m_particleConfigVO;
    // Keeps a long step from carrying radius, size and colour past their end values.
    t = std::min(t, p.totalTime - p.currentTime);
    p.currentTime += t;
    if (c.emitterType == EmitterType::RADIAL) {
        p.emitRotation += p.emitRotationDelta * t;
        p.emitRadius += p.emitRadiusDelta * t;
        // The offset is subtracted, so angle 0 with radius 50 puts the particle at x = -50 from
        // the emitter.
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const float dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero at the start point, where the direction becomes (0, 0)
        // and only gravity acts.
        const float d = std::max(std::sqrt(dx * dx + dy * dy), 0.01f);
        const float rx = dx / d, ry = dy / d;
        // The tangential direction is the radial one turned by 90 degrees: for a particle straight
        // to the right, radial acceleration acts on x and tangential on y.
        const float ax = c.gravityX + p.radialAcceleration * rx - p.tangentialAcceleration * ry;
        const float ay = c.gravityY + p.radialAcceleration * ry + p.tangentialAcceleration * rx;
        // Velocity changes before position, so the new velocity already counts in this step and
        // the path depends slightly on step length.
        p.velocityX += ax * t;
        p.velocityY += ay * t;
        p.x += p.velocityX * t;
        p.y += p.velocityY * t;
    }
    p.scale += p.scaleDelta * t;
    p.rotation += p.rotationDelta * t;
    p.colorArgb = p.colorArgb + p.colorArgbDelta * t;
    p.color = p.colorArgb;
}

void Particle2D::Destroy() {
    m_Mesh.reset();
    m_Vertices.clear();
    m_Uvs.clear();
    m_Colors.clear();
    m_Triangles.clear();
    m_Particles.clear();
    m_NumParticles = 0;
    // With capacity 0 a later AdvanceTime finds no slot to fill and so does not reach for the
    // released configuration.
    m_Capacity = 0;
    m_particleConfigVO.reset();
    m_transform = nullptr;
}
