// Plugins for motions that are not a straight line from start to end: jumps (arcs over
// a straight move), shakes (random strokes around the start value, ending on it) and
// punches (a push towards a vector that springs back to the start). They work on any
// Vec3 reached through a getter and a setter, so transforms and UI rectangles share them.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_plugin.h"

namespace engine {

using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;

// Moves to `end` while the y offset makes `jumps` arcs of height `power`.
// Ends exactly at the end value.
class JumpPlugin : public TweenPlugin {
public:
    JumpPlugin(Vec3Getter get, Vec3Setter set, Vec3 end, float power, int jumps);
    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    float Distance() const override;
    void SetSnapping(bool s) override { snap_ = s; }

private:
    Vec3Getter get_;
    Vec3Setter set_;
    Vec3 arg_, start_, end_;
    float power_;
    int jumps_;
    bool snap_ = false;
};

// Offsets from the start value along a path of strokes: about `vibrato` strokes per
// second, each turning back from the previous one by 180 degrees give or take
// `randomness` degrees, of the size `strength` (per axis), shrinking to nothing with
// `fadeOut`. The path ends on the start value.
class ShakePlugin : public TweenPlugin {
public:
    ShakePlugin(Vec3Getter get, Vec3Setter set, float duration, Vec3 strength, int vibrato, float randomness,
                bool fadeOut);
    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    void SetSnapping(bool s) override { snap_ = s; }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3Getter get_;
    Vec3Setter set_;
    float duration_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 start_;
    std::vector<Vec3> points_;
    bool snap_ = false;
};

// A push to start + `punch`, then swings back and forth around the start value with a
// shrinking size (the swings past the start are `elasticity` times the size, 0 to 1),
// about `vibrato` swings per second. Ends on the start value.
class PunchPlugin : public TweenPlugin {
public:
    PunchPlugin(Vec3Getter get, Vec3Setter set, float duration, Vec3 punch, int vibrato, float elasticity);
    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    void SetSnapping(bool s) override { snap_ = s; }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3Getter get_;
    Vec3Setter set_;
    float duration_;
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_;
    std::vector<Vec3> points_;
    bool snap_ = false;
};

namespace tween_math {
// Position on a polyline of equally timed points at progress `t` in [0, 1].
Vec3 AlongPoints(const std::vector<Vec3>& points, float t);
}  // namespace tween_math

}  // namespace engine
