// Pre-loading of pages and views: when completion comes, and that every entry counts
// exactly once whatever happens to its load.
#include "fake_picture_source.h"
#include "src/ui/base_page_manager.h"
#include "src/ui/base_view.h"
#include "test_support.h"

using namespace engine;
using Asset = BasePageManager::Asset;

namespace {

// Seconds per simulated frame: a load set to 20 frames takes 0.2 s.
constexpr float kDt = 0.01f;

// Counts completions instead of setting a flag, so a second call would be noticed. The base
// handler runs first.
struct Page : BasePageManager {
    int completions = 0;
    float completedAt = -1;
    void PreLoadComplete() override {
        BasePageManager::PreLoadComplete();
        ++completions;
        completedAt = Time::time();
    }
};

// Entry for a packaged resource. The cache flag chooses between the page-lifetime tables and those
// that outlive the page.
Asset Res(std::string path, BasePageManager::AssetType type = BasePageManager::AssetType::Sprite, bool cache = false) {
    Asset a;
    a.path = std::move(path);
    a.folder = BasePageManager::AssetPath::Resources;
    a.type = type;
    a.cache = cache;
    return a;
}
// Leaves folder, type and cache flag at the defaults of Asset; tests that need another type set it
// afterwards.
Asset File(std::string path) {
    Asset a;
    a.path = std::move(path);
    return a;
}

class Preload : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Installed before a page exists, so no load reaches real files. The fake also records
        // calls and finishing times by path.
        src = FakePictureSource::Install();
    }
    Page& MakePage(std::vector<Asset> list) {
        Page& p = SceneObject::Create("page").AddComponent<Page>();
        p.preLoadTextures = std::move(list);
        return p;
    }
    std::shared_ptr<FakePictureSource> src;
};

// No frame is stepped here: with nothing to load, completion comes without the 0.1 s settling
// time.
TEST_F(Preload, EmptyListCompletesInsideTheCallForPagesAndViews) {
    Page& page = MakePage({});
    page.StartPreLoad();
    EXPECT_EQ(page.completions, 1);

    BaseView& view = SceneObject::Create("view").AddComponent<BaseView>();
    int raised = 0;
    // The listener has to be added before StartPreLoad, because the event is raised inside that
    // call.
    view.OnPreloaded.AddListener([&] { ++raised; });
    view.StartPreLoad();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(view.isPreloaded());
}

TEST_F(Preload, CompletesOnceATenthOfASecondAfterTheLastLoadFailuresIncluded) {
    // Frames for each load: a ends near 0.03 s, c near 0.08 s and b near 0.2 s, so completion is
    // due around 0.3 s.
    src->frames = {{"a", 3}, {"b", 20}, {"c", 8}};
    src->failing = {"b"};  // the slowest one fails
    Page& page = MakePage({Res("a"), File("b"), Res("c", BasePageManager::AssetType::Texture2D)});
    page.StartPreLoad();
    EXPECT_EQ(page.m_loadTotal(), 3);
    Engine::StepSeconds(1.f, kDt);
    ASSERT_EQ(page.completions, 1);
    // The finishing time is recorded for the failed load too, and completion is measured from it:
    // a failure holds the page back just as a success would.
    float last = src->finishedAt["b"];
    EXPECT_GT(last, src->finishedAt["c"]);
    EXPECT_NEAR(page.completedAt - last, 0.1f, 2 * kDt);
    EXPECT_EQ(page.m_loadIndex(), 3);
    EXPECT_FALSE(BasePageManager::loadedTexture2D.count("b"));  // a failed read stores nothing
}

TEST_F(Preload, PresentEntriesStillWaitTheSettleTime) {
    // Entries without a picture count as present: the check is for the key, not for the value
    // behind it.
    BasePageManager::loadedSprite["a"] = nullptr;
    BasePageManager::loadedTexture2D["t"] = nullptr;
    Page& page = MakePage({Res("a"), File("t")});
    // The type decides which table is searched; t was put in the texture table.
    page.preLoadTextures[1].type = BasePageManager::AssetType::Texture2D;
    page.StartPreLoad();
    EXPECT_EQ(page.m_loadIndex(), 2);  // both counted inside the call
    EXPECT_EQ(page.completions, 0);
    // 0.08 s is short of the 0.1 s settling time; the next 0.04 s brings it to 0.12 s, just past
    // it.
    Engine::StepSeconds(0.08f, kDt);
    EXPECT_EQ(page.completions, 0);
    Engine::StepSeconds(0.04f, kDt);
    EXPECT_EQ(page.completions, 1);
    // Nothing was requested from the source, as both entries were found in the tables.
    EXPECT_TRUE(src->calls.empty());
}

