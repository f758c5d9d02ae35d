// Getter/setter plugins: the generic value tween, one axis of a vector, and blendable
// offsets that add up when several run on the same value.
#pragma once
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_plugin.h"

namespace engine {

namespace tween_math {
inline float Snap(float v) { return std::round(v); }
inline Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
inline Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Vec4 Snap(Vec4 v) { return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)}; }
// Colours come back unrounded, so snapping has no effect on a colour tween. Rounding channels
// between 0 and 1 would leave just 0 or 1.
inline Color Snap(Color c) { return c; }
inline float Length(float v) { return std::fabs(v); }
inline float Length(Vec2 v) { return v.magnitude(); }
inline float Length(Vec3 v) { return v.magnitude(); }
inline float Length(Vec4 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }
inline float Length(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
template <class T>
constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                            std::is_same_v<T, Vec4> || std::is_same_v<T, Color>;
}  // namespace tween_math

// start + (end - start) * eased, written through `set`.
template <class T>
class ValuePlugin : public TweenPlugin {
public:
    static_assert(tween_math::kTweenable<T>, "tweenable values: float, Vec2, Vec3, Vec4, Color");
    ValuePlugin(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), arg_(end) {}

    // Reads the getter here rather than in the constructor, so the tween starts from the value at
    // the time of this call. With a current value of 10 and arg_ 5 it runs from 10 to 5, or from
    // 10 to 15 when relative.
    void Startup(bool relative) override {
        start_ = get_();
        end_ = relative ? start_ + arg_ : arg_;
    }
    // Turns the tween round: the current value becomes the end and arg_ gives the start. With a
    // current value of 10 and arg_ 5 it runs from 5 to 10, or from 15 to 10 when relative. The
    // start is written at once, so the value jumps before the first Apply.
    bool MakeFrom(bool relative) override {
        T current = get_();
        start_ = relative ? current + arg_ : arg_;
        end_ = current;
        set_(start_);
        return true;
    }
    void Apply(float eased, int increments) override {
        T v;
        // Each increment shifts the result by one full range: start 0, end 10, eased 0.5 and
        // increments 2 give 25. The exact tests bypass the arithmetic, whose float rounding could
        // miss the end value slightly.
        if (increments == 0 && eased == 1.f) v = end_;  // land exactly on the end value
        else if (increments == 0 && eased == 0.f) v = start_;
        else v = start_ + (end_ - start_) * (eased + static_cast<float>(increments));
        // Rounds just the written value; start_ and end_ stay exact, so rounding does not build up
        // between calls.
        set_(snap_ ? tween_math::Snap(v) : v);
    }
    float Distance() const override { return tween_math::Length(end_ - start_); }
    void SetSnapping(bool s) override { snap_ = s; }

    T start() const { return start_; }
    T end() const { return end_; }

protected:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T arg_;
    T start_{}, end_{};
    bool snap_ = false;
};

// Adds its offset to the value as it stands, so several run side by side on one value.
// The given value is always the offset (relative by nature).
template <class T>
class BlendablePlugin : public TweenPlugin {
public:
    BlendablePlugin(std::function<T()> get, std::function<void(T)> set, T by)
        : get_(std::move(get)), set_(std::move(set)), by_(by) {}
    // The relative flag is ignored because by_ is an offset either way. Clearing applied_ makes a
    // new run add its whole offset again.
    void Startup(bool) override { applied_ = T{}; }
    void Apply(float eased, int increments) override {
        // Adds just the difference from the previous call. With by_ 10, eased 0.3 and then 0.5 add
        // 3 and then 2, so whatever others wrote to the value in between is kept.
        T offset = by_ * (eased + static_cast<float>(increments));
        T v = get_() + (offset - applied_);
        applied_ = offset;
        set_(snap_ ? tween_math::Snap(v) : v);
    }
    float Distance() const override { return tween_math::Length(by_); }
    void SetSnapping(bool s) override { snap_ = s; }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T by_;
    // The part of the offset that earlier Apply calls have already added to the value.
    T applied_{};
    bool snap_ = false;
};

namespace Tweens {
// type_identity_t keeps get and set out of template deduction, so T comes from `end` alone and
// lambdas can convert to std::function.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
         T end, float duration) {
    static_assert(tween_math::kTweenable<T>, "tweenable values: float, Vec2, Vec3, Vec4, Color");
    return Custom(std::make_unique<ValuePlugin<T>>(std::move(get), std::move(set), end), duration);
}
}  // namespace Tweens

}  // namespace engine
