// WAV and OGG headers through the engine's audio clip loading.
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "fuzz_target.h"

FUZZ_TARGET(audio) {
    fuzz::QuietLog quiet;
    auto clip = engine::AudioClip::FromBytes("fuzz", std::vector<std::uint8_t>(data, data + size));
    if (clip && !(clip->length() >= 0 && std::isfinite(clip->length()))) __builtin_trap();
}
