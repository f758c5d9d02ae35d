// SkeletonAnimation: the first skeletal runtime stand-in. Its data lists animations by
// name with durations; animations are set by name on tracks of its AnimationState
// (track 0 is the one the game uses), looping or not, under `timeScale`, in game time.
//
//   auto* e = skel.state().SetAnimation(0, "talk", false);
//   e->Complete.AddListener([](TrackEntry& t) { ... });
//
// Events of an entry (and of the whole state, for every entry): Start when it begins
// (on the first update after it was set, so listeners added right after the call
// hear it), Complete each time it reaches the end of its duration (every loop when
// looping; a non-looping entry then holds its last pose), End when it is replaced or
// the track is cleared. An unknown name logs an error and sets nothing.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal_puppet.h"
#include "engine/core/events.h"

namespace engine {

class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    float animationDuration() const { return duration_; }
    bool loop = false;
    float timeScale = 1;
    // Seconds since the entry started (scaled), and that time within one loop.
    float trackTime() const { return trackTime_; }
    float animationTime() const;
    bool isComplete() const { return completions_ > 0; }
    int trackIndex() const { return track_; }
    Event<TrackEntry&> Start, Complete, End;

private:
    friend class AnimationState;
    std::string name_;
    float duration_ = 0;
    float trackTime_ = 0;
    float delay_ = 0;  // queued entries: seconds after the previous one's start
    int track_ = 0;
    int completions_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

class SkeletonAnimation;

class AnimationState {
public:
    float timeScale = 1;
    // Replaces what plays on `track`; null when the name is unknown.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the current one of `track`; it starts `delay` seconds
    // after the current one started, or when it completes when `delay` <= 0.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    Event<TrackEntry&> Start, Complete, End;

    void Update(float dt);

private:
    friend class SkeletonAnimation;
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& name, bool loop);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    void Fire(Event<TrackEntry&> TrackEntry::*ev, Event<TrackEntry&>& stateEv, const std::shared_ptr<TrackEntry>& e);
    std::vector<Track> tracks_;
    SkeletonAnimation* owner_ = nullptr;  // set by the owning component, never outlives it
};

class SkeletonAnimation : public SkeletalPuppet {
public:
    SkeletonAnimation();
    SkeletonAnimation(const SkeletonAnimation& o);
    float timeScale = 1;
    // Set on enable when not empty (looping as `loop` says).
    std::string startingAnimation;
    bool startingLoop = true;

    AnimationState& state() { return state_; }

    void OnEnable() override;
    void Update() override;

protected:
    float motionTime() const override;
    float motionLength() const override;

private:
    engine::AnimationState state_;
};

}  // namespace engine
