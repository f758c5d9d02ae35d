// Pre-loading real files: what lands in which table and what freeing destroys.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "picture_files.h"
#include "src/ui/base_page_manager.h"
#include "src/ui/picture_source.h"
#include "test_support.h"

using namespace engine;

namespace {

struct Page : BasePageManager {
    bool done = false;
    void PreLoadComplete() override {
        BasePageManager::PreLoadComplete();
        done = true;
    }
};

using EnginePreload = testing_support::EngineTest;

TEST_F(EnginePreload, AssetFolderSpritesLeaveSpriteAndTextureAndBothGoWithThePage) {
    PictureFiles files;
    files.Streaming("comm/pic.png", 8, 4);
    files.Packaged("UI/shared.png");
    Page& page = SceneObject::Create("page").AddComponent<Page>();
    BasePageManager::Asset pic;
    pic.path = "comm/pic.png";
    pic.pivot = {0, 1};
    BasePageManager::Asset kept = pic;
    kept.cache = true;
    BasePageManager::Asset packaged;
    packaged.path = "UI/shared";
    packaged.folder = BasePageManager::AssetPath::Resources;
    BasePageManager::Asset missing;
    missing.path = "comm/none.png";
    page.preLoadTextures = {pic, kept, packaged, missing};
    LogCapture log;
    log.Quiet();
    page.StartPreLoad();
    Engine::StepSeconds(0.3f);
    ASSERT_TRUE(page.done);
    EXPECT_TRUE(log.Contains("none.png"));

    SpritePtr s = BasePageManager::loadedSprite["comm/pic.png"];
    TexturePtr t = BasePageManager::loadedTexture2D["comm/pic.png"];
    ASSERT_TRUE(s && t);
    EXPECT_EQ(s->texture(), t);
    EXPECT_EQ(s->rect(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(s->pivot(), (Vec2{0, 1}));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100.f);
    SpritePtr shared = BasePageManager::loadedSprite["UI/shared"];
    ASSERT_TRUE(shared);
    SpritePtr cached = BasePageManager::cachedSprite["comm/pic.png"];
    ASSERT_TRUE(cached);
    EXPECT_NE(cached, s);

    DestroyImmediate(&page.gameObject());
    EXPECT_FALSE(s->alive());
    EXPECT_FALSE(t->alive());
    EXPECT_TRUE(shared->alive());  // packaged pictures are shared: dropped, never destroyed
    EXPECT_TRUE(cached->alive());
    EXPECT_TRUE(BasePageManager::loadedSprite.empty());
}

// A read of the asset folder still pending at Engine::Reset once kept itself, and the
// picture request waiting on it, alive for good.
TEST_F(EnginePreload, AReadStillPendingAtResetIsFreed) {
    PictureFiles files;
    files.Streaming("comm/pic.png", 8, 4);
    std::weak_ptr<PendingFile> pending = PictureSource::Current().ReadFile("comm/pic.png");
    ASSERT_FALSE(pending.expired());  // held by the read until it completes
    Engine::Reset();
    EXPECT_TRUE(pending.expired());
}

}  // namespace
