/*
 * Runs sounds on the engine's own clock and mirrors them to SDL_mixer when a device is open. Play,
 * PlayDelayed and PlayOneShot create voices; StartVoice records the start and claims a mixer
 * channel if it can. AdvanceAll, hooked into the input phase, then moves each listed source
 * forward and ends voices by clip length, not by asking the mixer. A single AudioState holds the
 * enabled sources, the played record, the listener settings and the device flag. A source must be
 * enabled to play, and OnDisable stops it and takes it off the list.
 */
#include "engine/audio/audio_source.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"

namespace engine {

// Shared by sources, listener and system. The source pointers are raw and not owned, so a source
// has to remove itself before it dies.
struct AudioState {
    std::vector<AudioSource*> sources;  // enabled sources (unregistered in OnDisable)
    std::vector<PlayedSound> played;
    float listenerVolume = 1;
    bool listenerPause = false;
    bool device = false;
    bool triedOpen = false;
    static AudioState& Get() {
        static AudioState* s = new AudioState;  // never destroyed, like the sources it lists
        return *s;
    }
};

namespace {
const bool g_hooks = [] {
    Engine::AddHook(Phase::Input, [] { AudioSource::AdvanceAll(Time::unscaledDeltaTime()); });
    Engine::OnReset([] {
        auto& s = AudioState::Get();
        // Works on a copy made of Refs, so changes to the list cannot upset the loop and a source
        // that has gone comes back null.
        std::vector<Ref<AudioSource>> live(s.sources.begin(), s.sources.end());
        for (auto& r : live)
            if (AudioSource* a = r.get()) a->Stop();
        // A source that outlives the reset is listed again only by its next OnEnable.
        s.sources.clear();
        s.played.clear();
        s.listenerVolume = 1;
        s.listenerPause = false;
    });
    App::AddStartupHook([](const AppOptions& o) {
        if (!o.headless) AudioSystem::Open();
    });
    return true;
}();

bool OutputOn() { return AudioState::Get().device; }
}  // namespace

// --- system -------------------------------------------------------------------------

bool AudioSystem::Open() {
    (void)g_hooks;
    auto& s = AudioState::Get();
    if (s.device) return true;
    s.triedOpen = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds stay silent");
        return false;
    }
    // With all 32 channels busy, Mix_PlayChannel returns -1 and the new voice runs on silently,
    // still timed and recorded.
    Mix_AllocateChannels(32);
    s.device = true;
    return true;
}

// Voices are not stopped here: the sources go on timing them, while the cleared flag keeps later
// calls away from the mixer.
void AudioSystem::Close() {
    auto& s = AudioState::Get();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = false;
}

bool AudioSystem::deviceOpen() { return AudioState::Get().device; }
const std::vector<PlayedSound>& AudioSystem::played() { return AudioState::Get().played; }
void AudioSystem::ClearPlayed() { AudioState::Get().played.clear(); }
int AudioSystem::activeVoices() {
    int n = 0;
    for (AudioSource* a : AudioState::Get().sources) n += a->voiceCount();
    return n;
}

// A main voice still waiting out its delay does not count. One-shots are started before they are
// stored, so the list size is enough.
int AudioSource::voiceCount() const {
    return (main_ && main_->started ? 1 : 0) + static_cast<int>(shots_.size());
}

float AudioListener::volume() { return AudioState::Get().listenerVolume; }
void AudioListener::setVolume(float v) {
    auto& s = AudioState::Get();
    // Stored before the loop, because the sources read it back through EffectiveVolume. Volumes
    // already in the played record stay as they were.
    s.listenerVolume = Mathf::Clamp01(v);
    for (AudioSource* a : s.sources) a->UpdateOutputVolume();
}
bool AudioListener::pause() { return AudioState::Get().listenerPause; }
void AudioListener::setPause(bool p) {
    auto& s = AudioState::Get();
    // Set before the device check, since Advance reads it to hold the clock even when there is no
    // output.
    s.listenerPause = p;
    if (!s.device) return;
    for (AudioSource* a : s.sources) {
        if (a->ignoreListenerPause) continue;
        auto each = [&](AudioVoice& v) {
            if (v.channel < 0) return;
            // Lifting the global pause must not wake a source that was paused on its own.
            if (p) Mix_Pause(v.channel);
            else if (!a->paused_) Mix_Resume(v.channel);
        };
        if (a->main_) each(*a->main_);
        for (auto& v : a->shots_) each(*v);
    }
}

