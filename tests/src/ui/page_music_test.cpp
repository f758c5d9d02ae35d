// A page's background music through the audio manager.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "src/core/audio_manager.h"
#include "src/ui/base_page_manager.h"
#include "test_support.h"

using namespace engine;

namespace {

// Adds nothing to the base class, so the test sees its default behaviour.
struct Page : BasePageManager {};

using PageMusic = testing_support::EngineTest;

TEST_F(PageMusic, APageStartsItsMusicAndAPageWithoutOneLeavesItPlaying) {
    auto song = AudioClip::CreateSilent("song", 30.f);
    Page& first = SceneObject::Create("first").AddComponent<Page>();
    // The clip has to be set before StartPreLoad, which starts the music before it returns.
    first.bgMusic = song;
    first.StartPreLoad();  // nothing to pre-load: the music starts inside the call
    ASSERT_TRUE(AudioManager::Instance().musicAS());
    EXPECT_EQ(AudioManager::Instance().musicAS()->clip, song);
    EXPECT_TRUE(AudioManager::Instance().musicAS()->isPlaying());

    // Destroying the page must not stop the song, since the source that plays it belongs to the
    // audio manager.
    DestroyImmediate(&first.gameObject());
    Page& second = SceneObject::Create("second").AddComponent<Page>();
    // This page has no clip set, which means leaving the current song alone, not silence.
    second.StartPreLoad();
    EXPECT_EQ(AudioManager::Instance().musicAS()->clip, song);
    EXPECT_TRUE(AudioManager::Instance().musicAS()->isPlaying());
}

}  // namespace
