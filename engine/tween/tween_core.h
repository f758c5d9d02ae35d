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

struct alignas(64) TweenCore {
    // The first cache line holds all that a running tween reads on a step (with a plain
    // ease), so that the step touches as little memory as it can; the rest is read when
    // a tween starts, ends, loops or is set up.
    TweenPlugin* plugin = nullptr;    // owned by `ownedPlugin`
    LifeToken* targetLife = nullptr;  // held by `targetHold`
    double duration = 0;  // one loop (a speed until start-up when speed-based)
    double fullPos = 0;   // over all loops, delay excluded
    int firstFrame = 0;   // frame of the first step
    int completedLoops = 0;
    float timeScale = 1.f;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    bool inUse = false;
    bool killed = false;
    bool nested = false;  // inside a sequence (`parent` is set)
    bool playing = true;
    bool complete = false;
    bool unscaled = false;
    bool isSequence = false;
    bool delayDone = false;
    bool startFired = false;
    bool valuesReady = false;   // start values read (or a "from" written)
    bool speedBased = false;
    bool speedApplied = false;  // a speed-based duration worked out
    bool hasEaseFn = false;     // easeFn is set
    bool hasOnUpdate = false;   // onUpdate is set

    // back and elastic eases
    float overshoot = Eases::DefaultOvershoot;
    float period = Eases::DefaultPeriod;

    // identity in the pool
    uint32_t slot = 0;
    uint32_t gen = 1;

    // settings and state read now and then
    bool relative = false;
    bool autoKill = true;
    bool snapping = false;
    int loops = 1;  // -1 endless
    double delay = 0;
    double delayElapsed = 0;
    TweenCore* parent = nullptr;
    LifeToken* ownerLife = nullptr;  // held by `ownerHold`

    // what it acts on
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> targetHold;
    std::shared_ptr<LifeToken> ownerHold;
    std::unique_ptr<TweenPlugin> ownedPlugin;
    std::string id;
    std::function<float(float)> easeFn;

    // sequences
    std::vector<SequenceItem> items;
    double seqPos = -1;  // position on the timeline; -1 before its start
    double lastStart = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetPlugin(std::unique_ptr<TweenPlugin> p) {
        ownedPlugin = std::move(p);
        plugin = ownedPlugin.get();
    }
    void SetTargetLife(std::shared_ptr<LifeToken> life) {
        targetHold = std::move(life);
        targetLife = targetHold.get();
    }
    void SetOwnerLife(std::shared_ptr<LifeToken> life) {
        ownerHold = std::move(life);
        ownerLife = ownerHold.get();
    }

    static Tween MakeTween(const TweenCore* c) { return Tween(c); }
    static Sequence MakeSequence(const TweenCore* c) { return Sequence(c); }
    static TweenCore* Of(const TweenHandle& h) { return h.core(); }
};

}  // namespace engine::detail