// --- source -------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute),
      ignoreListenerPause(o.ignoreListenerPause), volume_(o.volume_), pitch_(o.pitch_) {}

AudioSource::~AudioSource() {
    auto& s = AudioState::Get().sources;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void AudioSource::OnEnable() {
    auto& s = AudioState::Get().sources;
    // Listed at most once; a duplicate would be advanced twice a frame and run at double speed.
    if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    auto& s = AudioState::Get().sources;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

// Harmless after an earlier OnDisable: no voices are left to stop and the erase finds nothing.
void AudioSource::OnDestroy() { OnDisable(); }

void AudioSource::setVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    UpdateOutputVolume();
}

float AudioSource::EffectiveVolume(const AudioVoice& v) const {
    if (mute) return 0;
    // Only the source part is clamped, as the listener volume is already 0..1. Volume 0.5 with
    // scale 1.5 gives 0.75; a listener at 0.5 makes it 0.375, which is 48 of the mixer's 128.
    return Mathf::Clamp01(volume_ * v.volumeScale) * AudioState::Get().listenerVolume;
}

void AudioSource::UpdateOutputVolume() {
    if (!OutputOn()) return;
    auto set = [&](AudioVoice& v) {
        if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(EffectiveVolume(v) * MIX_MAX_VOLUME));
    };
    if (main_) set(*main_);
    for (auto& v : shots_) set(*v);
}

// Marks and records the voice first and tries the mixer second, so the record is the same with no
// device, no decodable chunk or no free channel.
void AudioSource::StartVoice(AudioVoice& v) {
    v.started = true;
    PlayedSound rec;
    rec.clip = v.clip ? v.clip->name() : std::string();
    rec.time = Time::unscaledTime();
    rec.volume = EffectiveVolume(v);
    rec.oneShot = v.oneShot;
    rec.loop = !v.oneShot && loop;
    rec.source = Ref<AudioSource>(this);
    AudioState::Get().played.push_back(rec);
    if (OutputOn() && v.clip)
        if (Mix_Chunk* ch = v.clip->chunk()) {
            // A loop count of -1 repeats for ever and 0 plays once; one-shots ignore the source's
            // loop flag.
            v.channel = Mix_PlayChannel(-1, ch, (!v.oneShot && loop) ? -1 : 0);
            if (v.channel >= 0) {
                Mix_Volume(v.channel, static_cast<int>(EffectiveVolume(v) * MIX_MAX_VOLUME));
                // A voice started during a pause is held at once, matching Advance, which does not
                // move its time either.
                if (paused_ || (AudioState::Get().listenerPause && !ignoreListenerPause)) Mix_Pause(v.channel);
            }
        }
}

void AudioSource::StopVoice(AudioVoice& v) {
    // The mixer reuses channels that have finished. If channel 5 now carries another clip's chunk,
    // halting it would cut off a sound that is not this voice's.
    if (OutputOn() && v.channel >= 0 && v.clip && Mix_GetChunk(v.channel) == v.clip->chunk()) Mix_HaltChannel(v.channel);
    v.channel = -1;
    v.started = false;
}

// A main voice waiting for its delay counts as playing; a paused source does not.
bool AudioSource::isPlaying() const { return (main_ && !paused_) || (!shots_.empty() && !paused_); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    // Replaces only the main voice; one-shots keep sounding. The old voice goes even when there
    // turns out to be no clip to play.
    if (main_) StopVoice(*main_);
    main_.reset();
    paused_ = false;
    if (!clip || !clip->alive()) return;
    main_ = std::make_unique<AudioVoice>();
    main_->clip = clip;
    // A time set while nothing played is used for this one start and then cleared. It is clamped
    // again because the clip may have changed since.
    main_->time = std::clamp(pendingTime_, 0.f, clip->length());
    pendingTime_ = 0;
    StartVoice(*main_);
}

