// Replacing a target's picture with one read from the app asset folder.
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "picture_files.h"
#include "src/ui/base_view.h"
#include "test_support.h"

using namespace engine;

namespace {

// Makes the base view's loaders callable from the tests.
struct View : BaseView {
    using BaseView::LoadSpriteAndReplace;
    using BaseView::LoadTexture;
};

using PictureLoaders = testing_support::EngineTest;

TEST_F(PictureLoaders, ReplacingFreesARunTimePictureButNeverAPackagedOne) {
    PictureFiles files;
    files.Streaming("a.png", 6, 6);
    files.Streaming("b.png", 4, 2);
    View& v = SceneObject::Create("v").AddComponent<View>();
    SpriteRenderer& sr = SceneObject::Create("sr").AddComponent<SpriteRenderer>();
    // A sprite built in memory stands for a packaged picture: replacing it must leave it alive, as
    // others may share it.
    SpritePtr packaged = Sprite::Create(Texture2D::Create(4, 4, "UI/button"));  // not made from a read
    sr.sprite = packaged;

    TexturePtr got;
    v.StartCoroutine(v.LoadSpriteAndReplace("a.png", &sr, [&](TexturePtr t) { got = t; }));
    // The load runs as a coroutine, so the result is there only after some frames.
    Engine::StepFrames(5);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "a.png");
    EXPECT_EQ(got->wrapMode(), TextureWrapMode::Clamp);
    ASSERT_TRUE(sr.sprite);
    EXPECT_EQ(sr.sprite->texture(), got);
    EXPECT_EQ(sr.sprite->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(packaged->alive());

    // Keeps a handle to the old sprite so that its state can be asked after the replacement.
    SpritePtr first = sr.sprite;
    v.StartCoroutine(v.LoadSpriteAndReplace("b.png", &sr, nullptr));
    Engine::StepFrames(5);
    // Sprite and texture are both destroyed although this test still holds pointers to them:
    // alive() tells about the engine object, not about the pointer.
    EXPECT_FALSE(first->alive());
    EXPECT_FALSE(got->alive());
    // The new sprite covers the whole 4 x 2 picture.
    EXPECT_EQ(sr.sprite->rect(), (Rect{0, 0, 4, 2}));

    // A failed read leaves the target without a picture and the callback with nothing.
    LogCapture log;
    log.Quiet();
    bool called = false;
    // Becomes true only if the callback runs and its texture is empty, so one flag proves both.
    v.StartCoroutine(v.LoadSpriteAndReplace("none.png", &sr, [&](TexturePtr t) { called = !t; }));
    Engine::StepFrames(5);
    EXPECT_TRUE(called);
    EXPECT_FALSE(sr.sprite);
}

TEST_F(PictureLoaders, ATargetGoneDuringTheReadIsSkipped) {
    PictureFiles files;
    files.Streaming("a.png");
    View& v = SceneObject::Create("v").AddComponent<View>();
    SpriteRenderer& sr = SceneObject::Create("sr").AddComponent<SpriteRenderer>();
    TexturePtr got;
    v.StartCoroutine(v.LoadSpriteAndReplace("a.png", &sr, [&](TexturePtr t) { got = t; }));
    // Destroyed after the coroutine was started but before a frame is stepped, so the loader must
    // notice the loss when the read ends.
    DestroyImmediate(&sr.gameObject());
    Engine::StepFrames(5);
    // The callback still receives the texture; only the assignment to the target is skipped.
    EXPECT_TRUE(got);
}

}  // namespace
