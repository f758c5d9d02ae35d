/*
 * Runs one named animation at a time as a clock: Play looks up the duration and resets the time,
 * Update advances it and ends the run after the requested number of plays. No pose is computed
 * here; motionTime and motionLength hand the clock to SkeletalPuppet, which turns it into movement
 * when drawing.
 */
#include "engine/anim/armature_animation.h"

#include <cmath>

#include "engine/core/core.h"

namespace engine {

std::vector<std::string> ArmatureAnimation::animationNames() const {
    std::vector<std::string> out;
    if (skeletonData())
        for (auto& a : skeletonData()->animations()) out.push_back(a.name);
    return out;
}

bool ArmatureAnimation::HasAnimation(const std::string& name) const {
    return skeletonData() && skeletonData()->FindAnimation(name);
}

float ArmatureAnimation::GetDuration(const std::string& name) const {
    const SkeletonAnimationInfo* a = skeletonData() ? skeletonData()->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.f;
}

bool ArmatureAnimation::Play(const std::string& name, int playTimes, std::function<void()> onComplete) {
    const SkeletonAnimationInfo* a = skeletonData() ? skeletonData()->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Error("ArmatureAnimation: no animation '" + name + "' on '" + gameObject().name() + "'");
        return false;
    }
    ++playId_;
    current_ = name;
    duration_ = a->duration;
    time_ = 0;
    // Negative counts become 0, which Update treats as endless.
    playTimes_ = std::max(0, playTimes);
    playing_ = true;
    completed_ = false;
    onComplete_ = std::move(onComplete);
    return true;
}

void ArmatureAnimation::Stop() {
    ++playId_;
    playing_ = false;
    onComplete_ = nullptr;
}

void ArmatureAnimation::OnEnable() {
    Renderer::OnEnable();
    // An animation still playing when the object is enabled again goes on from where it was.
    if (!startingAnimation.empty() && !playing_) Play(startingAnimation, 0);
}

void ArmatureAnimation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime() * timeScale;
    if (playTimes_ == 0) return;
    // The small tolerance keeps float rounding from delaying the end by a frame. Two plays of a 3
    // second animation end at 6.
    if (time_ + 1e-6f < duration_ * static_cast<float>(playTimes_)) return;
    time_ = duration_ * static_cast<float>(playTimes_);
    playing_ = false;
    completed_ = true;
    // The callback is moved out and the state settled before the call, because it may call Play
    // and store a callback of its own, which must not be cleared afterwards.
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) Engine::SafeCall("armature completion", cb);
}

float ArmatureAnimation::motionTime() const { return duration_ > 0 ? std::fmod(time_, duration_) : 0.f; }
// Zero once playback ends, which puts the puppet back in its rest pose.
float ArmatureAnimation::motionLength() const { return playing_ ? duration_ : 0.f; }

}  // namespace engine
