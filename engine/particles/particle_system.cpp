/*
 * Simulates particles on the CPU and draws them as textured quads. Update scales the frame time
 * and hands it to Advance, which moves and expires the living particles first and then emits new
 * ones through Spawn; Simulate drives the same Advance in fixed small steps. The flags playing_,
 * emitting_ and paused_ decide what a step does, and living particles keep moving after emission
 * has ended. Positions and velocities are stored in world or local space according to
 * main.simulationSpace, so Spawn, bounds and the drawing Emit must all agree on that setting.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"

namespace engine {

namespace {
// Bounds of the catch-up loops: a step runs at most this many emission cycles, and
// Simulate at most this many steps of a 30th of a second.
constexpr int kMaxCycles = 8;
// 3600 steps of a 30th of a second make 120 seconds, the longest run Simulate performs.
constexpr int kMaxSimulateSteps = 3600;

// The fallback texture for systems without a live one. It is built on first use and built again if
// the shared texture has been destroyed.
const std::shared_ptr<Texture2D>& DefaultDot() {
    static std::shared_ptr<Texture2D> tex;
    if (!IsAlive(tex)) {
        const int n = 32;
        tex = Texture2D::Create(n, n, "ParticleDot");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The half pixel samples pixel centres: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the dot is symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque up to d = 0.6, then a linear fade to zero at d = 1; d = 0.8 gives 0.5.
                // The corners lie beyond 1 and clamp to zero.
                float a = Mathf::Clamp01((1.f - d) * 2.5f);
                tex->SetPixel32(x, y, Color32(255, 255, 255, static_cast<uint8_t>(a * 255)));
            }
        tex->Apply();
    }
    return tex;
}
}  // namespace

// The bounds may be given in either order. Equal bounds return the value without drawing a random
// number.
float MinMaxFloat::Sample() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

Color MinMaxColor::Sample() const {
    if (min == max) return min;
    return Color::Lerp(min, max, Random::Range(0.f, 1.f));
}

// Keys must be in ascending order of time. Times outside them take the nearest end value, and an
// empty curve gives 1, which leaves the size it multiplies unchanged. With keys (0, 1) and (1, 0),
// t = 0.25 gives 0.75.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            auto [t0, v0] = keys[i - 1];
            auto [t1, v1] = keys[i];
            return t1 > t0 ? Mathf::LerpUnclamped(v0, v1, (t - t0) / (t1 - t0)) : v1;
        }
    return keys.back().second;
}

// Searches keys as ParticleCurve::Evaluate does, with the same need for ascending times. An empty
// gradient gives white, so the start colour is kept.
Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            auto [t0, c0] = keys[i - 1];
            auto [t1, c1] = keys[i];
            return t1 > t0 ? Color::Lerp(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    return keys.back().second;
}

// The raw pointers serve one call only; the callers loop over them at once and store none.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Children are left out because each system starts itself here by its own playOnAwake.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing_ = paused_ = emitting_ = false;
    particles_.clear();
}

// A paused system resumes with its clock, delay and burst counts untouched, and one that is
// already emitting is left alone. Any other restarts its emission clock, while particles still
// alive from an earlier run stay.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->emitDebt_ = 0;
        // A negative delay counts as none.
        ps->delayLeft_ = std::max(0.f, ps->main.startDelay.Sample());
        ps->burstsFired_.assign(ps->emission.bursts.size(), 0);
    }
}

// Without the clearing behavior the living particles stay, and Advance goes on ageing them since
// their motion does not depend on playing_.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = ps->paused_ = ps->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

// An idle, empty system is not marked, because the next Play would then only lift the pause and
// not start it.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

// Works whether or not the system is playing; maxParticles still limits the result.
void ParticleSystem::Emit(int count) { Spawn(std::max(0, count)); }

// Advances from the current state without restarting anything: a system that is not playing only
// ages its living particles. The time is not scaled by simulationSpeed.
void ParticleSystem::Simulate(float t, bool withChildren) {
    if (!std::isfinite(t) || t < 0) {
        Log::Warning("ParticleSystem: cannot simulate " + std::to_string(t) + " seconds");
        return;
    }
    for (ParticleSystem* ps : Family(withChildren)) {
        // Advance in small steps so emission and motion match frame-by-frame play: steps
        // of a 30th of a second, at most kMaxSimulateSteps of them (a longer run would
        // look the same as its last minutes).
        float left = t;
        if (left > kMaxSimulateSteps / 30.f) {
            Log::Warning("ParticleSystem: simulating " + std::to_string(kMaxSimulateSteps / 30) + " of " +
                         std::to_string(t) + " seconds");
            left = kMaxSimulateSteps / 30.f;
        }
        // A t of 0.05 runs one step of a 30th and one of a 60th of a second. The 1e-6 limit drops
        // rounding remainders.
        for (int steps = 0; left > 1e-6f && steps < kMaxSimulateSteps; ++steps) {
            float dt = std::min(left, 1.f / 30.f);
            bool wasPaused = ps->paused_;
            // Advance returns at once while paused, so the pause is lifted for the step and put
            // back afterwards.
            ps->paused_ = false;
            ps->Advance(dt);
            ps->paused_ = wasPaused;
            left -= dt;
        }
    }
}

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * main.simulationSpeed);
}

// Adds up to count particles while the pool has room, a negative maxParticles counting as zero. A
// positive ageBy moves each newcomer ahead by that many seconds in a straight line, without
// gravity.
void ParticleSystem::Spawn(int count, float ageBy) {
    const Mat4 m = transform().localToWorldMatrix();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, main.maxParticles); ++i) {
        Particle p;
        Vec3 pos, dir{0, 1, 0};
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Circle: {
                    float a = Random::Range(0.f, std::max(0.f, shape.arc)) * Mathf::Deg2Rad;
                    // The square root spreads particles evenly over the area: a draw of 0.25 gives
                    // half the radius, and the inner half-radius disc holds a quarter of the area.
                    float r = shape.radius * std::sqrt(Random::Range(0.f, 1.f));
                    dir = {std::cos(a), std::sin(a), 0};
                    pos = dir * r;
                    break;
                }
                case ParticleSystemShapeType::Cone: {
                    float a = Random::Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
                    pos = {Random::Range(-shape.radius, shape.radius), 0, 0};
                    // The angle is measured from +Y, so 30 degrees gives about (-0.5, 0.87, 0).
                    dir = {-std::sin(a), std::cos(a), 0};
                    break;
                }
                case ParticleSystemShapeType::Box:
                    pos = {Random::Range(-0.5f, 0.5f) * shape.boxSize.x, Random::Range(-0.5f, 0.5f) * shape.boxSize.y, 0};
                    break;
                case ParticleSystemShapeType::Edge:
                    pos = {Random::Range(-shape.radius, shape.radius), 0, 0};
                    break;
            }
        }
        Vec3 vel = dir * main.startSpeed.Sample();
        // World particles are converted once, at birth, so later moves of the transform do not
        // carry them along. Local ones are converted when drawn.
        if (world) {
            pos = m.MultiplyPoint(pos);
            vel = m.MultiplyVector(vel);
        }
        p.position = pos;
        p.velocity = vel;
        p.startLifetime = std::max(0.f, main.startLifetime.Sample());
        // Drawing needs a positive lifetime to divide by; a skipped particle still uses up one of
        // count.
        if (p.startLifetime <= 0) continue;
        p.remainingLifetime = p.startLifetime;
        p.startSize = main.startSize.Sample();
        p.rotation = main.startRotation.Sample();
        p.angularVelocity = main.startAngularVelocity.Sample();
        p.startColor = main.startColor.Sample();
        particles_.push_back(p);
        if (ageBy > 0) {
            Particle& q = particles_.back();
            q.remainingLifetime -= ageBy;
            q.position += q.velocity * ageBy;
        }
    }
    // Removes newcomers whose ageBy used up their whole lifetime.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
}

// The negated comparison also turns away NaN. Motion comes before emission, so particles born in
// this step first move in the next one.
void ParticleSystem::Advance(float dt) {
    if (paused_ || !(dt > 0)) return;
    if (!std::isfinite(dt)) {
        Log::Warning("ParticleSystem: ignored a step of " + std::to_string(dt) + " seconds");
        return;
    }
    // Motion of the living particles.
    Vec3 g = Vec3{0, -9.81f, 0} * main.gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position: from rest, with gravityModifier 1 and dt 0.1, the
        // speed becomes -0.981 and the particle drops 0.0981 in the same step.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    // Emission.
    if (playing_ && emitting_) {
        float run = dt;
        if (delayLeft_ > 0) {
            // The delay uses up only its share of the step: 0.25 left of a 1 second step leaves
            // 0.75 for emission.
            float used = std::min(delayLeft_, run);
            delayLeft_ -= used;
            run -= used;
        }
        // Zero, negative and non-finite durations become a tiny positive one, which keeps fmod
        // defined and lets the clock reach the end of a cycle.
        float duration = std::isfinite(main.duration) ? std::max(main.duration, 0.0001f) : 0.0001f;
        // A long step over a looping system runs its last cycles only: particles born
        // within one step are not aged, so earlier cycles would only fill the pool.
        if (main.loop && run > 2 * duration) run = duration + std::fmod(run, duration);
        for (int cycles = 0; run > 0 && emitting_ && cycles < kMaxCycles; ++cycles) {
            // The step is cut at the end of the cycle, so the clock can wrap and bursts can be
            // rearmed before the rest is run.
            float step = std::min(run, duration - time_);
            float t1 = time_ + step;
            if (emission.enabled) {
                // Fractions carry over between steps: a rate of 10 over 0.25 seconds gives 2.5, so
                // two are born and 0.5 is kept, and the next equal step gives three.
                emitDebt_ += emission.rateOverTime.Sample() * step;
                if (!(emitDebt_ >= 0)) emitDebt_ = 0;  // a negative or undefined rate emits nothing
                // The pool cannot take more than this, and the limit also bounds the cast to int
                // after a huge rate.
                emitDebt_ = std::min(emitDebt_, static_cast<float>(std::max(0, main.maxParticles)) + 1.f);
                int n = static_cast<int>(emitDebt_);
                emitDebt_ -= n;
                Spawn(n);
                // Keeps the counts in step with a burst list edited during play, so the indexing
                // below stays in range.
                if (burstsFired_.size() != emission.bursts.size()) burstsFired_.assign(emission.bursts.size(), 0);
                for (size_t i = 0; i < emission.bursts.size(); ++i) {
                    const ParticleBurst& b = emission.bursts[i];
                    int cycles = std::max(1, b.cycles);
                    // Fires every repeat due by t1. With time 0.5, interval 0.25, three cycles and
                    // a duration of 1, a step reaching 0.8 fires the repeats at 0.5 and 0.75; the
                    // one at 1.0 falls on the end and does not fire.
                    while (burstsFired_[i] < cycles) {
                        float at = b.time + burstsFired_[i] * std::max(0.f, b.interval);
                        if (at > t1 || (at >= duration && at > 0)) break;
                        Spawn(b.count);
                        ++burstsFired_[i];
                        // Cycles without interval fire together: once the pool is full the
                        // rest add nothing (and a huge count would loop for long).
                        if (b.interval <= 0 && static_cast<int>(particles_.size()) >= main.maxParticles)
                            burstsFired_[i] = cycles;
                    }
                }
            }
            time_ = t1;
            run -= step;
            // The tolerance absorbs rounding in the summed steps. A loop rearms its bursts but
            // keeps emitDebt_, so the fraction of a particle passes into the next cycle.
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0;
                    burstsFired_.assign(emission.bursts.size(), 0);
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // A finished system counts as playing until its last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Starts as a point at the transform, which is also the result without particles, and grows to
// hold the particle centres; their size is not added.
Bounds ParticleSystem::bounds() const {
    Bounds b(transform().position(), Vec3::zero());
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Mat4 m = transform().localToWorldMatrix();
    for (const Particle& p : particles_) b.Encapsulate(world ? p.position : m.MultiplyPoint(p.position));
    return b;
}

void ParticleSystem::Emit(DrawList& out, const RenderView& view) {
    if (!isActiveAndEnabled() || particles_.empty() || view.space != DrawSpace::World) return;
    if (view.Culls(gameObject().layer())) return;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Mat4 m = transform().localToWorldMatrix();
    Vec3 ls = transform().lossyScale();
    // Local particles scale with the larger of the X and Y scales, so quads stay square: a scale
    // of (2, 3, 1) gives 3.
    float scale = world ? 1.f : std::max(std::fabs(ls.x), std::fabs(ls.y));
    DrawItem item = BaseItem();
    item.texture = IsAlive(texture) ? texture : std::static_pointer_cast<Texture>(DefaultDot());
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    verts.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at death, the time axis of both over-lifetime settings.
        float life = p.startLifetime > 0 ? Mathf::Clamp01(p.age() / p.startLifetime) : 1.f;
        float size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1.f) * scale;
        Color c = p.startColor;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(life);
        Vec3 centre = world ? p.position : m.MultiplyPoint(p.position);
        float h = size * 0.5f;
        float a = p.rotation * Mathf::Deg2Rad;
        // Including h makes ex and ey half edges at right angles: size 2 without rotation gives
        // (1, 0) and (0, 1), so the corners lie 1 away on each axis.
        float cs = std::cos(a) * h, sn = std::sin(a) * h;
        Vec3 ex{cs, sn, 0}, ey{-sn, cs, 0};
        Color32 c32 = Color32::From(c);
        uint32_t base = static_cast<uint32_t>(verts.size());
        verts.push_back({centre - ex - ey, {0, 0}, c32});
        verts.push_back({centre + ex - ey, {1, 0}, c32});
        verts.push_back({centre + ex + ey, {1, 1}, c32});
        verts.push_back({centre - ex + ey, {0, 1}, c32});
        // Two triangles share the corners 0 and 2. The base offset makes the second particle use
        // 4, 5, 6, 6, 7, 4.
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) idx.push_back(base + k);
    }
    out.Add(item, verts, idx);
    visible_ = true;
}

}  // namespace engine
