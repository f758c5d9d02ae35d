// AudioClip: a sound from the packaged resources (WAV or OGG), shared per path.
// Its name and length are read from the file's header, so they are known without a
// sound device; the samples are decoded by the mixer only when a device is open.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/asset.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Asset {
public:
    enum class Format { Wav, Ogg, Silent };
    ~AudioClip() override;

    // A clip from encoded file bytes; null (and a log line) when they are not a WAV or OGG
    // file that can be read.
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, std::vector<std::uint8_t> bytes);
    // A silent clip of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> CreateSilent(const std::string& name, float lengthSeconds,
                                                   int frequency = 44100, int channels = 1);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    long long samples() const { return samples_; }
    Format format() const { return format_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // The mixer's decoded samples; made on first use, null when no device is open or
    // the mixer cannot read the file.
    Mix_Chunk* chunk();

protected:
    void Release() override;

private:
    AudioClip() = default;
    Format format_ = Format::Silent;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    long long samples_ = 0;
    std::vector<std::uint8_t> bytes_;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkTried_ = false;
};

template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

}  // namespace engine