// Every kind of outcome counts once: a sheet without sprites, a loader that throws,
// a missing resource, an asset-folder sheet (stores nothing).
TEST_F(Preload, EveryLoaderCountsExactlyOnceWhateverItsOutcome) {
    LogCapture log;
    log.Quiet();
    // An exception in one loader must still count its entry, or the page would wait for ever.
    src->throwing = {"broken"};
    Asset folderSheet = File("sheet2");
    folderSheet.type = BasePageManager::AssetType::Sprites;
    Page& page = MakePage({Res("empty_sheet", BasePageManager::AssetType::Sprites), Res("broken"), Res("missing"),
                           folderSheet});
    page.StartPreLoad();
    Engine::StepSeconds(0.5f, kDt);
    EXPECT_EQ(page.completions, 1);
    // Equal to the number of entries: a loader counting twice would overshoot, one not counting
    // would fall short.
    EXPECT_EQ(page.m_loadIndex(), 4);
    EXPECT_TRUE(log.Contains("empty_sheet"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    // A missing packaged sprite leaves an empty entry that later pre-loads skip.
    ASSERT_TRUE(BasePageManager::loadedSprite.count("missing"));
    EXPECT_EQ(BasePageManager::loadedSprite["missing"], nullptr);
    EXPECT_FALSE(BasePageManager::loadedTexture2D.count("sheet2"));
}

TEST_F(Preload, CacheFlagPicksTheCachedTablesAndOnlyThoseSurviveThePage) {
    // The same path appears twice, but the flags differ, so neither entry satisfies the other.
    Page& page = MakePage({Res("p"), Res("p", BasePageManager::AssetType::Sprite, true), Res("q")});
    page.AddPreloadAssets({Res("first")});
    // Added assets go in front of the existing list, so they are requested first.
    EXPECT_EQ(page.preLoadTextures.front().path, "first");
    page.StartPreLoad();
    Engine::StepSeconds(0.3f, kDt);
    EXPECT_EQ(src->calls["p"], 2);  // one per table
    EXPECT_TRUE(BasePageManager::loadedSprite.count("p"));
    EXPECT_TRUE(BasePageManager::cachedSprite.count("p"));
    // Destroying the page empties the shared loaded tables, while the cached one keeps its single
    // entry.
    DestroyImmediate(&page.gameObject());
    EXPECT_TRUE(BasePageManager::loadedSprite.empty());
    EXPECT_EQ(BasePageManager::cachedSprite.size(), 1u);

    // The next page skips what is cached.
    Page& next = MakePage({Res("p", BasePageManager::AssetType::Sprite, true)});
    next.StartPreLoad();
    Engine::StepSeconds(0.3f, kDt);
    EXPECT_EQ(next.completions, 1);
    // Still two calls: the cached entry from the first page was reused.
    EXPECT_EQ(src->calls["p"], 2);
}

TEST_F(Preload, ViewsKeepTheirOwnTablesAndIgnoreTheCacheFlag) {
    BaseView& v1 = SceneObject::Create("v1").AddComponent<BaseView>();
    BaseView& v2 = SceneObject::Create("v2").AddComponent<BaseView>();
    // The cache flag is set on purpose: a view must store the picture in its own table all the
    // same.
    v1.preLoadTextures = {Res("x", BasePageManager::AssetType::Sprite, true)};
    v2.preLoadTextures = {Res("x")};
    v1.StartPreLoad();
    v2.StartPreLoad();
    Engine::StepSeconds(0.3f, kDt);
    EXPECT_TRUE(v1.isPreloaded() && v2.isPreloaded());
    // Tables are not shared between views, so the same path is loaded once for each.
    EXPECT_EQ(src->calls["x"], 2);
    EXPECT_TRUE(v1.loadedSprite.count("x"));
    EXPECT_TRUE(BasePageManager::cachedSprite.empty());
    EXPECT_TRUE(BasePageManager::loadedSprite.empty());
}

TEST_F(Preload, DestroyingTheHostStopsTheLoadersAndTheCompletion) {
    src->frames = {{"a", 5}};
    Page& page = MakePage({Res("a")});
    page.StartPreLoad();
    // The load needs five frames and none has run, so its coroutine is still pending when the page
    // goes.
    DestroyImmediate(&page.gameObject());
    Engine::StepSeconds(0.5f, kDt);  // must not call into the dead page
    SUCCEED();
}

TEST_F(Preload, DelayCallBackWaitsGameTimeAndIsCancelledWithItsView) {
    BaseView& v = SceneObject::Create("v").AddComponent<BaseView>();
    int called = 0;
    v.StartCoroutine(BaseView::DelayCallBack(0.5f, [&] { ++called; }));
    // An empty callback is allowed: the wait runs out and nothing is called.
    v.StartCoroutine(BaseView::DelayCallBack(0.5f, nullptr));
    // 0.45 s is just before the 0.5 s delay ends; another 0.1 s passes it.
    Engine::StepSeconds(0.45f, kDt);
    EXPECT_EQ(called, 0);
    Engine::StepSeconds(0.1f, kDt);
    EXPECT_EQ(called, 1);

    BaseView& gone = SceneObject::Create("gone").AddComponent<BaseView>();
    // Started on the object that is about to go, since a coroutine ends with its host. On v it
    // would still fire.
    gone.StartCoroutine(BaseView::DelayCallBack(0.2f, [&] { ++called; }));
    Destroy(gone.gameObject());
    Engine::StepSeconds(0.5f, kDt);
    // The count stays at 1 although 0.5 s is well past the 0.2 s delay.
    EXPECT_EQ(called, 1);
}

}  // namespace
