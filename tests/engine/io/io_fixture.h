// A temporary folder laid out as an asset root, made fresh for each test.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/asset_paths.h"
#include "engine/io/paths.h"
#include "test_support.h"

namespace io_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glacimo-io-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    // Writes `contents` at `rel` (folders made as needed) and returns the full path.
    std::filesystem::path Write(const std::string& rel, const std::string& contents) const {
        std::filesystem::path p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
        return p;
    }

private:
    std::filesystem::path path_;
};

// Points the asset root and the data folder into a temp folder.
class IoTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetPaths::SetRoot(dir.path() / "assets");
        engine::Paths::SetPersistentDataPath((dir.path() / "data").string());
    }
    std::filesystem::path Resource(const std::string& rel, const std::string& contents) const {
        return dir.Write("assets/Resources/" + rel, contents);
    }
    std::filesystem::path Streaming(const std::string& rel, const std::string& contents) const {
        return dir.Write("assets/StreamingAssets/" + rel, contents);
    }
    TempDir dir;
};

}  // namespace io_test
