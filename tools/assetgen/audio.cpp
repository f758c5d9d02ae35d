/*
 * Synthesises sound effects and speech-like tones as float samples, packs samples into WAV bytes,
 * and can have espeak-ng speak words into a file. An effect name selects a generator from one
 * table; it is called once per sample, in time order, with a noise source that keeps state between
 * calls, and the result is scaled to a common peak and faded out. The synthesis depends only on
 * its arguments, while Speak needs the external program to be installed.
 */
#include "tools/assetgen/audio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

extern char** environ;

namespace assetgen {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// A linear congruential generator; the unsigned arithmetic wraps by design. Each effect gets its
// own instance, so the same seed repeats the same noise.
struct Noise {
    uint32_t s;
    float lp = 0;   // filter state of the noisy effects
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Uses bits 8 to 23, because the lowest bits of such a generator repeat quickly. The range
        // 0 to 65535 maps to -1 to 1.
        return ((s >> 8) & 0xffff) / 32767.5f - 1.f;
    }
};

// Rises linearly to 1 at t = attack, then falls to about 0.37 after one decay time. A negative t
// gives a large negative gain, so a delayed sound must test the time before calling this.
float Env(float t, float attack, float decay) {   // fast attack, exponential decay
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

using Gen = std::function<float(float t, float dur, float pitch, Noise& n)>;

// Built on the first call and shared afterwards. Generators may run at any level, since
// SynthEffect rescales the whole sound.
const std::map<std::string, std::pair<Gen, float>>& Effects() {   // generator, default length
    static const std::map<std::string, std::pair<Gen, float>> g = {
        {"click", {[](float t, float, float f, Noise& n) { return (std::sin(kTwoPi * f * 2 * t) * 0.6f + n.Next() * 0.4f) * Env(t, 0.001f, 0.012f); }, 0.06f}},
        {"tap", {[](float t, float, float f, Noise& n) { return (std::sin(kTwoPi * f * t) * 0.7f + n.Next() * 0.2f) * Env(t, 0.001f, 0.025f); }, 0.1f}},
        {"pop", {[](float t, float, float f, Noise&) { return std::sin(kTwoPi * (f * 0.5f + 900 * t) * t) * Env(t, 0.002f, 0.04f); }, 0.15f}},
        {"boing", {[](float t, float, float f, Noise&) { return std::sin(kTwoPi * f * 0.4f * t * (1 + 0.3f * std::sin(kTwoPi * 9 * t))) * Env(t, 0.005f, 0.18f); }, 0.45f}},
        {"chime", {[](float t, float, float f, Noise&) {
             float a = std::sin(kTwoPi * f * t) + 0.5f * std::sin(kTwoPi * f * 2.01f * t) + 0.25f * std::sin(kTwoPi * f * 3.02f * t);
             return a * 0.55f * Env(t, 0.003f, 0.25f); }, 0.7f}},
        {"ding", {[](float t, float, float f, Noise&) {
             // The second note starts at 0.12 s. Without the test, Env at t = 0 would return -0.12
             // / 0.003 = -40 and drown the first note.
             float n2 = t > 0.12f ? std::sin(kTwoPi * f * 1.5f * t) * Env(t - 0.12f, 0.003f, 0.2f) : 0;
             return 0.5f * (std::sin(kTwoPi * f * t) * Env(t, 0.003f, 0.2f) + n2); }, 0.6f}},
        {"sparkle", {[](float t, float, float f, Noise& n) {
             float k = std::floor(t * 24);
             // The sine of the grain number gives a scattered but repeatable pitch between f and
             // 2f, constant within each 1/24 s grain.
             float tone = f * (1.5f + 0.5f * std::sin(k * 12.9898f));
             float tt = t - k / 24;
             return (std::sin(kTwoPi * tone * t) * Env(tt, 0.002f, 0.03f) * 0.6f + n.Next() * 0.05f) * (1 - t / 1.2f); }, 0.9f}},
        {"fanfare", {[](float t, float, float f, Noise&) {
             static const float notes[] = {1.f, 1.25f, 1.5f, 2.f};
             // Notes change every 0.15 s and the last one is held: at t = 1 the division gives 6,
             // which is capped to 3 to stay inside the table, and tt becomes 0.55.
             int i = std::min(3, static_cast<int>(t / 0.15f));
             float tt = t - i * 0.15f;
             float fr = f * 0.5f * notes[i];
             return 0.5f * (std::sin(kTwoPi * fr * t) + 0.4f * std::sin(kTwoPi * fr * 2 * t)) * Env(tt, 0.01f, i == 3 ? 0.4f : 0.12f); }, 1.1f}},
        {"whoosh", {[](float t, float d, float, Noise& n) {
             float x = n.Next();
             // A low-pass filter that opens towards the middle, its factor going from 0.05 up to
             // 0.3 and back, so the noise gets brighter as it gets louder.
             n.lp += (x - n.lp) * (0.05f + 0.25f * std::sin(3.14159f * t / d));
             return n.lp * 1.6f * std::sin(3.14159f * t / d); }, 0.35f}},
        {"pour", {[](float t, float d, float f, Noise& n) {
             n.lp += (n.Next() - n.lp) * 0.18f;
             float bubble = std::sin(kTwoPi * (f * 0.3f + 200 * std::sin(kTwoPi * 7 * t)) * t) * 0.25f;
             // Fades in over the first 0.05 s and out over the last 0.15 s, measured from the
             // requested length.
             float e = std::min(1.f, t / 0.05f) * std::min(1.f, (d - t) / 0.15f);
             return (n.lp * 1.2f + bubble) * e; }, 1.0f}},
        {"drip", {[](float t, float, float f, Noise&) { return std::sin(kTwoPi * (f * 0.8f + 1500 * t) * t) * Env(t, 0.001f, 0.05f); }, 0.2f}},
        {"bubble", {[](float t, float d, float f, Noise& n) {
             float k = std::floor(t * 14);
             float tt = t - k / 14;
             float fr = f * 0.4f * (1 + 0.5f * std::fabs(std::sin(k * 7.1f)));
             // Multiplying the rising term by tt again makes the pitch climb within each bubble,
             // at 1600 Hz per second.
             return (std::sin(kTwoPi * (fr + 800 * tt) * tt) * Env(tt, 0.002f, 0.02f) + n.Next() * 0.04f) * std::min(1.f, (d - t) / 0.1f); }, 1.0f}},
        {"crunch", {[](float t, float, float, Noise& n) {
             float k = std::floor(t * 30);
             float tt = t - k / 30;
             return n.Next() * Env(tt, 0.001f, 0.008f) * (0.5f + 0.5f * std::fabs(std::sin(k * 3.7f))) * Env(t, 0.005f, 0.12f); }, 0.3f}},
        {"chop", {[](float t, float, float f, Noise& n) { return (n.Next() * 0.6f + std::sin(kTwoPi * f * 0.25f * t) * 0.5f) * Env(t, 0.001f, 0.04f); }, 0.18f}},
        {"rattle", {[](float t, float d, float, Noise& n) {
             float k = std::floor(t * 18);
             float tt = t - k / 18;
             return n.Next() * Env(tt, 0.001f, 0.012f) * std::min(1.f, (d - t) / 0.1f); }, 0.7f}},
        {"thud", {[](float t, float, float f, Noise& n) { return (std::sin(kTwoPi * f * 0.12f * t) * 0.9f + n.Next() * 0.1f) * Env(t, 0.002f, 0.07f); }, 0.25f}},
        {"door", {[](float t, float, float f, Noise& n) {
             float creak = std::sin(kTwoPi * (f * 0.25f + 60 * std::sin(kTwoPi * 3 * t)) * t) * 0.3f * (t < 0.4f ? 1.f : 0.f);
             // The bump takes over when the creak stops at 0.4 s; its 90 Hz does not follow the
             // pitch argument.
             float bump = t > 0.4f ? std::sin(kTwoPi * 90 * t) * Env(t - 0.4f, 0.002f, 0.06f) : 0;
             return creak + bump + n.Next() * 0.03f; }, 0.6f}},
        {"hum", {[](float t, float d, float f, Noise& n) {
             float e = std::min(1.f, t / 0.1f) * std::min(1.f, (d - t) / 0.1f);
             return (0.4f * std::sin(kTwoPi * f * 0.2f * t) + 0.25f * std::sin(kTwoPi * f * 0.4f * t) + 0.1f * n.Next()) * e; }, 1.2f}},
        {"freeze", {[](float t, float d, float f, Noise& n) {
             float sh = std::sin(kTwoPi * (f * 2 + 400 * std::sin(kTwoPi * 5 * t)) * t) * 0.25f;
             return (sh + n.Next() * 0.1f) * std::sin(3.14159f * t / d); }, 0.9f}},
        {"buzz", {[](float t, float, float f, Noise&) {
             // The phase runs from 0 to 1 and is stretched to -1 to 1 below, which gives a
             // sawtooth.
             float ph = std::fmod(f * 0.25f * t, 1.f);
             return (ph * 2 - 1) * 0.4f * Env(t, 0.005f, 0.2f); }, 0.4f}},
        {"swing", {[](float t, float d, float f, Noise&) { return std::sin(kTwoPi * (f * 0.3f * (1 + 0.5f * std::sin(3.14159f * t / d))) * t) * std::sin(3.14159f * t / d) * 0.5f; }, 0.6f}},
        {"shutter", {[](float t, float, float, Noise& n) {
             float a = n.Next() * Env(t, 0.001f, 0.015f);
             float b = t > 0.09f ? n.Next() * Env(t - 0.09f, 0.001f, 0.02f) : 0;
             return (a + b) * 0.9f; }, 0.25f}},
        {"tick", {[](float t, float d, float f, Noise&) {
             float k = std::floor(t * 12);
             float tt = t - k / 12;
             return std::sin(kTwoPi * f * 1.5f * tt) * Env(tt, 0.0005f, 0.006f) * 0.6f * (t < d ? 1.f : 0.f); }, 1.0f}},
        {"music", {[](float t, float, float f, Noise&) {   // a gentle loop: a little tune over a soft pad
             static const float melody[] = {1.f, 1.25f, 1.5f, 1.25f, 1.333f, 1.f, 1.125f, 0.75f};
             // Eight notes of 0.5 s fill the default 4 s; the remainder starts the tune again in a
             // longer sound, so t = 4.25 plays note 0.
             int i = static_cast<int>(t / 0.5f) % 8;
             float tt = std::fmod(t, 0.5f);
             float fr = f * 0.5f * melody[i];
             float lead = (std::sin(kTwoPi * fr * t) + 0.3f * std::sin(kTwoPi * fr * 2 * t)) * Env(tt, 0.01f, 0.25f) * 0.35f;
             float pad = 0.12f * (std::sin(kTwoPi * f * 0.25f * t) + std::sin(kTwoPi * f * 0.375f * t));
             return lead + pad; }, 4.0f}},
    };
    return g;
}
}  // namespace

