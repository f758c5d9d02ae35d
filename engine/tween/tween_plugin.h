// What a tween animates: a plugin reads the start value from its target when the tween
// starts, and writes the value at an eased progress on every step. Shortcuts and other
// engine modules make their own plugins (or use the getter/setter ones of value_plugin.h).
#pragma once

namespace engine {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start value; works out the end value (relative: start + the given value).
    virtual void Startup(bool relative) = 0;
    // Turns the tween into a "from" tween at once: the given value (relative: current +
    // value) becomes the start and is written now; the current value becomes the end.
    // Answers false when the plugin has no such form (the tween then runs forwards).
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    // Writes the value at eased progress `eased` (0 = start, 1 = end; may overshoot).
    // `increments` counts the completed loops of an incremental loop (0 otherwise).
    virtual void Apply(float eased, int increments) = 0;
    // Distance from start to end, for speed-based durations (after Startup).
    virtual float Distance() const { return 0.f; }
    // Snap written values to whole numbers.
    virtual void SetSnapping(bool /*snap*/) {}
};

}  // namespace engine