void AudioSource::PlayDelayed(float delay) {
    if (delay <= 0) {
        Play();
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    if (main_) StopVoice(*main_);
    main_.reset();
    paused_ = false;
    if (!clip || !clip->alive()) return;
    main_ = std::make_unique<AudioVoice>();
    main_->clip = clip;
    // Left unstarted: Advance counts the delay down and calls StartVoice, so the sound enters the
    // record only when it really begins.
    main_->delay = delay;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!c || !c->alive()) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled audio source on '" + gameObject().name() + "'");
        return;
    }
    // Each call gets its own voice, so the same clip can overlap itself.
    auto v = std::make_unique<AudioVoice>();
    v->clip = c;
    v->oneShot = true;
    v->volumeScale = volumeScale;
    StartVoice(*v);
    shots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    if (main_) StopVoice(*main_);
    main_.reset();
    for (auto& v : shots_) StopVoice(*v);
    shots_.clear();
    paused_ = false;
    // Also drops a start time set earlier, so the next Play begins at 0.
    pendingTime_ = 0;
}

void AudioSource::Pause() {
    // Set before the device check, because this flag is what stops Advance from moving the voices.
    paused_ = true;
    if (!OutputOn()) return;
    if (main_ && main_->channel >= 0) Mix_Pause(main_->channel);
    for (auto& v : shots_)
        if (v->channel >= 0) Mix_Pause(v->channel);
}

void AudioSource::UnPause() {
    paused_ = false;
    // Under a global pause the channels stay held; AudioListener::setPause(false) resumes them
    // later, as paused_ is now false.
    if (!OutputOn() || (AudioState::Get().listenerPause && !ignoreListenerPause)) return;
    if (main_ && main_->channel >= 0) Mix_Resume(main_->channel);
    for (auto& v : shots_)
        if (v->channel >= 0) Mix_Resume(v->channel);
}

float AudioSource::time() const { return main_ ? main_->time : pendingTime_; }

void AudioSource::setTime(float t) {
    // The playing voice's clip sets the range, since the clip field may have been changed after
    // Play. With neither, the length is 0 and so is the time.
    float len = main_ && main_->clip ? main_->clip->length() : (clip ? clip->length() : 0.f);
    t = std::clamp(t, 0.f, len);
    if (main_) main_->time = t;
    else pendingTime_ = t;
}

void AudioSource::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    if (AudioState::Get().listenerPause && !ignoreListenerPause) return;
    // A negative pitch runs time forward at the same speed, so a voice still reaches its end.
    float rate = std::fabs(pitch_);
    if (main_) {
        AudioVoice& v = *main_;
        float run = dt;
        if (!v.started) {
            v.delay -= dt;
            if (v.delay > 0) run = 0;
            else {
                // The part of the frame beyond the delay is played at once. With 0.1 s of delay
                // and frames of 0.0625 s, the second frame leaves -0.025, so 0.025 s of the clip
                // has run. Pitch does not scale the delay.
                run = -v.delay;
                v.delay = 0;
                StartVoice(v);
            }
        }
        if (main_ && v.started) {
            float len = v.clip ? v.clip->length() : 0.f;
            v.time += run * rate;
            if (v.time >= len) {
                // Keeps the overshoot: 2.3 s into a 2 s loop becomes 0.3. A clip of zero length
                // ends even when looping, as fmod by 0 is not a number.
                if (loop && len > 0) v.time = std::fmod(v.time, len);
                else {
                    // Must come before the reset, which destroys the voice v refers to.
                    StopVoice(v);
                    main_.reset();
                }
            }
        }
    }
    for (auto it = shots_.begin(); it != shots_.end();) {
        AudioVoice& v = **it;
        v.time += dt * rate;
        if (v.time >= (v.clip ? v.clip->length() : 0.f)) {
            StopVoice(v);
            // erase returns the next voice, so the iterator advances only in the other branch.
            it = shots_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSource::AdvanceAll(float dt) {
    // Iterates over a copy of Refs for the same reason as the reset hook.
    std::vector<Ref<AudioSource>> live(AudioState::Get().sources.begin(), AudioState::Get().sources.end());
    for (auto& r : live)
        if (AudioSource* a = r.get()) Engine::SafeCall("audio", [&] { a->Advance(dt); });
}

}  // namespace engine