// The names come out in alphabetical order, because the table is a std::map.
std::vector<std::string> EffectNames() {
    std::vector<std::string> n;
    for (auto& [k, v] : Effects()) n.push_back(k);
    return n;
}

// An unknown type gives an empty result. A length or pitch of zero or less selects the default,
// and seed 0 is treated as 1.
std::vector<float> SynthEffect(const std::string& type, float seconds, float pitch, uint32_t seed) {
    auto it = Effects().find(type);
    if (it == Effects().end()) return {};
    float dur = seconds > 0 ? seconds : it->second.second;
    if (pitch <= 0) pitch = 880;
    Noise n{seed ? seed : 1u};
    size_t count = static_cast<size_t>(dur * kSampleRate);
    std::vector<float> out(count);
    float peak = 0;
    for (size_t i = 0; i < count; ++i) {
        // The noise source is passed by reference and advances with each call, so samples must be
        // made in order.
        out[i] = it->second.first(static_cast<float>(i) / kSampleRate, dur, pitch, n);
        peak = std::max(peak, std::fabs(out[i]));
    }
    // The fade lasts 0.01 s, or a quarter of a sound shorter than 0.04 s. That cap also keeps the
    // unsigned subtraction below from wrapping.
    float fade = std::min(0.01f, dur / 4) * kSampleRate;
    for (size_t i = 0; i < count; ++i) {
        // Scaling needs the peak of the whole sound, hence the second pass. A silent sound keeps a
        // gain of 1, which avoids dividing by zero.
        float g = peak > 0 ? 0.8f / peak : 1;
        if (i >= count - static_cast<size_t>(fade)) g *= static_cast<float>(count - i) / fade;
        out[i] *= g;
    }
    return out;
}

