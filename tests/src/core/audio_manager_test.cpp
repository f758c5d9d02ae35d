/*
 * Runs the audio manager against short silent WAV files and generated clips, stepping game time to
 * the moments where a sound should still live or be gone. One-shots are handed back as player
 * handles that turn false when their object is destroyed. Music channels are known by an id and,
 * when started from a path, by that path too, so the tests check that both maps empty together.
 * Background music has a source of its own, and the listener volume is static state that several
 * tests change.
 */
#include "src/core/audio_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include "core_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/core.h"

namespace {

class AudioManagerTest : public core_testing::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        // The lengths matter to the timings below: button_common and tool_in last 1 s, ice lasts 2
        // s.
        Write("Resources/UI/button_common.wav", core_testing::Wav(1.f));
        Write("Resources/proj/ice.wav", core_testing::Wav(2.f));
        Write("Resources/often/tool_in.wav", core_testing::Wav(1.f));
        // The listener volume is static, and at 0 one-shots by path are refused, so each test
        // starts from full volume.
        engine::AudioListener::setVolume(1.f);
    }
    AudioManager& M() { return AudioManager::Instance(); }
    engine::Transform* Child(const std::string& name) { return M().transform().Find(name); }
    // Counts the sounds still in use. An object marked for destruction may still hang under the
    // manager until a frame has run, so it is left out.
    int LiveChildren() {
        int n = 0;
        engine::Transform& t = M().transform();
        for (int i = 0; i < t.childCount(); ++i) n += t.GetChild(i)->gameObject().destroying() ? 0 : 1;
        return n;
    }
    static void Seconds(float s) { engine::Engine::StepSeconds(s); }
};

TEST_F(AudioManagerTest, OneManagerKeptAcrossScenes) {
    AudioManager& first = M();
    EXPECT_EQ(first.gameObject().name(), "[AudioManager]");
    EXPECT_TRUE(first.gameObject().scene()->persistent());
    ASSERT_TRUE(first.musicAS());
    EXPECT_TRUE(first.musicAS()->loop);
    EXPECT_FALSE(first.musicAS()->playOnAwake);

    engine::Ref<engine::SceneObject> second = &engine::SceneObject::Create("later scene copy");
    // A second manager removes itself, but its object is gone only after a frame; Instance() keeps
    // returning the first one.
    second->AddComponent<AudioManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(&M(), &first);
}

