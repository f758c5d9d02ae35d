// Reads of the app asset folder (AssetPaths::StreamingAssetsDir()) by URL:
//   auto req = StreamingAssets::Read(AssetPaths::StreamingAssetsURL() + "delete.png");
//   co_await *req;   // done on a later frame
//   if (req->error().empty()) use(req->bytes());
// Accepted: "file://<absolute path>", absolute paths, and paths relative to the asset
// folder. A path whose ".." would leave the asset folder is refused (an error, no read).
// Main thread only.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"

namespace engine {

class StreamingRequest : public AsyncOperation {
public:
    explicit StreamingRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    // The file's contents once done without error; empty otherwise.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The contents as text, without a leading UTF-8 byte order mark.
    std::string text() const;
    // Empty while running and on success; why the read failed otherwise.
    const std::string& error() const { return error_; }
    bool succeeded() const { return isDone() && error_.empty(); }

    // Called by the reader.
    void Finish(std::vector<std::uint8_t> bytes);
    void Fail(std::string error);

private:
    std::string url_;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
};
using StreamingRequestPtr = std::shared_ptr<StreamingRequest>;

namespace StreamingAssets {
// Starts a read; the request completes on a later frame, with bytes or an error text.
StreamingRequestPtr Read(const std::string& url);
// The file a URL names, or nothing with the reason in `error`.
std::optional<std::filesystem::path> Resolve(const std::string& url, std::string* error = nullptr);
// Reads at once (tools and tests); nothing with the reason in `error` on failure.
std::optional<std::vector<std::uint8_t>> ReadNow(const std::string& url, std::string* error = nullptr);
}  // namespace StreamingAssets

}  // namespace engine
