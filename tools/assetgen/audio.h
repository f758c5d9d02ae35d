// Sound effects synthesised from a type name, and voices spoken by espeak-ng (or a
// tone pattern standing in for the words when espeak-ng is missing).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// Mono samples in [-1, 1]. Unknown types give an empty vector.
std::vector<float> SynthEffect(const std::string& type, float seconds, float pitch, uint32_t seed);
std::vector<std::string> EffectNames();
// Words spoken as tones: one soft blip per syllable.
std::vector<float> ToneVoice(const std::string& words, uint32_t seed);
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate = kSampleRate);

// Runs espeak-ng into `wavPath`; false when it is missing or fails.
bool Speak(const std::string& words, const std::string& wavPath, const std::string& voice, int speed, int pitch);
bool EspeakAvailable();

}  // namespace assetgen
