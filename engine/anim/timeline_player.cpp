/*
 * Moves a playhead along a timeline and fires the callbacks it passes. Update feeds frame time to
 * Evaluate, which does the stepping, and Play calls it with 0 for the callbacks at the very start.
 * Evaluate works only while state_ is Playing and checks again after each callback, since a
 * callback may pause, stop or destroy the player.
 */
#include "engine/anim/timeline_player.h"

#include <cmath>

#include <algorithm>

#include "engine/core/core.h"

namespace engine {

void TimelinePlayer::AddCallback(float time, std::function<void()> fn) {
    callbacks_.push_back({time, std::move(fn)});
    // The stable sort keeps callbacks of equal time in the order they were added.
    std::stable_sort(callbacks_.begin(), callbacks_.end(), [](const Callback& a, const Callback& b) { return a.time < b.time; });
}

void TimelinePlayer::Play() {
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        return;
    }
    time_ = 0;
    state_ = PlayState::Playing;
    // Callbacks at time 0 fire at once.
    Evaluate(0);
}

void TimelinePlayer::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}
void TimelinePlayer::Resume() {
    if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void TimelinePlayer::Stop() {
    if (state_ == PlayState::Stopped) return;
    // Set before the event, so a listener that calls Stop returns at once and one that calls Play
    // is not undone.
    state_ = PlayState::Stopped;
    time_ = 0;
    stopped.Invoke(*this);
}

void TimelinePlayer::setTime(float t) { time_ = std::clamp(t, 0.f, std::max(0.f, duration)); }

void TimelinePlayer::OnEnable() {
    if (playOnAwake) Play();
}
void TimelinePlayer::OnDisable() {
    if (state_ != PlayState::Stopped) Stop();
}

void TimelinePlayer::Update() {
    if (state_ == PlayState::Playing) Evaluate(Time::deltaTime());
}

void TimelinePlayer::Evaluate(float dt) {
    if (state_ != PlayState::Playing) return;
    Ref<TimelinePlayer> self(this);
    float len = std::max(0.f, duration);
    float from = time_;
    float to = time_ + (std::isfinite(dt) ? std::max(0.f, dt) : 0.f);
    // A step over many loops of a short timeline runs its last two loops only: each
    // loop fires the same callbacks, and the count would be unbounded.
    if (wrapMode == TimelineWrapMode::Loop && len > 0 && to - from > 2 * len) to = from + len + std::fmod(to - from, len);
    auto fire = [&](float a, float b, bool includeA) {
        auto cbs = callbacks_;  // a callback may add or clear callbacks
        for (auto& c : cbs) {
            bool in = includeA ? (c.time >= a && c.time <= b) : (c.time > a && c.time <= b);
            if (!in || c.time > len) continue;
            if (c.fn) Engine::SafeCall("timeline callback", c.fn);
            // self is tested first, because state_ must not be read once the callback has
            // destroyed this object.
            if (!self || state_ != PlayState::Playing) return false;
        }
        return true;
    };
    // Steps normally leave out their start, which the step before already fired; only a pass
    // beginning at 0 includes it.
    bool startPass = dt == 0 && from == 0;
    while (true) {
        float end = std::min(to, len);
        if (!fire(from, end, startPass)) return;
        startPass = false;
        if (to < len || len <= 0) {
            time_ = std::min(to, len);
            // An empty timeline ends here in every wrap mode; looping over it would never finish.
            if (len <= 0 && dt > 0) break;
            return;
        }
        // Reached the end.
        if (wrapMode == TimelineWrapMode::Loop && len > 0) {
            // With a length of 2, a step of 1 from 1.5 fires (1.5, 2], then [0, 0.5].
            to -= len;
            from = 0;
            startPass = true;
            time_ = 0;
            continue;
        }
        time_ = len;
        if (wrapMode == TimelineWrapMode::Hold) return;
        break;
    }
    Stop();
}

}  // namespace engine
