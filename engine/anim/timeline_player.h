// TimelinePlayer: plays a timeline of `duration` seconds in game time, with callbacks
// at chosen times along it. Play starts from the start (or resumes a paused one),
// Pause holds it, Resume goes on, Stop ends it and raises `stopped`. At the end: with
// wrapMode None it stops (and raises `stopped`), Hold stays at the end playing, Loop
// starts over (callbacks fire again each pass).
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"

namespace engine {

enum class PlayState { Stopped, Playing, Paused };
enum class TimelineWrapMode { None, Hold, Loop };

class TimelinePlayer : public Component {
public:
    float duration = 1;
    TimelineWrapMode wrapMode = TimelineWrapMode::None;
    bool playOnAwake = false;
    Event<TimelinePlayer&> stopped;

    // Calls `fn` when the playhead reaches `time` (kept across plays).
    void AddCallback(float time, std::function<void()> fn);
    void ClearCallbacks() { callbacks_.clear(); }

    void Play();
    void Pause();
    void Resume();
    void Stop();
    PlayState state() const { return state_; }
    float time() const { return time_; }
    // Moves the playhead; callbacks between the old and new time do not fire.
    void setTime(float t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Moves the playhead by `dt` seconds now.
    void Evaluate(float dt);

private:
    struct Callback {
        float time;
        std::function<void()> fn;
    };
    std::vector<Callback> callbacks_;
    PlayState state_ = PlayState::Stopped;
    float time_ = 0;
};

}  // namespace engine
