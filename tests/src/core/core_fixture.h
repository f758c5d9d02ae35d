// Test helpers of the core services: a throw-away asset root with pictures in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/io/asset_paths.h"
#include "engine/render/texture.h"
#include "test_support.h"

namespace core_testing {

// Gives each test an asset root of its own on disk and points the engine's asset paths at it.
// Files are written relative to that root, so "Resources/..." and "StreamingAssets/..." choose the
// folder.
class AssetFolderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        testing_support::EngineTest::SetUp();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("glacimo_core_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder under the same name, and its
        // files would count as assets of this test.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Resources");
        std::filesystem::create_directories(root_ / "StreamingAssets");
        engine::AssetPaths::SetRoot(root_);
    }
    void TearDown() override {
        // The engine is taken down first, so the files are still there for as long as it may use
        // them.
        testing_support::EngineTest::TearDown();
        std::filesystem::remove_all(root_);
    }

    static std::vector<uint8_t> Png(int w, int h) {
        auto t = engine::Texture2D::Create(w, h);
        t->Fill({255, 0, 0, 255});
        return t->EncodeToPNG();
    }
    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is closed and flushed at the end of the statement
        // and can be read as soon as Write returns.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& rel, const std::string& text) { Write(rel, {text.begin(), text.end()}); }
    // A picture of the app asset folder, plain or as its reversed-bytes variant.
    void WriteStreaming(const std::string& rel, int w, int h, bool reversed = false) {
        auto bytes = Png(w, h);
        // The reversed variant gets ".txt" after its full name, so "a.png" is stored as
        // "a.png.txt" with its last byte first.
        if (reversed) Write("StreamingAssets/" + rel + ".txt", {bytes.rbegin(), bytes.rend()});
        else Write("StreamingAssets/" + rel, bytes);
    }

    std::filesystem::path root_;
};

}  // namespace core_testing

namespace core_testing {

// A mono 16-bit PCM WAV file of silence, `seconds` long.
inline std::vector<uint8_t> Wav(float seconds, int rate = 8000) {
    const uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    // Two bytes per sample: 1 s at 8000 Hz gives 8000 samples and 16000 data bytes, and with the
    // 44-byte header a file of 16044 bytes.
    const uint32_t data = samples * 2;
    std::vector<uint8_t> out;
    // Copies exactly four characters, so a tag must be four long; "fmt " needs its space.
    auto str = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    str("RIFF");
    // The RIFF size leaves out the 8 bytes up to its own end, hence 44 - 8 = 36 plus the data.
    u32(36 + data);
    str("WAVE");
    str("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    str("data");
    u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

}  // namespace core_testing
