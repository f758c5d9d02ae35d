/*
 * Exercises ResManager, a single manager component that loads pictures and sprite atlases, keeps
 * the finished records by url and path, and disposes of them. A test describes a request as an
 * Asset record, passes it to LoadAsset or LoadGroup and steps frames until a callback arrives. A
 * request for something stored or already being read gets the existing record, which is why
 * pointers are compared. A failed read is logged and not stored, but it still releases its load
 * slot, its group and the requests that joined it.
 */
#include "src/core/res_manager.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/core.h"

namespace {

using AssetPtr = ResManager::AssetPtr;
using AT = ResManager::AssetType;
using AP = ResManager::AssetPath;

class ResManagerTest : public core_testing::AssetFolderTest {
protected:
    // Builds the request record; nothing is read until it is passed to LoadAsset. With cached set,
    // the record's texture outlives a scene load, as DisposeAllAndSceneLoads shows.
    static AssetPtr Streaming(const std::string& url, AT type = AT::Sprite, bool cached = false) {
        return std::make_shared<ResManager::Asset>(url, type, AP::StreamingAssets, cached);
    }
    // Steps frames until `done` or a limit; returns whether it became true.
    static bool StepUntil(const std::function<bool()>& done, int limit = 30) {
        // The condition may be evaluated many times and once more after the loop, so it must
        // tolerate repeated calls.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
};

TEST_F(ResManagerTest, ReadsTheVariantsInTheConfiguredOrder) {
    struct Case {
        const char* label;
        bool priorityEncrypted;
        bool plain, reversed;
        int expectWidth;  // plain pictures are 4 wide, reversed variants 8
    };
    // When both files exist, the width alone tells which was read, as in the third and fourth
    // cases. The cases with one file check the fallback to the other variant.
    const Case cases[] = {
        {"encrypted first, only plain present", true, true, false, 4},
        {"encrypted first, only reversed present", true, false, true, 8},
        {"encrypted first, both present", true, true, true, 8},
        {"plain first, both present", false, true, true, 4},
        {"plain first, only reversed present", false, false, true, 8},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, p0 to p4, so a record stored by an earlier case can't
        // answer a later one. After the increment, n - 1 is the number of the current case.
        std::string url = "pics/p" + std::to_string(n++) + ".png";
        if (c.plain) WriteStreaming(url, 4, 2);
        if (c.reversed) WriteStreaming(url, 8, 2, true);
        ResManager& m = ResManager::Instance();
        // Set again for each case before loading, because the same manager serves them all.
        m.priorityLoadEncrypted = c.priorityEncrypted;
        AssetPtr got;
        m.LoadAsset(Streaming(url), [&](const AssetPtr& a) { got = a; });
        ASSERT_TRUE(StepUntil([&] { return got != nullptr; })) << c.label;
        ASSERT_TRUE(got->texture) << c.label;
        EXPECT_EQ(got->texture->width(), c.expectWidth) << c.label;
        // The texture is named after the last part of the url: "pics/p0.png" gives "p0.png".
        EXPECT_EQ(got->texture->name(), "p" + std::to_string(n - 1) + ".png") << c.label;
        ASSERT_TRUE(got->sprite) << c.label;
        EXPECT_EQ(got->sprite->rect(), engine::Rect(0, 0, static_cast<float>(c.expectWidth), 2));
        EXPECT_EQ(got->sprite->pivot(), engine::Vec2(0.5f, 0.5f));
    }
}

TEST_F(ResManagerTest, AtMostFiveLoadsRunAtOnce) {
    // Six pictures, one more than may load at once.
    for (int i = 0; i < 6; ++i) WriteStreaming("t/" + std::to_string(i) + ".png", 2, 2);
    ResManager& m = ResManager::Instance();
    int arrived = 0, most = 0;
    for (int i = 0; i < 6; ++i) m.LoadAsset(Streaming("t/" + std::to_string(i) + ".png"), [&](const AssetPtr&) { ++arrived; });
    // No frame has been stepped yet: five loads start inside LoadAsset and the sixth waits.
    EXPECT_EQ(m.currentCount(), 5);
    // The key is the path name joined to the url without a separator, so "StreamingAssets" and
    // "t/4.png" run together.
    EXPECT_TRUE(ResManager::IsLoading("StreamingAssetst/4.png"));
    EXPECT_FALSE(ResManager::IsLoading("StreamingAssetst/5.png"));
    ASSERT_TRUE(StepUntil([&] {
        // Sampled at each poll, so a waiting request that starts before a slot is free would push
        // the maximum above five.
        most = std::max(most, m.currentCount());
        return arrived == 6;
    }));
    EXPECT_LE(most, 5);
    // A count back at zero shows that finished loads gave up their slots.
    EXPECT_EQ(m.currentCount(), 0);
}

TEST_F(ResManagerTest, JoinedAndStoredRequestsShareOneRecord) {
    WriteStreaming("a.png", 2, 2);
    ResManager& m = ResManager::Instance();
    AssetPtr first, second;
    // Kept so that the callbacks can be compared with it: the records of the later requests are
    // dropped in favour of this one.
    AssetPtr original = Streaming("a.png");
    m.LoadAsset(original, [&](const AssetPtr& a) { first = a; });
    m.LoadAsset(Streaming("a.png"), [&](const AssetPtr& a) { second = a; });  // joins the read under way
    ASSERT_TRUE(StepUntil([&] { return first && second; }));
    EXPECT_EQ(first, original);
    EXPECT_EQ(second, original);

    AssetPtr third;
    m.LoadAsset(Streaming("a.png"), [&](const AssetPtr& a) { third = a; });
    EXPECT_EQ(third, original);  // called back inside LoadAsset
    EXPECT_EQ(m.GetAsset("a.png", AP::StreamingAssets), original);
    // The path is part of the key, so the same url under Resources is a different asset.
    EXPECT_EQ(m.GetAsset("a.png", AP::Resources), nullptr);
}

TEST_F(ResManagerTest, AtlasSpritesAreCutFromTheTopLeft) {
    WriteStreaming("ui/sheet.png", 64, 256);
    // The comment node is skipped, and both SubTexture and s elements count as entries, which
    // makes two sprites. The width of 1.5 shows that fractions are accepted.
    WriteText("StreamingAssets/ui/sheet.xml",
              "<TextureAtlas><!-- c --><SubTexture name=\"ui/btn\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>"
              "<s name=\"dot\" x=\"0\" y=\"0\" width=\"1.5\" height=\"2\"/></TextureAtlas>");
    ResManager& m = ResManager::Instance();
    AssetPtr got;
    m.LoadAsset(Streaming("ui/sheet.xml", AT::Sprites), [&](const AssetPtr& a) { got = a; });
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    ASSERT_EQ(got->sprites.size(), 2u);
    ASSERT_TRUE(got->sprites.count("ui_btn"));
    // Atlas y runs down from the top, while sprite rectangles run up from the bottom: 256 - 20 -
    // 40 = 196. The slash in the entry name becomes an underscore in both the key and the sprite's
    // name.
    EXPECT_EQ(got->sprites["ui_btn"]->rect(), engine::Rect(10, 196, 30, 40));
    EXPECT_EQ(got->sprites["ui_btn"]->name(), "ui_btn");
    EXPECT_EQ(got->texture->height(), 256);
}

TEST_F(ResManagerTest, FailedLoadsAreLoggedAndReleaseGroupsAndWaiters) {
    engine::LogCapture log;
    log.Quiet();
    WriteStreaming("ok.png", 2, 2);
    WriteText("StreamingAssets/bad.png", "not a picture");
    // The atlas pictures are valid, so only the xml can make these two loads fail.
    WriteStreaming("bad_atlas.png", 4, 4);
    WriteText("StreamingAssets/bad_atlas.xml", "<TextureAtlas><s name=\"a\" x=\"ten\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
    // Undefined sizes once made sprites of undefined rectangles.
    WriteStreaming("nan_atlas.png", 4, 4);
    // The standard number parsers accept "nan" and "inf", so rejecting them takes a check beyond
    // parsing.
    WriteText("StreamingAssets/nan_atlas.xml", "<TextureAtlas><s name=\"a\" x=\"0\" y=\"0\" width=\"nan\" height=\"inf\"/></TextureAtlas>");
    ResManager& m = ResManager::Instance();

    // One good asset and four that fail in different ways: no file, not a picture, a text in place
    // of a number, and sizes that are not finite.
    std::vector<AssetPtr> group = {Streaming("ok.png"), Streaming("missing.png"), Streaming("bad.png"),
                                   Streaming("bad_atlas.xml", AT::Sprites), Streaming("nan_atlas.xml", AT::Sprites)};
    std::vector<float> progress;
    bool groupDone = false;
    m.LoadGroup(group, [&](const std::vector<AssetPtr>&) { groupDone = true; },
                [&](const std::vector<AssetPtr>&, float p) { progress.push_back(p); });
    // A request joined to the failing read stops waiting instead of waiting for ever.
    bool waiterFailed = false, waiterLoaded = false;
    m.LoadAsset(Streaming("missing.png"), [&](const AssetPtr&) { waiterLoaded = true; },
                [&](const AssetPtr&) { waiterFailed = true; });
    ASSERT_TRUE(StepUntil([&] { return groupDone && waiterFailed; }));
    EXPECT_FALSE(waiterLoaded);
    // A failed member counts as a step like a loaded one. Otherwise the five members would give a
    // single step and the group would never finish.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    // Failed records are not kept, so lookups never return a half-loaded asset.
    EXPECT_EQ(m.GetAsset("missing.png", AP::StreamingAssets), nullptr);
    EXPECT_EQ(m.GetAsset("bad.png", AP::StreamingAssets), nullptr);
    EXPECT_EQ(m.GetAsset("bad_atlas.xml", AP::StreamingAssets), nullptr);
    EXPECT_EQ(m.GetAsset("nan_atlas.xml", AP::StreamingAssets), nullptr);
    EXPECT_NE(m.GetAsset("ok.png", AP::StreamingAssets), nullptr);
    EXPECT_TRUE(log.Contains("missing.png"));
    EXPECT_TRUE(log.Contains("bad.png is not a picture"));
    EXPECT_TRUE(log.Contains("bad number"));
    EXPECT_TRUE(log.Contains("atlas entry \"a\" has a bad number"));

    // A plain request for a missing picture never calls back.
    bool called = false;
    // Without a failure callback the caller learns nothing, so the test can only wait a fixed
    // number of frames and see that the slot is free again.
    m.LoadAsset(Streaming("missing2.png"), [&](const AssetPtr&) { called = true; });
    Frames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(m.currentCount(), 0);

    bool emptyDone = false;
    // An empty group does not report completion, so a caller that waits for it must handle an
    // empty list itself.
    m.LoadGroup({}, [&](const std::vector<AssetPtr>&) { emptyDone = true; });
    Frames(2);
    EXPECT_FALSE(emptyDone);
}

TEST_F(ResManagerTest, PackagedPictures) {
    engine::LogCapture log;
    log.Quiet();
    // The file has an extension but the requests below leave it out, as urls under Resources do.
    Write("Resources/proj/stick.png", Png(3, 5));
    ResManager& m = ResManager::Instance();
    AssetPtr sprite, texture, missingTexture;
    bool missingSprite = false;
    m.LoadAsset(std::make_shared<ResManager::Asset>("proj/stick", AT::Sprite, AP::Resources, false),
                [&](const AssetPtr& a) { sprite = a; });
    m.LoadAsset(std::make_shared<ResManager::Asset>("proj/stick", AT::Texture2D, AP::Resources, false),
                [&](const AssetPtr& a) { texture = a; });
    // A missing Texture2D still calls back, with a null texture that the receiver must check for.
    // The missing Sprite below uses another url, so the two requests can't share a record.
    m.LoadAsset(std::make_shared<ResManager::Asset>("proj/none", AT::Texture2D, AP::Resources, false),
                [&](const AssetPtr& a) { missingTexture = a; });
    m.LoadAsset(std::make_shared<ResManager::Asset>("proj/none2", AT::Sprite, AP::Resources, false),
                [&](const AssetPtr&) { missingSprite = true; });
    // Waits for the missing texture but not the missing sprite, whose callback is not expected.
    ASSERT_TRUE(StepUntil([&] { return sprite && missingTexture; }));
    ASSERT_TRUE(sprite->sprite);
    EXPECT_EQ(sprite->texture->width(), 3);
    EXPECT_EQ(missingTexture->texture, nullptr);  // stored and reported without a texture
    EXPECT_NE(m.GetAsset("proj/none", AP::Resources), nullptr);
    EXPECT_FALSE(missingSprite);

    // Disposing a packaged record hands its pictures back without destroying them:
    // they may be shown by others from the shared cache.
    auto shown = sprite->sprite;
    m.DisposeAsset("proj/stick", AP::Resources);
    EXPECT_TRUE(shown->alive());
    EXPECT_FALSE(shown->textureDestroyed());
    EXPECT_EQ(m.GetAsset("proj/stick", AP::Resources), nullptr);
}

TEST_F(ResManagerTest, DisposeAllAndSceneLoads) {
    WriteStreaming("keep.png", 2, 2);
    WriteStreaming("drop.png", 2, 2);
    // Registers an empty scene under the name that LoadScene is given below.
    engine::SceneManager::Register("Next", [] {});
    ResManager& m = ResManager::Instance();
    AssetPtr keep, drop;
    // This record is marked cached and the next one is not; that is their one difference besides
    // the url.
    m.LoadAsset(Streaming("keep.png", AT::Sprite, true), [&](const AssetPtr& a) { keep = a; });
    m.LoadAsset(Streaming("drop.png"), [&](const AssetPtr& a) { drop = a; });
    ASSERT_TRUE(StepUntil([&] { return keep && drop; }));
    // Both textures are taken out now, because neither record can be looked up once the scene has
    // changed.
    auto keepTex = keep->texture;
    auto dropTex = drop->texture;

    engine::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_EQ(m.GetAsset("keep.png", AP::StreamingAssets), nullptr);  // no longer listed
    EXPECT_EQ(m.GetAsset("drop.png", AP::StreamingAssets), nullptr);
    // The scene load clears the whole list but destroys only the texture of the record that was
    // not cached.
    EXPECT_TRUE(keepTex->alive());
    EXPECT_FALSE(dropTex->alive());
    EXPECT_TRUE(ResManager::IsInited());  // the manager itself survives the load

    // A load under way when everything is disposed never calls back.
    bool called = false;
    // The earlier record is gone, so this starts a fresh read instead of calling back at once.
    m.LoadAsset(Streaming("drop.png"), [&](const AssetPtr&) { called = true; });
    m.DisposeAll(false);
    Frames(5);
    EXPECT_FALSE(called);
    // Disposing also gives back the slot of the interrupted load; otherwise fewer loads could run
    // from then on.
    EXPECT_EQ(m.currentCount(), 0);
}

TEST_F(ResManagerTest, OneManagerAndReverseBytes) {
    ResManager& first = ResManager::Instance();
    EXPECT_EQ(first.gameObject().name(), "[ResManager]");
    // Held through a Ref rather than a plain reference, because the object is about to be
    // destroyed and the Ref can then be tested.
    engine::Ref<engine::SceneObject> second = &engine::SceneObject::Create("second");
    second->AddComponent<ResManager>();
    Frames(1);
    // The whole object of the surplus manager is destroyed, not just the component, so a manager
    // should not be added to an object that has other uses.
    EXPECT_FALSE(second);
    EXPECT_EQ(&ResManager::Instance(), &first);
    // The trailing slash lets a relative url be appended directly.
    EXPECT_TRUE(ResManager::streamingAssetPath().ends_with("/"));

    EXPECT_TRUE(ResManager::ReverseBytes({}).empty());
    EXPECT_EQ(ResManager::ReverseBytes({1, 2, 3}), (std::vector<uint8_t>{3, 2, 1}));
}

}  // namespace