TEST_F(AudioManagerTest, OneShotsByPathRespectTheListenerVolumeAndTheirLifetime) {
    engine::LogCapture log;
    log.Quiet();
    engine::AudioListener::setVolume(0.f);
    // At listener volume 0 a one-shot by path is turned down before the lookup, so even the
    // unknown path gives an empty handle without a warning.
    EXPECT_FALSE(M().PlaySoundEffect("UI/button_common", 1, 0));
    EXPECT_FALSE(M().PlaySoundEffect("UI/none", 1, 0));
    EXPECT_FALSE(log.Contains("Sound not found"));  // nothing was even looked up
    EXPECT_EQ(LiveChildren(), 0);

    engine::AudioListener::setVolume(1.f);
    auto now = M().PlaySoundEffect("UI/button_common", 1, 0);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->gameObject().name(), "UI/button_common");
    EXPECT_TRUE(now->isPlaying());
    auto later = M().PlaySoundEffect("often/tool_in", 1, 0.5f);
    ASSERT_TRUE(later);
    // The clock reads 0.9 s, then 1.1 s, then 1.6 s. The first sound ends at 1 s and the delayed
    // one at 0.5 + 1 = 1.5 s, so each check lies 0.1 s from an end.
    Seconds(0.9f);
    EXPECT_TRUE(now);
    Seconds(0.2f);
    EXPECT_FALSE(now);    // gone after its 1 s
    EXPECT_TRUE(later);   // 1 s + 0.5 s delay
    Seconds(0.5f);
    EXPECT_FALSE(later);

    EXPECT_FALSE(M().PlaySoundEffect("UI/none", 1, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound not found: UI/none"));
    EXPECT_FALSE(M().PlaySoundEffect(AudioManager::Clip(), 1, 0));
}

TEST_F(AudioManagerTest, CallbacksRunAfterTheClipInGameTime) {
    struct Case {
        float delay;
        float listener;
        float returned;
        float callbackAt;
    };
    // The result is clip length plus delay: 1 + 0.3 = 1.3. With a delay of -0.2 it is 0.8, yet the
    // callback still comes at 1 s, since a sound cannot start before the call. The middle row
    // shows that a silent listener does not stop this variant.
    const Case cases[] = {{0.3f, 1.f, 1.3f, 1.3f}, {0.3f, 0.f, 1.3f, 1.3f}, {-0.2f, 1.f, 0.8f, 1.f}};
    for (const auto& c : cases) {
        engine::AudioListener::setVolume(c.listener);
        auto clip = engine::AudioClip::CreateSilent("clip", 1.f);
        bool called = false;
        float ret = M().PlaySoundEffectWithCallBack(clip, 1, c.delay, [&] { called = true; });
        EXPECT_NEAR(ret, c.returned, 1e-5f);
        EXPECT_EQ(LiveChildren(), 1);  // plays even at listener volume 0
        Seconds(c.callbackAt - 0.05f);
        EXPECT_FALSE(called) << c.delay;
        Seconds(0.1f);
        EXPECT_TRUE(called) << c.delay;
        // Lets the one-shot end before the next case, which expects exactly one live child.
        Seconds(1.f);
    }
    bool called = false;
    // With no clip found the result is 0 and the callback is dropped, so a caller that waits for
    // it must look at the result.
    EXPECT_EQ(M().PlaySoundEffectWithCallBack("UI/none", 1, 0, [&] { called = true; }), 0.f);
    Seconds(2);
    EXPECT_FALSE(called);
}

TEST_F(AudioManagerTest, OneChannelPerPath) {
    std::string a = M().PlayMusic("proj/ice", 1, true, false);
    // Playing a path that already has a channel hands back the same id and adds no second child.
    std::string b = M().PlayMusic("proj/ice", 1, true, false);
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(a, b);
    EXPECT_EQ(LiveChildren(), 1);
    EXPECT_NE(Child("Music_" + a), nullptr);
    EXPECT_EQ(M().GetMusicByPath("proj/ice"), M().GetMusicByGUID(a));

    M().StopMusicByPath("proj/ice");
    // Both maps must lose the entry. A path left behind would make the next PlayMusic return the
    // id of a stopped channel; instead it gets a new one.
    EXPECT_TRUE(M().musicAudio().empty());
    EXPECT_TRUE(M().musicPathAudio().empty());
    std::string c = M().PlayMusic("proj/ice", 1, true, false);
    EXPECT_NE(c, a);
    EXPECT_EQ(M().PlayMusic("proj/none", 1, true, false), "");
    M().StopMusicByPath(c);  // an id is not a path
    EXPECT_EQ(M().musicAudio().size(), 1u);
    M().StopMusicByGUID(c);
    EXPECT_TRUE(M().musicAudio().empty());
    EXPECT_TRUE(M().musicPathAudio().empty());
}

TEST_F(AudioManagerTest, FinishedChannelsAreSweptButPausedOnesWait) {
    std::string once = M().PlayMusic("proj/ice", 1, false, false);
    std::string loop = M().PlayMusic(engine::AudioClip::CreateSilent("bed", 0.5f), 1, true, false);
    // The 2 s clip is still there at 1.9 s and swept by 2.1 s. The 0.5 s bed has run through
    // several times by then but stays because it loops.
    Seconds(1.9f);
    EXPECT_EQ(M().musicAudio().size(), 2u);
    Seconds(0.2f);
    EXPECT_EQ(M().musicAudio().count(once), 0u);
    EXPECT_TRUE(M().musicPathAudio().empty());
    EXPECT_EQ(M().musicAudio().count(loop), 1u);  // looping channels stay
    // The path was dropped by the sweep, so this stop finds nothing and must leave the other
    // channel alone.
    M().StopMusicByPath("proj/ice");
    EXPECT_EQ(M().musicAudio().size(), 1u);

    // Paused by the manager while the game clock keeps running (a cross-promotion ad):
    // the channel is kept, and Resume carries on with it.
    std::string paused = M().PlayMusic("proj/ice", 1, false, false);
    Seconds(0.5f);
    M().Pause();
    // Only 1.5 s of the clip were left, so 3 s would have finished it. A sweep that took "not
    // playing" for "finished" would delete the paused channel here.
    Seconds(3.f);
    ASSERT_EQ(M().musicAudio().count(paused), 1u);
    auto player = M().GetMusicByGUID(paused);
    EXPECT_FALSE(player->isPlaying());
    M().Resume();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5f, 0.05f);
    // Playback went on from 0.5 s, so 1.5 s remain and 1.6 s take it past the end, where the sweep
    // applies again.
    Seconds(1.6f);
    EXPECT_EQ(M().musicAudio().count(paused), 0u);
}

std::string g_startedByNext;  // the channel the scene below started when built

