#include "engine/io/streaming_assets.h"

#include <gtest/gtest.h>

#include "engine/io/asset_paths.h"
#include "io_fixture.h"

namespace {

using engine::StreamingAssets::Read;
using engine::StreamingAssets::Resolve;
namespace AssetPaths = engine::AssetPaths;

class StreamingAssetsTest : public io_test::IoTest {};

TEST_F(StreamingAssetsTest, UrlPrefixReadsCompleteOnALaterFrame) {
    auto file = Streaming("level4/cake.png", "PNGDATA");
    const std::string url = AssetPaths::StreamingAssetsURL();
    EXPECT_EQ(url, "file://" + (dir.path() / "assets/StreamingAssets").string() + "/");

    auto req = Read(url + "level4/cake.png");
    auto plain = Read("level4/cake.png");
    auto absolute = Read(file.string());
    // Until a frame has run, the request is open and shows no bytes, even though the file is
    // there.
    EXPECT_FALSE(req->isDone());
    EXPECT_TRUE(req->bytes().empty());
    Frames(1);
    for (auto& r : {req, plain, absolute}) {
        ASSERT_TRUE(r->isDone()) << r->url();
        EXPECT_TRUE(r->succeeded()) << r->error();
        EXPECT_EQ(r->text(), "PNGDATA");
        EXPECT_EQ(r->bytes().size(), 7u);
    }
}

TEST_F(StreamingAssetsTest, FailedReadsCarryAnErrorText) {
    dir.Write("assets/Resources/secret.txt", "s");
    Streaming("other.png", "o");
    const std::string url = AssetPaths::StreamingAssetsURL();
    // `error` is only a part of the expected message, looked up with find().
    struct Case {
        std::string url;
        std::string error;
    } cases[] = {
        {url + "missing.png", "cannot open file '" + (dir.path() / "assets/StreamingAssets/missing.png").string() +
                                  "': No such file or directory"},
        {url + "../Resources/secret.txt", "leaves the app asset folder"},
        {"../Resources/secret.txt", "leaves the app asset folder"},
        {"http://example.com/a.png", "only file:// is read"},
        {url, "it is a folder"},
    };
    std::vector<engine::StreamingRequestPtr> reqs;
    // All reads start before the one frame, so several failures finish together. The requests keep
    // the order of the cases, which the index below relies on.
    for (auto& c : cases) reqs.push_back(Read(c.url));
    Frames(1);
    for (size_t i = 0; i < reqs.size(); ++i) {
        ASSERT_TRUE(reqs[i]->isDone()) << cases[i].url;
        EXPECT_FALSE(reqs[i]->succeeded());
        EXPECT_NE(reqs[i]->error().find(cases[i].error), std::string::npos) << reqs[i]->error();
        EXPECT_TRUE(reqs[i]->bytes().empty());
    }
}

TEST_F(StreamingAssetsTest, DotDotInsideTheFolderIsAllowed) {
    // The literal is split because B is a hex digit: written in one piece, the last escape would
    // swallow it.
    Streaming("a/b.txt", "\xEF\xBB\xBF" "B");
    // The folder a/x is never created, so the ".." part has to be worked out on the path itself
    // and not by walking the disk.
    EXPECT_TRUE(Resolve("a/x/../b.txt").has_value());
    std::string error;
    EXPECT_FALSE(Resolve("a/../../x", &error).has_value());
    EXPECT_NE(error.find("leaves"), std::string::npos);
    auto req = Read(AssetPaths::StreamingAssetsURL() + "a/x/../b.txt");
    Frames(1);
    EXPECT_EQ(req->text(), "B");  // byte order mark dropped
    EXPECT_EQ(req->bytes().size(), 4u);
}

}  // namespace
