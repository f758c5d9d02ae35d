// AudioSource: plays a clip (the main voice) and any number of one-shots on its object.
//
//   Play()            starts the clip from the start (or from `time` when set before)
//   PlayDelayed(d)    the same after d seconds
//   PlayOneShot(c, s) plays c once at volume x s over whatever plays; Stop ends it too
//   Stop / Pause / UnPause, isPlaying (main voice or a one-shot sounding, or a delay
//   running), time (seconds into the main voice; settable), loop, volume, pitch, mute,
//   playOnAwake (plays when the component is enabled), ignoreListenerPause.
//
// Disabling the component or deactivating its object stops its sounds. Time runs on
// the engine's unscaled clock, scaled by pitch (the output device plays at pitch 1).
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// One sounding (or waiting) clip of a source.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float delay = 0;
    float time = 0;
    bool oneShot = false;
    bool started = false;
    int channel = -1;  // mixer channel, -1 when silent
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerPause = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p) { pitch_ = p; }

    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;
    void setTime(float t);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every source by the unscaled frame time (called by the engine each frame).
    static void AdvanceAll(float dt);
    // Sounds of this source sounding now (main voice and one-shots).
    int voiceCount() const;

private:
    friend class AudioListener;
    void Advance(float dt);
    void StartVoice(AudioVoice& v);
    void StopVoice(AudioVoice& v);
    void UpdateOutputVolume();
    float EffectiveVolume(const AudioVoice& v) const;

    float volume_ = 1.f;
    float pitch_ = 1.f;
    float pendingTime_ = 0;
    bool paused_ = false;
    std::unique_ptr<AudioVoice> main_;
    std::vector<std::unique_ptr<AudioVoice>> shots_;
};

}  // namespace engine
