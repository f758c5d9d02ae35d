// The asset folder the build made: every manifest entry is there and well formed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/assetgen/manifest.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/shapes.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty vector, so callers check the size before they index.
std::vector<uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads four bytes, most significant first, as PNG stores its numbers: 00 00 01 2C gives 300.
// There is no bounds check; the caller must make sure that at + 3 is inside the data.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

assetgen::ParseResult RealManifest() {
    std::ifstream in(fs::path(GLACIMO_SOURCE_DIR) / "content/assets.manifest");
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return assetgen::ParseManifest(text);
}

}  // namespace

TEST(GeneratedAssets, EveryManifestEntryIsWrittenAndWellFormed) {
    auto m = RealManifest();
    // The first error is only read when the check fails, so indexing an empty list does not
    // happen.
    ASSERT_TRUE(m.errors.empty()) << m.errors[0];
    ASSERT_FALSE(m.entries.empty());
    fs::path root(GLACIMO_ASSET_DIR);
    for (const auto& e : m.entries) {
        fs::path f = root / e.OutputFile();
        ASSERT_TRUE(fs::is_regular_file(f)) << "line " << e.line << ": " << f;
        auto b = Read(f);
        switch (e.kind) {
            case assetgen::Kind::Picture: {
                // The width sits at byte 16 and the height at byte 20 of a PNG, so 24 bytes are
                // the least that both reads below need.
                ASSERT_GE(b.size(), 24u) << f;
                EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG") << f;
                EXPECT_EQ(Be32(b, 16), uint32_t(e.width)) << f;
                EXPECT_EQ(Be32(b, 20), uint32_t(e.height)) << f;
                break;
            }
            case assetgen::Kind::Sheet: {
                fs::path xml = f;
                xml.replace_extension(".xml");
                // A sheet has a second file beside its main one, with the same name and the
                // extension .xml; an absent one reads as empty and fails the search.
                auto x = Read(xml);
                EXPECT_NE(std::string(x.begin(), x.end()).find("<TextureAtlas"), std::string::npos) << xml;
                break;
            }
            case assetgen::Kind::Sound:
            case assetgen::Kind::Voice:
                ASSERT_GE(b.size(), 44u + 2000u) << f;   // header and at least ~0.05 s of sound
                EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << f;
                EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE") << f;
                break;
            case assetgen::Kind::Text: EXPECT_FALSE(b.empty()) << f; break;
        }
    }
}

TEST(GeneratedAssets, ItemPicturesComeInPairsOfItemAndIcon) {
    // Every packaged ".../1/<name>_n" item of a level has its ".../2/icon_<name>_n".
    auto m = RealManifest();
    std::set<std::string> paths;
    for (const auto& e : m.entries) paths.insert(e.path);
    int pairs = 0;
    for (const auto& p : paths) {
        // With a start position of 0, rfind only matches at the very beginning, which makes this a
        // prefix test.
        if (p.rfind("level", 0) != 0) continue;
        size_t one = p.find("/1/");
        if (one == std::string::npos) continue;
        std::string name = p.substr(one + 3);
        // Several pieces share one icon, so the last number is dropped: an item "x_2_4" looks for
        // "icon_x_2". Other items keep their whole name: "level1/coating/1/coating_2_3" needs
        // "level1/coating/2/icon_coating_2_3".
        if (p.find("/sprinkles/") != std::string::npos) name = name.substr(0, name.rfind('_'));   // pieces: _n_k
        std::string icon = p.substr(0, one) + "/2/icon_" + name;
        EXPECT_TRUE(paths.count(icon)) << p << " has no " << icon;
        ++pairs;
    }
    // Without this, a manifest whose paths no longer match the pattern would pass with nothing
    // compared.
    EXPECT_GT(pairs, 0);
}

TEST(GeneratedAssets, EveryShapeDrawsInsideItsPictureAndDeterministically) {
    for (const auto& name : assetgen::ShapeNames()) {
        auto draw = [&] {
            assetgen::Picture p(64, 64);
            assetgen::Style st;
            st.shape = name;
            EXPECT_TRUE(assetgen::DrawShape(p, st));
            return p.RGBA8();
        };
        auto a = draw();
        size_t opaque = 0;
        // Every fourth byte from index 3 is a pixel's alpha. More than 20 of the 4096 pixels must
        // be over half opaque.
        for (size_t i = 3; i < a.size(); i += 4) opaque += a[i] > 128;
        EXPECT_GT(opaque, 20u) << name << " draws (almost) nothing";
        // The second drawing starts from a new picture and style, so state carried over between
        // calls would show as a difference.
        EXPECT_EQ(a, draw()) << name << " is not deterministic";
    }
    assetgen::Picture p(8, 8);
    assetgen::Style unknown;
    unknown.shape = "no-such-shape";
    EXPECT_FALSE(assetgen::DrawShape(p, unknown));
}
