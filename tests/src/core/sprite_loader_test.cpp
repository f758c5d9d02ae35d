/*
 * Checks picture loading from packaged resources and from the app asset folder, in the forms that
 * hand back a sprite, hand back a texture or fill an object's renderer. Each test writes its own
 * small files, starts the load as a coroutine on a host component and steps frames until the
 * callback is due. Packaged loads can finish inside StartCoroutine, while asset folder reads need
 * frames, so the moment of the callback is checked as well as its argument.
 */
#include "src/core/sprite_loader.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"

namespace {

using RT = SpriteLoader::ResourceType;
using SpritePtr = std::shared_ptr<engine::Sprite>;
using TexPtr = std::shared_ptr<engine::Texture2D>;

class SpriteLoaderTest : public core_testing::AssetFolderTest {
protected:
    // A coroutine needs a component to run on; which one does not matter here. It is made on first
    // use, so LoadSprite can be called without it.
    engine::Component& Host() {
        if (!host_) host_ = &engine::SceneObject::Create("host").AddComponent<engine::SpriteRenderer>();
        return *host_;
    }
    engine::Ref<engine::Component> host_;
};

TEST_F(SpriteLoaderTest, TypeOneReadsTheAssetFolderAndNothingIsShared) {
    WriteStreaming("heads/girl.png", 6, 4);  // only in the app asset folder
    std::vector<SpritePtr> got;
    Host().StartCoroutine(SpriteLoader::LoadTexture(RT::StreamingAssets, "heads/girl.png",
                                                    [&](SpritePtr s) { got.push_back(s); }));
    Host().StartCoroutine(SpriteLoader::LoadTexture(RT::StreamingAssets, "heads/girl.png",
                                                    [&](SpritePtr s) { got.push_back(s); }));
    EXPECT_TRUE(got.empty());  // a read takes frames
    Frames(3);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0] && got[1]);
    // Two loads of one path give separate sprites and separate textures, so changing one picture
    // cannot alter the other.
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[0]->texture(), got[1]->texture());
    EXPECT_EQ(got[0]->rect(), engine::Rect(0, 0, 6, 4));
    EXPECT_EQ(got[0]->pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(got[0]->pixelsPerUnit(), 100.f);

    bool packagedCalled = false;
    Host().StartCoroutine(SpriteLoader::LoadTexture(RT::Resources, "heads/girl.png",
                                                    [&](SpritePtr s) { packagedCalled = !s; }));
    EXPECT_TRUE(packagedCalled);  // not packaged: called at once with nothing
}

TEST_F(SpriteLoaderTest, MissingPicturesByForm) {
    engine::LogCapture log;
    log.Quiet();
    // Packaged paths leave out the extension, so this file is asked for as ui/x; asset folder
    // paths keep theirs.
    Write("Resources/ui/x.png", Png(2, 2));
    // This file exists and can be read but cannot be decoded, a different failure from a missing
    // file, with its own log line.
    WriteText("StreamingAssets/broken.png", "not a picture");
    EXPECT_TRUE(SpriteLoader::LoadSprite("ui/x"));
    EXPECT_NE(SpriteLoader::LoadSprite("ui/x"), SpriteLoader::LoadSprite("ui/x"));
    EXPECT_FALSE(SpriteLoader::LoadSprite("ui/none"));

    struct Case {
        RT type;
        const char* url;
    };
    for (const Case c : {Case{RT::Resources, "ui/none"}, Case{RT::StreamingAssets, "none.png"},
                         Case{RT::StreamingAssets, "broken.png"}}) {
        // A call with a sprite adds 100 and one without adds 1, so a total of 1 means exactly one
        // call, with nothing.
        int spriteCalls = 0, textureCalls = 0, rendererCalls = 0;
        SpritePtr sprite = SpriteLoader::LoadSprite("ui/x");
        auto& obj = engine::SceneObject::Create("shown");
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        // The renderer already shows a sprite, so a failed load that cleared it would be noticed.
        renderer.sprite = sprite;
        Host().StartCoroutine(SpriteLoader::LoadTexture(c.type, c.url, [&](SpritePtr s) { spriteCalls += s ? 100 : 1; }));
        Host().StartCoroutine(SpriteLoader::LoadTexture(c.type, c.url, [&](TexPtr) { ++textureCalls; }));
        Host().StartCoroutine(SpriteLoader::LoadTexture(c.type, c.url, engine::Ref<engine::SceneObject>(&obj),
                                                        [&] { ++rendererCalls; }));
        Frames(4);
        EXPECT_EQ(spriteCalls, 1) << c.url;    // called with nothing
        EXPECT_EQ(textureCalls, 0) << c.url;   // never called
        EXPECT_EQ(rendererCalls, 1) << c.url;  // called, target unchanged
        EXPECT_EQ(renderer.sprite, sprite) << c.url;
    }
    EXPECT_TRUE(log.Contains("SpriteLoader: none.png"));
    EXPECT_TRUE(log.Contains("SpriteLoader: broken.png is not a picture"));
}

TEST_F(SpriteLoaderTest, RendererFormWaitsOneFrameForItsRenderer) {
    Write("Resources/skin/hat.png", Png(3, 3));
    auto& obj = engine::SceneObject::Create("skin");
    bool called = false;
    // The first step runs inside StartCoroutine, when the object has no renderer yet. The loader
    // must look again a frame later instead of giving up, and by then the renderer exists.
    Host().StartCoroutine(
        SpriteLoader::LoadTexture(RT::Resources, "skin/hat", engine::Ref<engine::SceneObject>(&obj), [&] { called = true; }));
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();  // added after the call
    Frames(1);
    EXPECT_TRUE(called);
    ASSERT_TRUE(renderer.sprite);
    EXPECT_EQ(renderer.sprite->rect(), engine::Rect(0, 0, 3, 3));

    TexPtr tex;
    Host().StartCoroutine(SpriteLoader::LoadTexture(RT::Resources, "skin/hat", [&](TexPtr t) { tex = t; }));
    ASSERT_TRUE(tex);  // packaged: done in the first step
    EXPECT_EQ(tex->width(), 3);
}

}  // namespace
