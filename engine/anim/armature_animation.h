// ArmatureAnimation: the second skeletal runtime stand-in, for exported armatures.
// It lists its animation names, plays one by name (a number of times, 0 = for ever)
// with or without a completion callback, and has slots whose display index picks the
// picture they show. Time is game time under `timeScale`.
//
// The completion callback runs once, after playTimes x the animation's duration; playing
// another animation (or Stop) before then drops it. An unknown name logs an error and
// plays nothing (the callback never runs).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeletal_puppet.h"

namespace engine {

class ArmatureAnimation : public SkeletalPuppet {
public:
    float timeScale = 1;
    // Played on enable when not empty (for ever).
    std::string startingAnimation;

    std::vector<std::string> animationNames() const;
    bool HasAnimation(const std::string& name) const;
    // Seconds of one play of `name` (0 when unknown).
    float GetDuration(const std::string& name) const;
    bool Play(const std::string& name, int playTimes = 1, std::function<void()> onComplete = {});
    bool Play(const std::string& name, std::function<void()> onComplete) { return Play(name, 1, std::move(onComplete)); }
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isCompleted() const { return completed_; }
    const std::string& lastAnimationName() const { return current_; }
    // Seconds into the current play.
    float currentTime() const { return time_; }
    SkeletonSlot* GetSlot(const std::string& name) { return FindSlot(name); }

    void OnEnable() override;
    void Update() override;

protected:
    float motionTime() const override;
    float motionLength() const override;

private:
    std::string current_;
    float duration_ = 0;
    float time_ = 0;
    int playTimes_ = 1;
    bool playing_ = false;
    bool completed_ = false;
    std::function<void()> onComplete_;
    unsigned playId_ = 0;
};

}  // namespace engine
