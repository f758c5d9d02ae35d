/*
 * Tests audio clips and playback with no sound device. Small WAV and OGG files built in memory or
 * in a temporary asset folder go through the loader, which either yields a clip with its length
 * and rate or logs a warning and returns null. Playback is then driven by stepping frames: sources
 * start voices, and AudioSystem::played() keeps a growing record of each start with its volume and
 * time. Listener volume, listener pause and time scale are global, so their effect is checked
 * through a source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/io/asset_paths.h"
#include "test_support.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Builds a silent 16-bit PCM WAV: a 44-byte header, then zero samples. For 8000 Hz, one channel
// and 12000 frames there are 24000 bytes of samples, and the size field after RIFF is 24036.
std::vector<std::uint8_t> Wav(int rate, int channels, int frames) {
    std::vector<std::uint8_t> b;
    // WAV numbers are stored low byte first; shifting them out byte by byte gives that order on
    // every machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // This field counts the file without its first 8 bytes, so it is the 44 header bytes less 8,
    // plus the samples.
    u32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, and on the next line bytes per frame; both count 2 bytes for each sample
    // of each channel.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(data);
    b.resize(b.size() + data, 0);
    return b;
}

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = fs::temp_directory_path() / ("glacimo_audio_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Resources" / "Sounds");
        auto bytes = Wav(8000, 1, 8000 * 3 / 2);  // 1.5 s
        std::ofstream(root_ / "Resources" / "Sounds" / "pop.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(root_ / "Resources" / "Sounds" / "broken.wav") << "not a sound";
        // Set after the files are written, so that Resources paths lead into this folder. pop.wav
        // lasts 12000 / 8000 = 1.5 s.
        AssetPaths::SetRoot(root_);
    }
    void TearDown() override {
        // The engine is taken down while the temporary folder still exists; then the root goes
        // back to the real assets for later tests, and the folder is removed last.
        EngineTest::TearDown();
        AssetPaths::SetRoot(GLACIMO_ASSET_DIR);
        fs::remove_all(root_);
    }
    AudioSource& Source() { return SceneObject::Create("Speaker").AddComponent<AudioSource>(); }
    fs::path root_;
};

TEST_F(AudioTest, ClipsLoadSharedWithLengthWithoutDevice) {
    ASSERT_FALSE(AudioSystem::deviceOpen());
    auto clip = Resources::Load<AudioClip>("Sounds/pop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "pop");
    EXPECT_NEAR(clip->length(), 1.5f, 1e-4f);
    EXPECT_EQ(clip->frequency(), 8000);
    // Loading the same path again gives the same clip object, not a second copy.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/pop"), clip);

    LogCapture log;
    log.Quiet();
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/missing"), nullptr);
}

// Found by fuzzing: a chunk of size 2^32 - 8 made the chunk walk stand still for good.
TEST_F(AudioTest, WavChunkSizesNearTheLimitEndTheWalk) {
    // The four bytes after LIST are 0xFFFFFFF8, low byte first. With the chunk's own 8-byte header
    // that makes 2^32, which is 0 in 32 bits, so a walk that adds them in 32 bits takes a step of
    // zero.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                   'L', 'I', 'S', 'T', 0xf8, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(AudioClip::FromBytes("odd", b), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'odd' is not a readable WAV or OGG file"));
}

// 100,000 samples at 1 Hz (27.8 hours) were taken without a word.
TEST_F(AudioTest, WavWithAnAbsurdRateIsRefused) {
    struct Case {
        int rate, frames;
        const char* warning;
    };
    const Case cases[] = {{1, 100000, "a sample rate of 1 Hz is beyond any clip"},
                          {999, 1000, "a sample rate of 999 Hz is beyond any clip"},
                          {4000000, 10, "a sample rate of 4000000 Hz is beyond any clip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        LogCapture log;
        log.Quiet();
        EXPECT_EQ(AudioClip::FromBytes("odd", Wav(c.rate, 1, c.frames)), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
    // Both ends of the allowed range are accepted: 1000 Hz sits right above the refused 999.
    for (int rate : {1000, 768000}) {
        auto clip = AudioClip::FromBytes("edge", Wav(rate, 1, 100));
        ASSERT_TRUE(clip) << rate;
        EXPECT_EQ(clip->frequency(), rate);
    }
}

TEST_F(AudioTest, OggLengthFromGranulePosition) {
    // Identification header (22050 Hz, 2 channels) on the first page; the last page's
    // granule position says 44100 samples: 2 seconds.
    std::vector<std::uint8_t> b = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 30};
    // In the identification header the channel count 2 is followed by the rate, low byte first:
    // 0x22, 0x56 is 0x5622, or 22050.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x22, 0x56, 0, 0};
    b.insert(b.end(), id.begin(), id.end());
    // Fills the 16 bytes given up to the 30 that the first page announces for this packet.
    b.resize(b.size() + 14, 0);
    // The bytes 0x44, 0xAC are 0xAC44, or 44100 samples; at 22050 Hz that is 2 s.
    std::vector<std::uint8_t> last = {'O', 'g', 'g', 'S', 0, 4, 0x44, 0xAC, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    b.insert(b.end(), last.begin(), last.end());
    auto clip = AudioClip::FromBytes("tune", b);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 2.f, 1e-4f);

    // A last granule past 2^63 once gave a negative length: the clip is refused.
    LogCapture log;
    log.Quiet();
    // The granule position begins 6 bytes into a page, after OggS, the version and the flags, and
    // is 8 bytes long.
    const size_t g = b.size() - last.size() + 6;
    // With 5 in the lowest byte and 0x80 in the highest, the position reads 2^63 + 5, the number
    // the warning quotes. As a signed 64-bit value it would be negative.
    b[g] = 5, b[g + 1] = 0, b[g + 7] = 0x80;
    EXPECT_EQ(AudioClip::FromBytes("odd", b), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sample position (9223372036854775813) is beyond any length"));
}

TEST_F(AudioTest, DelayedOneShotStartsAfterDelayAndEndsAfterLength) {
    auto& src = Source();
    src.clip = Resources::Load<AudioClip>("Sounds/pop");
    src.setVolume(0.5f);
    // The source counts as playing during the delay, but no start is recorded before 0.5 s: 24
    // frames reach 0.48 s, and two more reach 0.52 s. The start time may therefore be off by about
    // one frame.
    src.PlayDelayed(0.5f);
    EXPECT_TRUE(src.isPlaying());
    Frames(24, 0.02f);  // 0.48 s
    EXPECT_TRUE(AudioSystem::played().empty());
    Frames(2, 0.02f);
    ASSERT_EQ(AudioSystem::played().size(), 1u);
    const PlayedSound& p = AudioSystem::played()[0];
    EXPECT_EQ(p.clip, "pop");
    EXPECT_NEAR(p.time, 0.5f, 0.021f);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_EQ(p.source.get(), &src);
    Frames(70, 0.02f);  // 1.4 s into the 1.5 s clip
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 1.4f, 0.03f);
    // Ten more frames bring the position to about 1.6 s, past the clip's 1.5 s, so the voice must
    // have ended.
    Frames(10, 0.02f);
    EXPECT_FALSE(src.isPlaying());

    // One-shots overlap and scale the volume; Stop ends them.
    src.PlayOneShot(src.clip, 0.5f);
    src.PlayOneShot(src.clip);
    EXPECT_EQ(src.voiceCount(), 2);
    EXPECT_FLOAT_EQ(AudioSystem::played().back().volume, 0.5f);
    // Entry 0 is the delayed play, so entry 1 is the first one-shot: source volume 0.5 times its
    // own 0.5 is 0.25. The second one-shot has no scale and stays at 0.5.
    EXPECT_FLOAT_EQ(AudioSystem::played()[1].volume, 0.25f);
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioTest, LoopPauseAndListener) {
    auto& src = Source();
    src.clip = AudioClip::CreateSilent("hum", 1.f);
    src.loop = true;
    AudioListener::setVolume(0);
    src.Play();
    EXPECT_FLOAT_EQ(AudioSystem::played().back().volume, 0.f) << "listener volume 0 silences";
    EXPECT_TRUE(AudioSystem::played().back().loop);
    // 125 frames of 0.02 s are 2.5 s; in a 1 s loop that is two full rounds and a position of 0.5
    // s.
    Frames(125, 0.02f);  // 2.5 s
    EXPECT_TRUE(src.isPlaying()) << "a loop never ends";
    EXPECT_NEAR(src.time(), 0.5f, 0.03f);
    // Pausing makes isPlaying false but keeps the position, so UnPause can go on from there.
    src.Pause();
    Frames(10, 0.02f);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.5f, 0.03f);
    src.UnPause();
    AudioListener::setPause(true);
    Frames(10, 0.02f);
    EXPECT_NEAR(src.time(), 0.5f, 0.03f) << "listener pause holds every source";
    AudioListener::setPause(false);
    // Sounds run on the unscaled clock: a zero time scale does not stop them.
    Time::setTimeScale(0);
    // 10 frames of 0.02 s move the position from 0.5 to 0.7 s, although scaled time stands still.
    Frames(10, 0.02f);
    EXPECT_NEAR(src.time(), 0.7f, 0.03f);
    // Deactivating the object stops its sounds.
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(AudioSystem::activeVoices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeAndOpenWithoutDeviceStaysSilent) {
    auto& o = SceneObject::Create("Music");
    // While the object is inactive the clip can be set before the source wakes; activating it then
    // starts the sound without a call to Play.
    o.SetActive(false);
    auto& src = o.AddComponent<AudioSource>();
    src.clip = AudioClip::CreateSilent("bgm", 3.f);
    EXPECT_TRUE(AudioSystem::played().empty());
    o.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
    ASSERT_EQ(AudioSystem::played().size(), 1u);

    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because the pointer from getenv may not survive the setenv below. It is
    // put back at the end, or unset if there was none, so that later tests see the old
    // environment.
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    log.Quiet();
    EXPECT_FALSE(AudioSystem::Open());
    EXPECT_FALSE(AudioSystem::deviceOpen());
    // A failed Open must leave playback working: voices still start and are still timed, just
    // without sound.
    src.PlayOneShot(src.clip);
    Frames(5);
    EXPECT_TRUE(src.isPlaying());
    if (old) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
