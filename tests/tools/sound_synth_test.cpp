/*
 * Checks the synthesised effects, the tone voice and the WAV header directly on the returned
 * samples and bytes, without playing or writing a file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/audio.h"

TEST(SoundSynth, EveryEffectIsAudibleBoundedAndRepeatable) {
    for (const auto& fx : assetgen::EffectNames()) {
        // Zero for length and pitch selects the defaults; the fixed seed makes the repeat below
        // comparable.
        auto a = assetgen::SynthEffect(fx, 0, 0, 1234);
        ASSERT_GT(a.size(), size_t(assetgen::kSampleRate / 50)) << fx;
        float peak = 0;
        for (float s : a) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << fx << " is (almost) silent";
        EXPECT_LE(peak, 1.f) << fx << " clips";
        EXPECT_LT(std::fabs(a.back()), 0.05f) << fx << " ends with a click";
        EXPECT_EQ(a, assetgen::SynthEffect(fx, 0, 0, 1234)) << fx;
    }
    EXPECT_TRUE(assetgen::SynthEffect("no-such-effect", 0, 0, 1).empty());
    EXPECT_EQ(assetgen::SynthEffect("pop", 0.5f, 0, 1).size(), size_t(assetgen::kSampleRate / 2));
}

TEST(SoundSynth, ToneVoiceHasOneBlipPerSyllableAndAValidHeader) {
    auto one = assetgen::ToneVoice("Cool!", 7), three = assetgen::ToneVoice("Wonderful!", 7);
    // One vowel group against three: 0.28 s and 0.64 s, since each blip lasts 0.18 s and 0.1 s of
    // silence follows.
    EXPECT_GT(three.size(), 2 * one.size());
    auto wav = assetgen::EncodeWav(one);
    ASSERT_EQ(wav.size(), 44 + one.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(wav[22], 1);    // mono
    EXPECT_EQ(wav[34], 16);   // 16-bit
}
