// The audio back end and the record of what played.
//
// Sources keep their own state and timing (delays, playback time, end of clip) on the
// engine clock's unscaled time, so sounds go on under a zero time scale as on the
// platform, and the game behaves the same with or without a sound device. When a
// device is open (AudioSystem::Open, done by the windowed app), SDL2_mixer makes the
// sound; otherwise the back end is silent. Open never fails the game: without a device
// it logs once and stays silent.
//
// Every start of a sound is recorded (AudioSystem::played()), which tests read.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class AudioSource;

struct PlayedSound {
    std::string clip;        // clip name
    float time = 0;          // unscaled engine time when it started sounding
    float volume = 0;        // effective volume: clip scale x source volume x listener volume
    bool oneShot = false;
    bool loop = false;
    Ref<AudioSource> source;
};

namespace AudioSystem {
// Tries to open the default device through SDL2_mixer; false (silent back end) when none.
bool Open();
void Close();
bool deviceOpen();

const std::vector<PlayedSound>& played();
void ClearPlayed();
// Number of sounds sounding now (main voices and one-shots of every source).
int activeVoices();
}  // namespace AudioSystem

}  // namespace engine