// The blender's hum went on looping on the home page after Home.
TEST_F(AudioManagerTest, ChannelsEndWithTheirSceneUnlessKept) {
    engine::SceneManager::Register("AudioNextScene", [] {
        g_startedByNext = AudioManager::Instance().PlayMusic(engine::AudioClip::CreateSilent("tick", 5.f), 1, true, false);
    });
    std::string hum = M().PlayMusic("proj/ice", 1, true, false);
    // The last argument set to true keeps a channel across scene loads; "hum" above passes false
    // and must end with its scene.
    std::string story = M().PlayMusic(engine::AudioClip::CreateSilent("story", 5.f), 1, true, true);
    std::string keptLater = M().PlayMusic("often/tool_in", 1, true, false);
    EXPECT_EQ(M().PlayMusic("often/tool_in", 1, true, true), keptLater);  // the latest call decides
    // Taken before the load, because the id can no longer be looked up once the channel is
    // removed.
    AudioManager::Player humPlayer = M().GetMusicByGUID(hum);
    Frames(2);

    engine::SceneManager::LoadScene("AudioNextScene");
    Frames(2);
    EXPECT_FALSE(humPlayer);
    EXPECT_EQ(M().musicAudio().count(hum), 0u);
    EXPECT_EQ(M().musicPathAudio().count("proj/ice"), 0u);
    for (const std::string& id : {story, keptLater}) {
        ASSERT_TRUE(M().GetMusicByGUID(id)) << id;
        EXPECT_TRUE(M().GetMusicByGUID(id)->isPlaying()) << id;
    }
    // Copied because the second load runs the builder again and overwrites the global with a new
    // id.
    const std::string tick = g_startedByNext;  // started while the new scene was built: its own
    EXPECT_TRUE(M().GetMusicByGUID(tick));
    // The channel the new scene started ends with it in turn.
    engine::SceneManager::LoadSceneNow("AudioNextScene");
    EXPECT_EQ(M().musicAudio().count(tick), 0u);
    EXPECT_TRUE(M().GetMusicByGUID(g_startedByNext));
    EXPECT_TRUE(M().GetMusicByGUID(story));
}

TEST_F(AudioManagerTest, StopSoundEffectEndsOnlyTheFirstOneShot) {
    auto first = M().PlaySoundEffect("often/tool_in", 1, 0);
    auto second = M().PlaySoundEffect("often/tool_in", 1, 0);
    std::string loop = M().PlayMusic("often/tool_in", 1, true, false);
    // One-shots are matched by the last part of their path, "tool_in". The music channel uses the
    // same clip and must not be touched.
    M().StopSoundEffect("tool_in");
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    M().StopSoundEffect("tool_in");
    // No live one-shot is left for this call, so it shows that the search does not fall through to
    // the looping channel.
    M().StopSoundEffect("tool_in");
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(M().GetMusicByGUID(loop));
}

TEST_F(AudioManagerTest, BackgroundMusicPauseAndStopAll) {
    auto bed = engine::AudioClip::CreateSilent("bed", 10.f);
    M().PlayBgMusic(bed, false);
    Seconds(1);
    // With true a clip that is already playing carries on, so the time stays near 1 s; with false
    // the same clip starts again from 0.
    M().PlayBgMusic(bed, true);
    EXPECT_GT(M().musicAS()->time(), 0.9f);  // continues
    M().PlayBgMusic(bed, false);
    EXPECT_LT(M().musicAS()->time(), 0.05f);  // restarts

    std::string drag = M().PlayMusic("proj/ice", 1, true, false);
    Seconds(0.5f);
    M().Resume();  // a Resume without a Pause does not restart what plays
    EXPECT_GT(M().GetMusicByGUID(drag)->time(), 0.4f);
    M().StopMusicByGUID(drag);

    auto shot = M().PlaySoundEffect("UI/button_common", 1, 0);
    // Sent by name, so the manager must have registered "Pause" and "Resume" as messages. They act
    // on one-shots and channels, while background music plays on.
    M().gameObject().SendMessage("Pause");
    EXPECT_FALSE(shot->isPlaying());
    EXPECT_TRUE(M().musicAS()->isPlaying());
    M().gameObject().SendMessage("Resume");
    EXPECT_TRUE(shot->isPlaying());

    M().PlayMusic("proj/ice", 1, true, false);
    M().StopAll(false);
    Frames(1);
    EXPECT_TRUE(M().musicAudio().empty());
    EXPECT_TRUE(M().musicPathAudio().empty());
    // The frame above lets the stopped objects really go. The count is 0 while background music
    // still plays, so its source is not on a child object.
    EXPECT_EQ(M().transform().childCount(), 0);
    EXPECT_TRUE(M().musicAS()->isPlaying());
    M().StopAll(true);
    EXPECT_FALSE(M().musicAS()->isPlaying());

    M().setBgMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(M().bgMusicVolume(), 0.25f);
    M().setVolume(0.5f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
}

TEST_F(AudioManagerTest, RandomOneShotsByProbability) {
    // Only the two ends of the range are tested, so the result does not depend on chance:
    // probability 1 plays 20 of 20, probability 0 plays none.
    for (int i = 0; i < 20; ++i) M().RandomPlaySoundEffect("UI/button_common", 1.f, 0);
    EXPECT_EQ(LiveChildren(), 20);
    M().StopAll(false);
    Frames(1);
    for (int i = 0; i < 20; ++i) M().RandomPlaySoundEffect("UI/button_common", 0.f, 0);
    EXPECT_EQ(LiveChildren(), 0);
}

}  // namespace
