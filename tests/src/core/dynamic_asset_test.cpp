/*
 * Exercises DynamicAsset, a component that loads a picture by url and puts it on the UI image,
 * sprite renderer or material it serves. Tests write their files into the asset folder, set a url,
 * then step frames until a callback reports the result, because a first load finishes in a later
 * frame. Finished records are held by ResManager, so components with equal urls end up with the
 * same record. The last test covers the coroutine form of SpriteLoader instead.
 */
#include "src/core/dynamic_asset.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/sprite_loader.h"

namespace {

class DynamicAssetTest : public core_testing::AssetFolderTest {
protected:
    engine::UIImage& MakeImage(const std::string& name) {
        // The canvas is made on first use and becomes the parent of every image made later in the
        // same test.
        if (!canvas_) canvas_ = &engine::SceneObject::Create("Canvas").AddComponent<engine::Canvas>();
        auto& go = engine::SceneObject::Create(name, &canvas_->transform());
        go.AddComponent<engine::RectTransform>();
        return go.AddComponent<engine::UIImage>();
    }
    // The condition is polled before each frame, so one that already holds costs no frame. After
    // 30 frames without success the final check returns false, and the calling ASSERT fails
    // instead of hanging.
    static bool StepUntil(const std::function<bool()>& done, int limit = 30) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    engine::Ref<engine::Canvas> canvas_;
};

TEST_F(DynamicAssetTest, ShowsTheLoadedPictureOnItsImageOrRenderer) {
    WriteStreaming("Resources/Level1/bowl.png", 4, 4);
    auto& image = MakeImage("bowl");
    auto& d = image.gameObject().AddComponent<DynamicAsset>();
    EXPECT_EQ(image.sprite(), DynamicAsset::transparentSprite());  // an empty image gets the clear sprite
    int inited = 0;
    // A counter rather than a flag, so that the check after the repeated url can tell a second
    // load from the first.
    d.onInited.AddListener([&] { ++inited; });
    d.setUrl("Resources/Level1/bowl.png");
    ASSERT_TRUE(StepUntil([&] { return inited == 1; }));
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->rect(), engine::Rect(0, 0, 4, 4));
    EXPECT_EQ(d.asset()->type, ResManager::AssetType::Sprite);

    d.setUrl("Resources/Level1/bowl.png");  // same value: nothing
    // Gives a wrongly started load time to finish and raise the count to 2.
    Frames(3);
    EXPECT_EQ(inited, 1);
    d.setUrl("");
    EXPECT_EQ(image.sprite(), DynamicAsset::transparentSprite());

    // A second component of the same url finds the stored record at once.
    auto& obj = engine::SceneObject::Create("plate");
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    auto& d2 = obj.AddComponent<DynamicAsset>();
    // No frame is stepped before the check, so the sprite has to be set within this call.
    d2.setUrl("Resources/Level1/bowl.png");
    EXPECT_TRUE(renderer.sprite);
    // Clearing the url leaves a renderer with no sprite at all, unlike the image above, which goes
    // back to the clear sprite.
    d2.setUrl("");
    EXPECT_FALSE(renderer.sprite);
}

TEST_F(DynamicAssetTest, XmlAfterTheFirstCharacterMakesASpriteSet) {
    EXPECT_EQ(DynamicAsset::CreateAsset("ui/sheet.xml")->type, ResManager::AssetType::Sprites);
    // Here the extension starts at index 0, so the url counts as a plain picture. In
    // "ui/sheet.xml" it starts at index 8 and selects a sprite set.
    EXPECT_EQ(DynamicAsset::CreateAsset(".xml")->type, ResManager::AssetType::Sprite);
    EXPECT_EQ(DynamicAsset::CreateAsset("a.png")->type, ResManager::AssetType::Sprite);

    WriteStreaming("ui/sheet.png", 64, 64);
    WriteText("StreamingAssets/ui/sheet.xml",
              "<TextureAtlas><s name=\"btn\" x=\"0\" y=\"0\" width=\"8\" height=\"4\"/></TextureAtlas>");
    auto& image = MakeImage("btn");
    auto& d = image.gameObject().AddComponent<DynamicAsset>();
    bool shown = false;
    d.onInited.AddListener([&] { shown = true; });
    d.setFrameName("btn");  // nothing loaded yet: nothing to show
    // The url names just the xml; the picture beside it shares the base name "sheet". Once both
    // are read, the frame name set earlier picks the sprite to show.
    d.setUrl("ui/sheet.xml");
    ASSERT_TRUE(StepUntil([&] { return shown; }));
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->name(), "btn");
}

