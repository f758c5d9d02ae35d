// A temporary asset root with small generated pictures, for tests that read real files.
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/asset_paths.h"
#include "engine/render/image_codec.h"

// Create one before reading any picture: the constructor points AssetPaths at its own new folder,
// and the destructor deletes that folder with its contents.
class PictureFiles {
public:
    PictureFiles() {
        // The process id separates test programs running at once, the counter separates instances
        // within one program.
        root_ = std::filesystem::temp_directory_path() /
                ("glacimo_ui_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(root_ / "Resources");
        std::filesystem::create_directories(root_ / "StreamingAssets");
        engine::AssetPaths::SetRoot(root_);
    }
    ~PictureFiles() {
        // With an error code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A w x h picture at StreamingAssets/<rel> (rel with extension) or Resources/<rel>.
    void Streaming(const std::string& rel, int w = 8, int h = 4) { Write(root_ / "StreamingAssets" / rel, w, h); }
    void Packaged(const std::string& rel, int w = 8, int h = 4) { Write(root_ / "Resources" / rel, w, h); }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    static void Write(const std::filesystem::path& p, int w, int h) {
        // A relative path may contain folders, such as comm/own.png, and these must exist before
        // the file is written.
        std::filesystem::create_directories(p.parent_path());
        engine::Image img;
        img.width = w;
        img.height = h;
        // One solid colour for w * h pixels; the default 8 x 4 gives 32.
        img.pixels.assign(static_cast<size_t>(w * h), engine::Color32{200, 40, 40, 255});
        engine::ImageCodec::WriteFile(p.string(), engine::ImageCodec::EncodePNG(img));
    }
    std::filesystem::path root_;
};