std::vector<float> ToneVoice(const std::string& words, uint32_t seed) {
    int syllables = 0;
    bool inVowel = false;
    for (char c : words) {
        bool v = std::strchr("aeiouyAEIOUY", c) != nullptr;
        // Only the start of a run of vowels counts, so "Cool!" has one syllable and "Wonderful!"
        // three. Words without vowels still get one blip, and 16 is the most.
        if (v && !inVowel) ++syllables;
        inVowel = v;
    }
    syllables = std::max(1, std::min(syllables, 16));
    const float syl = 0.18f;
    std::vector<float> out(static_cast<size_t>((syllables * syl + 0.1f) * kSampleRate), 0.f);
    for (int s = 0; s < syllables; ++s) {
        // Two bits of the seed choose 260, 320, 380 or 440 Hz, and each later syllable drops 15 Hz
        // more. Seed 7 gives 440, 425 and 290.
        float f = 260.f + 60.f * static_cast<float>((seed >> (s % 24)) & 3u) - 15.f * s;
        for (size_t i = 0; i < static_cast<size_t>(syl * kSampleRate); ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            // Half a sine wave, zero at both ends, so neighbouring blips join without a click.
            float e = std::sin(3.14159f * t / syl);
            float v = std::sin(kTwoPi * f * t) * 0.5f + std::sin(kTwoPi * f * 2.7f * t) * 0.2f + std::sin(kTwoPi * f * 4.1f * t) * 0.1f;
            // The partials add up to at most 0.8, so 0.56 is the loudest possible sample and no
            // rescaling is needed. The silent 0.1 s at the end leaves room for rounding of the
            // index.
            out[static_cast<size_t>(s * syl * kSampleRate) + i] = v * e * 0.7f;
        }
    }
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> b;
    // Numbers are written byte by byte, lowest first, so the result does not depend on the
    // machine's byte order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i])); };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: two samples are 4 data bytes, so it holds 40
    // and the file has 48.
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(static_cast<uint32_t>(rate)); u32(static_cast<uint32_t>(rate * 2)); u16(2); u16(16);
    tag("data"); u32(data);
    for (float s : samples) {
        // Clamping comes before scaling, so 1.5 becomes 32767 and does not wrap to a negative
        // value. The range is symmetric, down to -32767.
        int v = static_cast<int>(std::lround(std::max(-1.f, std::min(1.f, s)) * 32767.f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return b;
}

namespace {
// Runs a program without a shell, so each argument arrives whole, spaces and quotes included.
// Returns its exit code, or -1 if it could not be started or waited for, or was ended by a signal.
int RunQuiet(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // posix_spawnp returns its error directly, and there is then no child to wait for.
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool EspeakAvailable() {
    // The program is tried once per process and the answer kept, so installing it during a run
    // goes unnoticed.
    static const bool ok = RunQuiet({"espeak-ng", "--version"}) == 0;
    return ok;
}

bool Speak(const std::string& words, const std::string& wavPath, const std::string& voice, int speed, int pitch) {
    if (!EspeakAvailable()) return false;
    // The "--" ends the options, so words that start with a dash are still spoken as text.
    return RunQuiet({"espeak-ng", "-v", voice, "-s", std::to_string(speed), "-p", std::to_string(pitch), "-w", wavPath, "--", words}) == 0;
}

}  // namespace assetgen
