/*
 * Plays named animations on numbered tracks, each with a current entry and a queue of followers.
 * SetAnimation and AddAnimation create entries through Make; Update advances them, reports Start,
 * Complete and End, and promotes queued ones. Listeners run in the middle of these steps and may
 * change the tracks, so state is put in place before an event fires and checked again after it.
 * Track 0 alone drives the drawn motion.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/core.h"

namespace engine {

namespace {
// Most loop completions one update reports (a long frame over a very short animation).
constexpr int kMaxCompletions = 64;
}  // namespace

// At track time 5 with a duration of 2, a looping entry gives 1 and a one-shot holds at 2.
float TrackEntry::animationTime() const {
    if (duration_ <= 0) return 0;
    if (loop) return std::fmod(trackTime_, duration_);
    return std::min(trackTime_, duration_);
}

// Checks the request and builds an entry without attaching it. A negative track gives null
// silently, an unknown name gives null with an error logged.
std::shared_ptr<TrackEntry> AnimationState::Make(int track, const std::string& name, bool loop) {
    if (track < 0) return nullptr;
    const SkeletonAnimationInfo* info = nullptr;
    if (owner_ && owner_->skeletonData()) info = owner_->skeletonData()->FindAnimation(name);
    if (!info) {
        Log::Error("SkeletonAnimation: no animation '" + name + "'" +
                   (owner_ ? " on '" + owner_->gameObject().name() + "'" : std::string()));
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->name_ = name;
    e->duration_ = info->duration;
    e->loop = loop;
    e->track_ = track;
    // Growing may move the tracks in memory, so callers take their Track reference after Make
    // returns.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    return e;
}

void AnimationState::Fire(Event<TrackEntry&> TrackEntry::*ev, Event<TrackEntry&>& stateEv,
                          const std::shared_ptr<TrackEntry>& e) {
    std::shared_ptr<TrackEntry> keep = e;  // listeners may replace the entry
    ((*keep).*ev).Invoke(*keep);
    stateEv.Invoke(*keep);
}

// The flag is set before the event, so an entry reports End at most once even if a listener comes
// back here.
void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    if (!e || e->ended_) return;
    e->ended_ = true;
    Fire(&TrackEntry::End, End, e);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    auto old = t.current;
    auto queued = std::move(t.queue);
    t.queue.clear();
    // The new entry is in place before the old ones report End, so a listener asking for the
    // current entry sees the new one. The Track reference is not used after that, since a listener
    // may grow tracks_.
    t.current = e;
    EndEntry(old);
    for (auto& q : queued) EndEntry(q);
    return e.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (!t.current) {
        t.current = e;
        e->delay_ = std::max(0.f, delay);
        return e.get();
    }
    const TrackEntry& prev = t.queue.empty() ? *t.current : *t.queue.back();
    // The delay is measured on the previous entry's track time. Zero or less means after one play
    // of it: behind a 2 second animation the new entry starts at 2, even if that animation loops.
    e->delay_ = delay > 0 ? delay : prev.duration_;
    t.queue.push_back(e);
    return e.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    // The track is emptied first, so anything a listener sets during End survives.
    auto old = std::move(t.current);
    auto queued = std::move(t.queue);
    t.current.reset();
    t.queue.clear();
    EndEntry(old);
    for (auto& q : queued) EndEntry(q);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float dt) {
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        // Holding a shared pointer keeps the entry alive while its listeners replace it on the
        // track.
        auto e = tracks_[ti].current;
        if (!e) continue;
        if (e->delay_ > 0 && !e->started_) {  // first entry added with a delay
            e->delay_ -= dt * timeScale * e->timeScale;
            if (e->delay_ > 0) continue;
            e->delay_ = 0;
        }
        if (!e->started_) {
            e->started_ = true;
            Fire(&TrackEntry::Start, Start, e);
            // A Start listener may have put another entry here; that one waits for the next
            // update.
            if (tracks_.size() <= ti || tracks_[ti].current != e) continue;
        }
        float step = dt * timeScale * e->timeScale;
        e->trackTime_ += step;
        // Without a length there are no loops to count, so the entry completes once, on its first
        // step.
        if (e->duration_ <= 0) {
            if (e->completions_ == 0) {
                e->completions_ = 1;
                Fire(&TrackEntry::Complete, Complete, e);
            }
        } else {
            // In double and capped: a tiny duration once made an undefined conversion and
            // an endless run of completions. One step reports at most kMaxCompletions loops.
            double loops = std::floor(static_cast<double>(e->trackTime_) / e->duration_ + 1e-6);
            // Counts whole plays so far; the loop below reports those not yet reported. A one-shot
            // stops at 1, though its track time runs on and can still trigger the queue.
            int target = static_cast<int>(std::clamp(loops, 0.0, static_cast<double>(INT_MAX)));
            if (!e->loop) target = std::min(target, 1);
            // Skips the oldest of too many completions: with a target of 100 and none reported,
            // the count jumps to 36 and the last 64 are fired.
            if (target - e->completions_ > kMaxCompletions) e->completions_ = target - kMaxCompletions;
            while (e->completions_ < target) {
                ++e->completions_;
                Fire(&TrackEntry::Complete, Complete, e);
                // Stops reporting as soon as a listener has replaced the entry.
                if (tracks_.size() <= ti || tracks_[ti].current != e) break;
            }
        }
        // A queued entry takes over once its delay has passed.
        if (tracks_.size() <= ti || tracks_[ti].current != e) continue;
        Track& t = tracks_[ti];
        if (!t.queue.empty() && e->trackTime_ >= t.queue.front()->delay_) {
            auto next = t.queue.front();
            t.queue.pop_front();
            // Carries the overshoot over so that no time is lost: with a delay of 2 and a track
            // time of 2.1, the next entry begins at 0.1. One entry at most is promoted per track
            // and update.
            float over = e->trackTime_ - next->delay_;
            next->delay_ = 0;
            t.current = next;
            EndEntry(e);
            // An End listener may have set another animation, in which case the promoted entry
            // must not start.
            if (tracks_[ti].current == next) {
                next->started_ = true;
                Fire(&TrackEntry::Start, Start, next);
                next->trackTime_ = over;
            }
        }
    }
}

SkeletonAnimation::SkeletonAnimation() { state_.owner_ = this; }
// Playing entries are not copied, and the owner must be the new object, because Make looks names
// up through it. The copy begins with empty tracks and plays its starting animation when enabled.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : SkeletalPuppet(o), timeScale(o.timeScale), startingAnimation(o.startingAnimation), startingLoop(o.startingLoop) {
    state_.owner_ = this;
    state_.timeScale = o.state_.timeScale;
}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    // An entry already on track 0 is kept, so enabling again does not restart it.
    if (!startingAnimation.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    Ref<SkeletonAnimation> self(this);
    state_.Update(Time::deltaTime() * timeScale);
    (void)self;
}

float SkeletonAnimation::motionTime() const {
    TrackEntry* e = state_.GetCurrent(0);
    return e ? e->animationTime() : 0.f;
}

float SkeletonAnimation::motionLength() const {
    TrackEntry* e = state_.GetCurrent(0);
    // A finished one-shot reports no length, which brings the puppet to rest, while a loop goes on
    // moving.
    if (!e || (!e->loop && e->isComplete())) return 0.f;
    return e->animationDuration();
}

}  // namespace engine
