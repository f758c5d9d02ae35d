/*
 * Verifies how pictures are swapped at run time on UI images, sprite renderers, painters and
 * scribble tools, and how an icon's name selects a display. Loads run as coroutines on a host
 * component, so each test starts them, lets a few frames pass and then inspects the target. Much
 * of it concerns lifetime: a picture that came from the asset folder is destroyed when replaced,
 * while one still shown elsewhere survives.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeletal_puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/core_fixture.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/sprite/change_skin.h"

namespace {

using RT = ChangeSkin::ResourceType;

class ChangeSkinTest : public core_testing::AssetFolderTest {
protected:
    // Creates the host on first use and returns the same one afterwards. It is a SpriteRenderer,
    // which is why tests can cast it and use it both to run coroutines and as a target.
    engine::Component& Host() {
        if (!host_) host_ = &engine::SceneObject::Create("host").AddComponent<engine::SpriteRenderer>();
        return *host_;
    }
    engine::Ref<engine::Component> host_;
};

TEST_F(ChangeSkinTest, AssetFolderLoadsReplaceAndDestroyThePreviousPicture) {
    WriteStreaming("delete.png", 8, 6);
    auto& obj = engine::SceneObject::Create("icon");
    obj.AddComponent<engine::RectTransform>();
    auto& img = obj.AddComponent<engine::UIImage>();
    int calls = 0;
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "delete.png", &img, [&] { ++calls; }));
    Frames(3);
    ASSERT_EQ(calls, 1);
    auto first = img.sprite();
    ASSERT_TRUE(first);
    EXPECT_EQ(img.rectTransform().sizeDelta(), (engine::Vec2{8, 6}));
    // Taken before the second load, since the sprite it is read from will have been destroyed by
    // then.
    auto firstTex = first->texture();
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "delete.png", &img, [&] { ++calls; }));
    Frames(3);
    EXPECT_EQ(calls, 2);
    // The same file is loaded again, yet a new sprite is made, so pictures from this folder are
    // not reused between loads.
    EXPECT_NE(img.sprite(), first);
    EXPECT_TRUE(first->destroyed());
    EXPECT_TRUE(firstTex->destroyed());
    EXPECT_TRUE(img.sprite()->texture() && img.sprite()->texture()->alive());
}

// Two icons show one shared (packaged) picture: replacing it on one icon by a file of the
// asset folder leaves the other icon's picture alive.
TEST_F(ChangeSkinTest, ReplacingASharedPictureLeavesItToTheOtherIcons) {
    WriteStreaming("delete.png", 8, 6);
    // Built by the test and not by a load, then shown in three places. Two of them are replaced
    // below, and the second icon must keep both sprite and texture.
    auto shared = engine::Sprite::Create(engine::Texture2D::Create(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    std::vector<engine::UIImage*> icons;
    for (const char* name : {"icon_1", "icon_2"}) {
        auto& obj = engine::SceneObject::Create(name);
        obj.AddComponent<engine::RectTransform>();
        icons.push_back(&obj.AddComponent<engine::UIImage>());
        icons.back()->setSprite(shared);
    }
    auto& r = static_cast<engine::SpriteRenderer&>(Host());
    r.sprite = shared;
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "delete.png", icons[0], nullptr));
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "delete.png", &r, nullptr));
    Frames(3);
    ASSERT_NE(icons[0]->sprite(), shared);
    ASSERT_NE(r.sprite, shared);
    EXPECT_EQ(icons[1]->sprite(), shared);
    EXPECT_TRUE(shared->alive());
    EXPECT_TRUE(shared->texture() && shared->texture()->alive());
}

TEST_F(ChangeSkinTest, MissingPicturesLeaveTheTargetAndStillCallBack) {
    engine::LogCapture log;
    log.Quiet();
    auto& r = static_cast<engine::SpriteRenderer&>(Host());
    auto keep = engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f}, 100);
    r.sprite = keep;
    int calls = 0;
    // Three kinds of failure: an unknown resource, a file that does not exist and a file that is
    // no image. Each must call back, or a caller waiting for its load would hang, and none may
    // touch the old sprite.
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::Resources, "no/such", &r, [&] { ++calls; }));
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "none.png", &r, [&] { ++calls; }));
    WriteText("StreamingAssets/bad.png", "not a picture");
    Host().StartCoroutine(ChangeSkin::LoadTexture(RT::StreamingAssets, "bad.png", &r, [&] { ++calls; }));
    Frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(r.sprite, keep);
    EXPECT_TRUE(keep->alive());
    EXPECT_TRUE(log.Contains("-----icon erro"));
}

TEST_F(ChangeSkinTest, SourceTexturesEndWithTheLastPicture) {
    WriteStreaming("a.png", 4, 4);
    WriteStreaming("b.png", 6, 2);
    auto& p = engine::SceneObject::Create("canvas").AddComponent<RenderTexturePainter>();
    auto& st = engine::SceneObject::Create("pen").AddComponent<ScribbleTool>();
    // Names are passed without the extension. The painter and the tool end up sharing one texture,
    // and its width of 6 identifies b.png, the last in the list.
    Host().StartCoroutine(ChangeSkin::GetInstance().ChangeSourceTexs({"a", "b"}, {&p}, {&st}));
    Frames(6);
    ASSERT_TRUE(p.sourceTexture() && st.sourceTex);
    EXPECT_EQ(p.sourceTexture(), st.sourceTex);
    EXPECT_EQ(st.sourceTex->width(), 6);
    EXPECT_EQ(st.sourceTex->wrapMode(), engine::TextureWrapMode::Clamp);
}

// The smallest type ChangePicWithIcon can work on: it needs no more than a displayIndex member.
struct FrameDisplay {
    int displayIndex = 0;
};

TEST_F(ChangeSkinTest, IconNumberPicksTheDisplay) {
    engine::LogCapture log;
    log.Quiet();
    auto& icon = engine::SceneObject::Create("candy_12");
    FrameDisplay frames;
    ChangeSkin::GetInstance().ChangePicWithIcon(icon, frames);
    // Icon numbers count from 1 and display indexes from 0, so candy_12 gives 12 - 1 = 11.
    EXPECT_EQ(frames.displayIndex, 11);
    // No underscore, nothing after it, and a non-digit after it. The index is set to 5 before each
    // call to show that a name without a number leaves it alone.
    for (const char* bad : {"candy", "candy_", "candy_x1"}) {
        auto& o = engine::SceneObject::Create(bad);
        frames.displayIndex = 5;
        ChangeSkin::GetInstance().ChangePicWithIcon(o, frames);
        EXPECT_EQ(frames.displayIndex, 5) << bad;
    }
    EXPECT_EQ(ChangeSkin::IconNumber(icon), 12);
}

}  // namespace