TEST_F(DynamicAssetTest, MaterialTextureIsReplacedAndRestored) {
    WriteStreaming("Resources/Level2/body.png", 2, 2);
    auto mat = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    // One pixel wide against two for the loaded picture, so the width check tells which texture is
    // on the material.
    auto prev = engine::Texture2D::Create(1, 1);
    mat->setMainTexture(prev);
    auto& obj = engine::SceneObject::Create("armature");
    auto& d = obj.AddComponent<DynamicAsset>();
    d.replaceMatTexture = true;
    d.restoreOnDisable = true;
    d.material = mat;
    d.prevTex = prev;
    bool shown = false;
    d.onInited.AddListener([&] { shown = true; });
    d.setUrl("Resources/Level2/body.png");
    ASSERT_TRUE(StepUntil([&] { return shown; }));
    ASSERT_TRUE(mat->mainTexture());
    EXPECT_EQ(mat->mainTexture()->width(), 2);
    // Disabling is enough to bring prevTex back, because restoreOnDisable is set; the component
    // need not be destroyed.
    d.setEnabled(false);
    EXPECT_EQ(mat->mainTexture(), prev);
}

TEST_F(DynamicAssetTest, GroupInitAndAutoDisposeOnDestroy) {
    WriteStreaming("a.png", 2, 2);
    WriteStreaming("b.png", 2, 2);
    std::vector<engine::Ref<DynamicAsset>> all;
    // Three components but two distinct urls, which is what the progress count and the shared
    // record below rely on.
    for (const char* url : {"a.png", "b.png", "a.png"}) {
        auto& d = MakeImage(url).gameObject().AddComponent<DynamicAsset>();
        d.autoDisposeAsset = true;
        d._url = url;  // as the scene sets it: no load yet
        all.push_back(&d);
    }
    std::vector<float> progress;
    bool done = false;
    DynamicAsset::Init(all, [&] { done = true; }, [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(progress.size(), 2u);  // one load per distinct url
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    for (auto& d : all) ASSERT_TRUE(d->asset());
    EXPECT_EQ(all[0]->asset(), all[2]->asset());

    // Taken before the object is destroyed, as the component can't be asked afterwards. "b.png"
    // has a single user, so destroying that user must both destroy the texture and drop the stored
    // record.
    auto tex = all[1]->asset()->texture;
    engine::DestroyImmediate(&all[1]->gameObject());
    EXPECT_FALSE(tex->alive());
    EXPECT_EQ(ResManager::Instance().GetAsset("b.png", ResManager::AssetPath::StreamingAssets), nullptr);
}

TEST_F(DynamicAssetTest, SpriteLoaderImageFormKeepsSharedTexturesAlive) {
    WriteStreaming("heads/boy.png", 3, 3);
    auto shared = engine::Texture2D::Create(2, 2);
    auto cached = engine::Sprite::Create(shared);  // e.g. held by a page cache too
    auto& image = MakeImage("head");
    image.setSprite(cached);
    bool called = false;
    image.StartCoroutine(SpriteLoader::LoadTexture(SpriteLoader::ResourceType::StreamingAssets, "heads/boy.png",
                                                   engine::Ref<engine::UIImage>(&image), [&] { called = true; }));
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(image.sprite()->rect(), engine::Rect(0, 0, 3, 3));
    // Replacing the sprite on the image must not destroy the old sprite or its texture, since
    // other holders may still show them.
    EXPECT_TRUE(shared->alive());
    EXPECT_TRUE(cached->alive());
}

}  // namespace
