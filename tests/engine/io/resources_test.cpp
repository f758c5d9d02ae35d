/*
 * Tests for finding, loading, caching and unloading assets by a path without its extension. A test
 * writes small files through the fixture, asks Resources for them and compares the shared pointers
 * it gets back: the same pointer means a cache hit, and an expired weak pointer means that the
 * cache let the asset go. Piece and its loader specialisation give the tests a loader they
 * control, which can fail on demand, nest loads and split a file. Tests of delayed work run the
 * engine with Frames before they look at the results.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/core.h"
#include "engine/io/text_asset.h"
#include "io_fixture.h"

namespace {

// An asset type whose loader can split one file into several assets, and whose
// objects can be destroyed, like sprites of a sheet.
struct Piece : engine::Object {
    explicit Piece(std::string n) : Object(std::move(n)) {}
    void Kill() { MarkDestroyed(); }
    std::shared_ptr<Piece> inner;  // as a sprite holds its texture
};

}  // namespace

template <>
struct engine::ResourceLoader<Piece> {
    // The file's text only steers the outcome: "throw" raises an exception, and other text gives a
    // piece named after the whole path. Null means that no bytes could be read for the path.
    static std::shared_ptr<Piece> Load(const std::string& path) {
        auto text = Resources::ReadBytes(path, {".sheet"});
        if (!text) return nullptr;
        if (std::string(text->begin(), text->end()) == "throw") throw std::runtime_error("bad sheet");
        auto piece = std::make_shared<Piece>(path);
        // This load runs while "outer" is itself still loading, so the cache is entered a second
        // time from within a load. Afterwards both the cache and the outer piece hold the inner
        // one.
        if (path == "outer") piece->inner = Resources::Load<Piece>("inner");
        return piece;
    }
    // One asset per line of the file.
    static std::vector<std::shared_ptr<Piece>> LoadAll(const std::string& path) {
        auto text = Resources::ReadBytes(path, {".sheet"});
        std::vector<std::shared_ptr<Piece>> out;
        if (!text) return out;
        std::string s(text->begin(), text->end()), line;
        // getline drops the line break and adds no empty piece for a final one: "a\nb\nc" gives
        // three pieces, and "a\n" would give one.
        std::istringstream in(s);
        while (std::getline(in, line)) out.push_back(std::make_shared<Piece>(line));
        return out;
    }
};

namespace {

using engine::TextAsset;
namespace Resources = engine::Resources;

class ResourcesTest : public io_test::IoTest {};

// The rule looks at whole path parts. Dots within a name, as in "a..b", are fine, while a ".."
// part is refused even where it would stay inside the root, as in "a/..". Absolute paths,
// backslashes and drive letters are refused as well.
TEST(ResourcePaths, UnsafePathsAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"UI/button_common", true}, {"", true},        {"a..b/c", true},      {"./a", true},
        {"..", false},              {"../x", false},   {"a/../../x", false}, {"a/..", false},
        {"/etc/passwd", false},     {"\\x", false},    {"a\\..\\x", false},  {"C:/x", false},
    };
    for (auto& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    // The explicit length of 3 keeps the zero byte in the string. Built from the literal alone, it
    // would end after "a" and test an ordinary path.
    EXPECT_FALSE(Resources::IsSafePath(std::string("a\0b", 3)));
}

TEST_F(ResourcesTest, LocateFindsFilesByPathWithoutExtension) {
    auto jpg = Resource("pics/cat.jpg", "j");
    auto png = Resource("pics/cat.png", "p");
    auto txt = Resource("pics/dog.txt", "t");
    // Two files share this stem, so the order of the extension list decides: the first extension
    // that has a file wins, and reversing the list flips the answer.
    EXPECT_EQ(Resources::Locate("pics/cat", {".png", ".jpg"}), png);
    EXPECT_EQ(Resources::Locate("pics/cat", {".jpg", ".png"}), jpg);
    // A path that already carries its extension is found as written.
    EXPECT_EQ(Resources::Locate("pics/cat.jpg", {".jpg"}), jpg);
    EXPECT_EQ(Resources::Locate("pics/dog"), txt);  // any extension
    EXPECT_EQ(Resources::Locate("pics/dog", {".png"}), std::nullopt);
    EXPECT_EQ(Resources::Locate("pics/none", {".png"}), std::nullopt);
    EXPECT_EQ(Resources::Locate("pics", {}), std::nullopt);  // a folder is no resource
}

TEST_F(ResourcesTest, LocateRefusesEscapesEvenWhenTheFileExists) {
    // Both files really exist, one and two levels above the resource folder, so an empty result
    // comes from the refusal and not from a missing file.
    dir.Write("assets/secret.txt", "s");
    dir.Write("outside.txt", "o");
    // The capture has to exist before the lookups, since the last check searches it for the
    // warning they write.
    engine::LogCapture log;
    log.Quiet();
    EXPECT_EQ(Resources::Locate("../secret", {".txt"}), std::nullopt);
    EXPECT_EQ(Resources::ReadBytes("../../outside", {".txt"}), std::nullopt);
    EXPECT_EQ(Resources::Load<TextAsset>("../secret"), nullptr);
    // The extension is left off as usual, so that being absolute is what is wrong with this path.
    EXPECT_EQ(Resources::Load<TextAsset>((dir.path() / "outside").string()), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused unsafe path '../secret'"));
}

TEST_F(ResourcesTest, TextAssetsLoadOnceAndUnloadWhenUnused) {
    Resource("dialogue/intro.csv", "\xEF\xBB\xBFid,text\n1,hello\n");
    auto a = Resources::Load<TextAsset>("dialogue/intro");
    ASSERT_NE(a, nullptr);
    // The asset is named after the last part of its path.
    EXPECT_EQ(a->name(), "intro");
    EXPECT_EQ(a->text(), "id,text\n1,hello\n");  // byte order mark dropped
    // bytes() keeps the file as it was read, while text() starts after the three-byte mark, hence
    // the difference of 3.
    EXPECT_EQ(a->bytes().size(), a->text().size() + 3);
    EXPECT_EQ(Resources::Load<TextAsset>("dialogue/intro"), a);

    Resources::UnloadUnused();  // `a` still holds it
    EXPECT_EQ(Resources::Load<TextAsset>("dialogue/intro"), a);
    // A weak pointer watches the asset without counting as a user. After the reset below, the
    // cache is the last holder, which is the condition for unloading.
    std::weak_ptr<TextAsset> weak = a;
    a.reset();
    engine::SceneManager::UnloadUnusedAssets();
    EXPECT_TRUE(weak.expired());  // the cache held the only reference
    // The entry is gone by now, so this reads the file again and builds a new object.
    auto b = Resources::Load<TextAsset>("dialogue/intro");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), "id,text\n1,hello\n");

    EXPECT_EQ(Resources::Load<TextAsset>("dialogue/missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("dialogue"), nullptr);
}

TEST_F(ResourcesTest, DestroyedAssetsLoadAgain) {
    Resource("sheet.sheet", "x");
    auto p = Resources::Load<Piece>("sheet");
    ASSERT_NE(p, nullptr);
    // `p` keeps the killed piece in memory, so the cache has to notice that it is destroyed, not
    // just unused. Holding it also means the new piece cannot land at the same address and pass
    // for the old one.
    p->Kill();
    auto q = Resources::Load<Piece>("sheet");
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q, p);
    EXPECT_TRUE(q->alive());
}

TEST_F(ResourcesTest, LoaderExceptionsAreLoggedAndGiveNothing) {
    Resource("bad.sheet", "throw");
    engine::LogCapture log;
    log.Quiet();
    // The exception thrown by the Piece loader does not reach the caller. It becomes a null
    // result, with the exception's own text in the error log.
    EXPECT_EQ(Resources::Load<Piece>("bad"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad sheet"));
}

TEST_F(ResourcesTest, LoadAllSplitsSheetsAndWalksFolders) {
    Resource("ui/sheet.sheet", "a\nb\nc");
    auto all = Resources::LoadAll<Piece>("ui/sheet");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "a");
    EXPECT_EQ(all[2]->name(), "c");
    EXPECT_EQ(Resources::LoadAll<Piece>("ui/sheet")[1], all[1]);  // cached as a group

    Resource("texts/b.txt", "B");
    Resource("texts/a.txt", "A");
    Resource("texts/sub/c.json", "{}");
    auto texts = Resources::LoadAll<TextAsset>("texts");
    ASSERT_EQ(texts.size(), 3u);
    // b.txt was written before a.txt, so "A" coming first shows that the order follows the paths
    // and not the order of creation.
    EXPECT_EQ(texts[0]->text(), "A");
    EXPECT_EQ(texts[1]->text(), "B");
    EXPECT_EQ(texts[2]->name(), "c");
    // Loading a folder also fills the entries for its single files, so a later Load of one path
    // returns the same object.
    EXPECT_EQ(Resources::Load<TextAsset>("texts/a"), texts[0]);
    // The listed paths go down into subfolders and have no extension, the form that Load takes.
    EXPECT_EQ(Resources::List("texts"), (std::vector<std::string>{"texts/a", "texts/b", "texts/sub/c"}));

    EXPECT_TRUE(Resources::LoadAll<TextAsset>("nothing").empty());
    std::weak_ptr<Piece> piece = all[0];
    std::weak_ptr<TextAsset> text = texts[0];
    // The vectors hold strong pointers, so they must be emptied before UnloadUnused can find these
    // assets unused.
    all.clear();
    texts.clear();
    Resources::UnloadUnused();
    EXPECT_TRUE(piece.expired());
    EXPECT_TRUE(text.expired());  // held by both the group and the single entry
}

TEST_F(ResourcesTest, UnloadUnusedFollowsAssetsHeldByCachedAssets) {
    Resource("inner.sheet", "i");
    Resource("outer.sheet", "o");
    auto outer = Resources::Load<Piece>("outer");
    ASSERT_NE(outer->inner, nullptr);
    EXPECT_EQ(Resources::Load<Piece>("inner"), outer->inner);
    std::weak_ptr<Piece> inner = outer->inner;
    Resources::UnloadUnused();
    EXPECT_FALSE(inner.expired());  // outer is held, and it holds inner
    std::weak_ptr<Piece> weakOuter = outer;
    outer.reset();
    // One call has to free both pieces. Inner only loses its other holder when outer goes, so a
    // single pass that looked at inner first would leave it in the cache.
    Resources::UnloadUnused();
    EXPECT_TRUE(weakOuter.expired());
    EXPECT_TRUE(inner.expired());
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
    Resource("data/level.json", "{\"n\":1}");
    auto req = Resources::LoadAsync<TextAsset>("data/level");
    auto missing = Resources::LoadAsync<TextAsset>("data/none");
    // Even a file that exists is not delivered within the call. The request stays open until a
    // frame has run.
    EXPECT_FALSE(req->isDone());
    EXPECT_EQ(req->asset(), nullptr);
    int calls = 0;
    req->OnCompleted([&](engine::AsyncOperation&) { ++calls; });
    Frames(1);
    ASSERT_TRUE(req->isDone());
    EXPECT_EQ(calls, 1);
    ASSERT_NE(req->asset(), nullptr);
    EXPECT_EQ(req->asset()->text(), "{\"n\":1}");
    EXPECT_EQ(req->progress(), 1.f);
    // A missing file still completes its request, with a null asset, so isDone() alone does not
    // mean that the load succeeded.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

// A routine that waits on a load nobody else holds still sees it finish.
struct Waiter : engine::Component {
    std::shared_ptr<TextAsset> got;
    // Stays at -1 until the routine gets past its wait, so a routine that was never resumed fails
    // the comparison with the starting frame.
    int frameDone = -1;
    engine::Routine Run() {
        auto req = Resources::LoadAsync<TextAsset>("data/level");
        // The request is a local of the suspended routine, which keeps it alive through the wait.
        // The asset may be read only after the routine resumes.
        co_await *req;
        got = req->asset();
        frameDone = engine::Time::frameCount();
    }
};

TEST_F(ResourcesTest, RoutinesAwaitAsyncLoads) {
    Resource("data/level.txt", "x");
    auto& obj = engine::SceneObject::Create("waiter");
    auto& w = obj.AddComponent<Waiter>();
    const int start = engine::Time::frameCount();
    w.StartCoroutine(w.Run());
    EXPECT_EQ(w.got, nullptr);
    Frames(3);
    ASSERT_NE(w.got, nullptr);
    EXPECT_EQ(w.got->text(), "x");
    EXPECT_GT(w.frameDone, start);
}

TEST_F(ResourcesTest, TemplatesLoadLikeResources) {
    // The static registrar is built once, when control first passes here, and must exist before
    // the Load below can find the name.
    static engine::TemplateRegistrar reg("IoTestPopup", [](engine::Transform* parent) -> engine::SceneObject& {
        return engine::SceneObject::Create("IoTestPopup", parent);
    });
    auto t = Resources::Load<engine::Template>("IoTestPopup");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine::Instantiate(t).name(), "IoTestPopup");
    EXPECT_EQ(Resources::Load<engine::Template>("NoSuchPopup"), nullptr);
}

// What a scene holds goes with it: once the objects of a replaced scene are freed (at
// the end of the frame that replaced it), the assets only they held leave the cache too;
// an asset the new scene also holds stays the same object.
struct AssetHolder : engine::Component {
    std::vector<std::shared_ptr<TextAsset>> held;
};

TEST_F(ResourcesTest, ReplacingASceneUnloadsWhatOnlyItHeld) {
    Resource("level/a.txt", "a");
    Resource("level/shared.txt", "s");
    Resource("level/b.txt", "b");
    // Makes a scene builder that creates one holder and loads the given paths into it. The inner
    // lambda copies the paths because it runs when the scene loads, long after the argument is
    // gone.
    auto holding = [](std::vector<std::string> paths) {
        return [paths] {
            auto& h = engine::SceneObject::Create("holder").AddComponent<AssetHolder>();
            for (auto& p : paths) h.held.push_back(Resources::Load<TextAsset>(p));
        };
    };
    engine::SceneManager::Register("IoTestSceneA", holding({"level/a", "level/shared"}));
    engine::SceneManager::Register("IoTestSceneB", holding({"level/shared", "level/b"}));
    engine::SceneManager::LoadSceneNow("IoTestSceneA");
    Frames(1);
    // The strong pointer from Load dies at the end of the statement, so the test does not become a
    // holder and the scene alone decides how long the asset lives.
    std::weak_ptr<TextAsset> a = Resources::Load<TextAsset>("level/a");
    std::weak_ptr<TextAsset> shared = Resources::Load<TextAsset>("level/shared");
    ASSERT_FALSE(a.expired());

    engine::SceneManager::LoadScene("IoTestSceneB");
    // This single frame carries out the requested switch, frees the old holder and unloads what it
    // alone held.
    Frames(1);
    EXPECT_TRUE(a.expired());
    ASSERT_FALSE(shared.expired());
    // The pointer taken under the first scene is still the cached object, so the second scene
    // shared it and did not load a copy.
    EXPECT_EQ(Resources::Load<TextAsset>("level/shared"), shared.lock());

    // A scene replaced inside a frame the same way.
    std::weak_ptr<TextAsset> b = Resources::Load<TextAsset>("level/b");
    engine::SceneManager::LoadSceneNow("IoTestSceneA");
    EXPECT_FALSE(b.expired());  // the old objects are freed at the end of the next frame
    Frames(1);
    EXPECT_TRUE(b.expired());
}

}  // namespace
