/*
 * Turns encoded WAV or Ogg bytes into clips whose rate, channels and length come from a header
 * walk, with no decoding and no sound device. FromBytes tries the WAV parser, then the Ogg one,
 * and keeps the encoded bytes in the clip. chunk() hands those bytes to SDL_mixer the first time
 * samples are wanted while a device is open, and caches the result. Silent clips carry a length
 * but no bytes, so they can be timed but never give a chunk.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL_mixer.h>

#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The longest clip a header may announce, and the sample rates a clip may have.
constexpr uint64_t kMaxSeconds = 24 * 3600;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;

// Both parsers call this before the rate is used as a divisor or in the length limit.
bool PlausibleRate(int rate) {
    if (rate >= kMinRate && rate <= kMaxRate) return true;
    Log::Warning("AudioClip: a sample rate of " + std::to_string(rate) + " Hz is beyond any clip");
    return false;
}

// Little-endian read without a bounds check: the caller must make sure that at + 4 bytes exist.
uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// RIFF/WAVE: the "fmt " chunk gives the rate, channels and sample size; "data" its size.
bool ParseWav(const std::vector<std::uint8_t>& b, int& rate, int& channels, long long& samples) {
    // The smallest header is 12 bytes: "RIFF", a 4-byte size that is not checked here, then
    // "WAVE". Chunks start right after it.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    int bits = 0;
    bool fmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = U32(b, at + 4);
        const char* id = reinterpret_cast<const char*>(b.data() + at);
        // The offsets below count from the chunk's id, so 8 bytes of id and size come before the
        // 16 bytes of format fields that must be present.
        if (std::memcmp(id, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
            channels = U16(b, at + 10);
            rate = static_cast<int>(U32(b, at + 12));
            bits = U16(b, at + 22);
            fmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // "fmt " has to come before "data", since the frame size is worked out from it. A rate
            // of 2^31 or more turns negative in the cast and is refused here too.
            if (!fmt || channels <= 0 || rate <= 0 || bits <= 0) return false;
            if (!PlausibleRate(rate)) return false;
            // The announced size may run past the end of the file, so only bytes that are really
            // there count.
            uint64_t avail = std::min<uint64_t>(size, b.size() - (at + 8));
            // Bits round up to whole bytes. Stereo 16-bit takes 2 x 2 = 4 bytes a frame, so 176400
            // bytes give 44100 frames, one second at 44100 Hz.
            const uint64_t frames = avail / (static_cast<uint64_t>(channels) * ((bits + 7) / 8));
            if (frames > static_cast<uint64_t>(rate) * kMaxSeconds) {
                Log::Warning("AudioClip: " + std::to_string(frames) + " samples at " + std::to_string(rate) +
                             " Hz are beyond any length");
                return false;
            }
            samples = static_cast<long long>(frames);
            return true;
        }
        // In size_t: a chunk size near 2^32 wrapped round in 32 bits and the walk never ended.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return false;
}

// Ogg Vorbis: the identification header gives rate and channels; the granule position
// of the last page is the number of samples.
bool ParseOgg(const std::vector<std::uint8_t>& b, int& rate, int& channels, long long& samples) {
    if (b.size() < 64 || std::memcmp(b.data(), "OggS", 4) != 0) return false;
    const char* sig = "\x01vorbis";
    // Searches only the first 512 bytes for the 7-byte packet signature; channels follow at offset
    // 11 and the rate at 12, hence the 16 bytes required below.
    auto it = std::search(b.begin(), b.begin() + std::min<size_t>(b.size(), 512), sig, sig + 7);
    if (it == b.begin() + std::min<size_t>(b.size(), 512)) return false;
    size_t at = static_cast<size_t>(it - b.begin());
    if (at + 16 > b.size()) return false;
    channels = b[at + 11];
    rate = static_cast<int>(U32(b, at + 12));
    if (channels <= 0 || rate <= 0 || !PlausibleRate(rate)) return false;
    // Walks back from the last place a 27-byte page header fits, so the first match is the last
    // page. The size check above keeps the start in range, and the break at 0 stops the unsigned p
    // from wrapping.
    for (size_t p = b.size() >= 27 ? b.size() - 27 : 0;; --p) {
        if (std::memcmp(b.data() + p, "OggS", 4) == 0 && p + 14 <= b.size()) {
            uint64_t g = 0;
            for (int i = 7; i >= 0; --i) g = (g << 8) | b[p + 6 + static_cast<size_t>(i)];
            // All bits set means that no packet ends on this page, so it has no position and the
            // search goes on to an earlier page.
            if (g != ~0ull) {
                // Past 2^63 the count would read negative; longer than a day is no clip of ours.
                if (g > static_cast<uint64_t>(rate) * kMaxSeconds) {
                    Log::Warning("AudioClip: the last page's sample position (" + std::to_string(g) +
                                 ") is beyond any length");
                    return false;
                }
                samples = static_cast<long long>(g);
                return true;
            }
        }
        if (p == 0) break;
    }
    return false;
}

}  // namespace

AudioClip::~AudioClip() { Release(); }

// The chunk is freed through the mixer only while the device is open; the pointer is cleared
// either way, so a second call does nothing.
void AudioClip::Release() {
    if (chunk_ && AudioSystem::deviceOpen()) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    bytes_.clear();
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
    int rate = 0, channels = 0;
    long long samples = 0;
    Format f;
    if (ParseWav(bytes, rate, channels, samples)) f = Format::Wav;
    else if (ParseOgg(bytes, rate, channels, samples)) f = Format::Ogg;
    else {
        Log::Warning("AudioClip: '" + name + "' is not a readable WAV or OGG file");
        return nullptr;
    }
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->setName(name);
    c->format_ = f;
    c->frequency_ = rate;
    c->channels_ = channels;
    c->samples_ = samples;
    // Divided in double because a float holds whole numbers exactly only up to 2^24, about 6
    // minutes of samples at 44100 Hz.
    c->length_ = static_cast<float>(static_cast<double>(samples) / rate);
    c->bytes_ = std::move(bytes);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(const std::string& name, float lengthSeconds, int frequency,
                                                   int channels) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->setName(name);
    c->format_ = Format::Silent;
    c->frequency_ = frequency > 0 ? frequency : 44100;
    c->channels_ = channels > 0 ? channels : 1;
    c->length_ = std::max(0.f, lengthSeconds);
    // Derived from the clamped length: 0.5 s at 44100 Hz gives 22050, and a negative length gives
    // 0.
    c->samples_ = static_cast<long long>(c->length_ * c->frequency_);
    return c;
}

Mix_Chunk* AudioClip::chunk() {
    // Without a device this returns before chunkTried_ is set, so a later call can still decode
    // once one is open. After a real attempt a failure is final and is logged once.
    if (chunk_ || chunkTried_ || !alive() || !AudioSystem::deviceOpen() || bytes_.empty()) return chunk_;
    chunkTried_ = true;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 makes the mixer close the reader, also when loading fails.
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) Log::Warning("AudioClip: the mixer cannot play '" + name() + "': " + Mix_GetError());
    return chunk_;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::string& path) {
    auto bytes = Resources::ReadBytes(path, {".wav", ".ogg"});
    if (!bytes) return nullptr;
    // The clip is named by the part after the last slash: "sounds/ui/click" becomes "click".
    auto slash = path.find_last_of('/');
    return AudioClip::FromBytes(slash == std::string::npos ? path : path.substr(slash + 1), std::move(*bytes));
}

}  // namespace engine
