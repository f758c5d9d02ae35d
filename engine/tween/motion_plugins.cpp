/*
 * Computes motions that leave the straight line between two values. Startup reads the current
 * value through the getter and must run before Apply, which turns eased progress into a Vec3 and
 * hands it to the setter. A jump adds parabolic arcs to a straight move, while shake and punch
 * build a list of offsets once in Startup and then walk it with AlongPoints.
 */
#include "engine/tween/motion_plugins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/value_plugin.h"

namespace engine {

Vec3 tween_math::AlongPoints(const std::vector<Vec3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    int segments = static_cast<int>(points.size()) - 1;
    float s = std::clamp(t, 0.f, 1.f) * static_cast<float>(segments);
    // The min keeps t = 1 inside the last segment, so points[i + 1] exists. With 5 points, t = 1
    // gives s = 4, i = 3 and f = 1, which is the last point.
    int i = std::min(static_cast<int>(std::floor(s)), segments - 1);
    float f = s - static_cast<float>(i);
    return Vec3::LerpUnclamped(points[i], points[i + 1], f);
}

namespace {
int StrokeCount(int vibrato, float duration) {
    // Strokes per second times seconds, with negatives taken as 0: 10 over 0.5 s gives 5. The
    // minimum of 2 leaves at least one point between the resting ends and keeps n - 1 in
    // PunchPlugin::Startup above zero.
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.f, duration))));
}
}  // namespace

// ---------------------------------------------------------------- jump

JumpPlugin::JumpPlugin(Vec3Getter get, Vec3Setter set, Vec3 end, float power, int jumps)
    : get_(std::move(get)), set_(std::move(set)), arg_(end), power_(power), jumps_(std::max(1, jumps)) {}

void JumpPlugin::Startup(bool relative) {
    start_ = get_();
    end_ = relative ? start_ + arg_ : arg_;
}

void JumpPlugin::Apply(float eased, int increments) {
    Vec3 v;
    // Writes the stored end itself, since start plus change can miss it by rounding.
    if (eased == 1.f && increments == 0) {
        v = end_;
    } else {
        Vec3 change = end_ - start_;
        // Each increment shifts the move by one whole change, so 2 increments at eased 0.25 land
        // 2.25 changes from the start.
        float u = eased + static_cast<float>(increments);
        v = start_ + change * u;
        float s = std::clamp(eased, 0.f, 1.f) * static_cast<float>(jumps_);
        if (s < static_cast<float>(jumps_)) {
            // f is the progress within the current arc, and 4f(1 - f) peaks at 1 in its middle.
            // With 2 jumps, eased 0.25 gives s = 0.5 and the full power.
            float f = s - std::floor(s);
            v.y += power_ * 4.f * f * (1.f - f);
        }
    }
    set_(snap_ ? tween_math::Snap(v) : v);
}

float JumpPlugin::Distance() const { return (end_ - start_).magnitude(); }

// ---------------------------------------------------------------- shake

ShakePlugin::ShakePlugin(Vec3Getter get, Vec3Setter set, float duration, Vec3 strength, int vibrato,
                         float randomness, bool fadeOut)
    : get_(std::move(get)),
      set_(std::move(set)),
      duration_(duration),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomness, 0.f, 180.f)),
      fadeOut_(fadeOut) {}

void ShakePlugin::Startup(bool) {
    start_ = get_();
    int n = StrokeCount(vibrato_, duration_);
    // The first and last offsets stay zero, so the path leaves from the start value and returns to
    // it.
    points_.assign(static_cast<size_t>(n) + 1, Vec3{});
    float a = Random::Range(0.f, 360.f);
    float b = Random::Range(0.f, 360.f);
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            a += 180.f + Random::Range(-randomness_, randomness_);
            b += 180.f + Random::Range(-randomness_, randomness_);
        }
        // With n = 5 the fading sizes are 1, 0.8, 0.6 and 0.4; the final segment then leads to
        // zero.
        float size = fadeOut_ ? 1.f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.f;
        float ra = a * Mathf::Deg2Rad, rb = b * Mathf::Deg2Rad;
        points_[i] = Vec3{strength_.x * std::cos(ra), strength_.y * std::sin(ra), strength_.z * std::cos(rb)} * size;
    }
}

void ShakePlugin::Apply(float eased, int) {
    // Increments are ignored, so every loop repeats around the same start. Eased values below 0
    // are clamped in AlongPoints and give the start too.
    Vec3 v = eased >= 1.f ? start_ : start_ + tween_math::AlongPoints(points_, eased);
    set_(snap_ ? tween_math::Snap(v) : v);
}

// ---------------------------------------------------------------- punch

PunchPlugin::PunchPlugin(Vec3Getter get, Vec3Setter set, float duration, Vec3 punch, int vibrato, float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      duration_(duration),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

void PunchPlugin::Startup(bool) {
    start_ = get_();
    int n = StrokeCount(vibrato_, duration_);
    points_.assign(static_cast<size_t>(n) + 1, Vec3{});
    for (int i = 1; i < n; ++i) {
        // Odd points push along the punch, even ones swing back scaled by elasticity. With n = 5
        // and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125.
        float size = 1.f - static_cast<float>(i - 1) / static_cast<float>(n - 1);
        float side = (i % 2 == 1) ? 1.f : -elasticity_;
        points_[i] = punch_ * (size * side);
    }
}

void PunchPlugin::Apply(float eased, int) {
    Vec3 v = eased >= 1.f ? start_ : start_ + tween_math::AlongPoints(points_, eased);
    set_(snap_ ? tween_math::Snap(v) : v);
}

}  // namespace engine
