// The state of one tween or sequence, kept in the tween manager's pool. Internal to
// engine/tween: game code uses the handles of tween.h.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_plugin.h"

namespace engine::detail {

struct TweenCore;

struct SequenceItem {
    TweenCore* tween = nullptr;     // a nested tween or sequence, or
    std::function<void()> callback;  // a callback at `start`
    double start = 0;
    double length = 0;
};

struct TweenCore {
    // identity in the pool
    uint32_t slot = 0;
    uint32_t gen = 1;
    bool inUse = false;
    bool isSequence = false;

    // what it acts on
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    std::shared_ptr<LifeToken> ownerLife;
    std::string id;
    std::unique_ptr<TweenPlugin> plugin;

    // settings
    double duration = 0;  // one loop (a speed until start-up when speed-based)
    double delay = 0;
    Ease ease = Ease::Unset;
    float overshoot = Eases::DefaultOvershoot;
    float period = Eases::DefaultPeriod;
    std::function<float(float)> easeFn;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    bool snapping = false;
    float timeScale = 1.f;

    // state
    int firstFrame = 0;       // frame of the first step
    bool playing = true;
    bool valuesReady = false;  // start values read (or a "from" written)
    bool speedApplied = false;  // a speed-based duration worked out
    bool startFired = false;
    bool delayDone = false;
    bool complete = false;
    bool killed = false;
    double delayElapsed = 0;
    double fullPos = 0;  // over all loops, delay excluded
    int completedLoops = 0;
    TweenCore* parent = nullptr;

    // sequences
    std::vector<SequenceItem> items;
    double seqPos = -1;  // position on the timeline; -1 before its start
    double lastStart = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    static Tween MakeTween(const TweenCore* c) { return Tween(c); }
    static Sequence MakeSequence(const TweenCore* c) { return Sequence(c); }
    static TweenCore* Of(const TweenHandle& h) { return h.core(); }
};

}  // namespace engine::detail
