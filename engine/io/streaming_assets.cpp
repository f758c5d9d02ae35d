/*
 * Turns an asset URL into a file path and reads that file, at once or on a later frame. Read
 * queues a job that calls ReadNow, which goes through Resolve and then Files::ReadAll; the job
 * ends the request with either Finish or Fail. ReadNow also reports each outcome to
 * ResourceLookups, a refused URL counting as a miss.
 */
#include "engine/io/streaming_assets.h"
#include "engine/io/resource_lookups.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/asset_paths.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace engine {
namespace fs = std::filesystem;

std::string StreamingRequest::text() const { return Files::TextOf(bytes_); }

void StreamingRequest::Finish(std::vector<std::uint8_t> bytes) {
    // The result is stored before Complete(), so that code waiting on the request finds it in
    // place.
    bytes_ = std::move(bytes);
    error_.clear();
    Complete();
}

void StreamingRequest::Fail(std::string error) {
    bytes_.clear();
    // An empty reason is replaced, because succeeded() takes an empty error for success.
    error_ = error.empty() ? "read failed" : std::move(error);
    Complete();
}

namespace StreamingAssets {
namespace {

bool HasDotDot(const fs::path& p) {
    for (auto& part : p)
        if (part == "..") return true;
    return false;
}

// True when `p` (normalized, absolute) lies in `dir` (normalized, absolute).
bool Inside(const fs::path& p, const fs::path& dir) {
    // The comparison is by names only, without touching the disk. The folder itself gives "." and
    // counts as inside.
    auto rel = p.lexically_relative(dir);
    return !rel.empty() && !HasDotDot(rel);
}

fs::path Absolute(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

}  // namespace

std::optional<fs::path> Resolve(const std::string& url, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (url.find('\0') != std::string::npos) return fail("refused URL with a NUL byte");
    std::string path = url;
    if (path.starts_with("file://")) {
        path.erase(0, 7);
        // Only the nine letters of the host go: "localhost/a.png" becomes "/a.png". Any other host
        // leaves no leading slash and is refused below.
        if (path.starts_with("localhost/")) path.erase(0, 9);
        if (!path.starts_with("/")) return fail("unsupported file URL '" + url + "'");
    } else if (auto colon = path.find("://"); colon != std::string::npos) {
        return fail("unsupported URL '" + url + "': only file:// is read");
    }
    if (path.empty()) return fail("empty URL");
    const fs::path dir = Absolute(AssetPaths::StreamingAssetsDir());
    fs::path raw(path);
    fs::path file = raw.is_absolute() ? raw.lexically_normal() : (dir / raw).lexically_normal();
    // The test uses the normalized file, so "a/../b.png" passes while "../b.png" is refused.
    if (HasDotDot(raw) && !Inside(file, dir)) return fail("refused '" + url + "': it leaves the app asset folder");
    return file;
}

std::optional<std::vector<std::uint8_t>> ReadNow(const std::string& url, std::string* error) {
    std::string why;
    auto file = Resolve(url, &why);
    auto fail = [&](std::string text) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (!file) {
        ResourceLookups::Report(ResourceLookups::Source::StreamingAssets, url, false);
        return fail(why);
    }
    auto bytes = Files::ReadAll(*file, error);
    ResourceLookups::Report(ResourceLookups::Source::StreamingAssets, url, bytes.has_value());
    return bytes;
}

StreamingRequestPtr Read(const std::string& url) {
    auto req = std::make_shared<StreamingRequest>(url);
    // The job shares ownership of the request, which therefore lives until the read has run even
    // if the caller drops it.
    Resources::detail::Enqueue([req] {
        std::string error;
        if (auto bytes = ReadNow(req->url(), &error)) req->Finish(std::move(*bytes));
        else req->Fail(std::move(error));
    });
    return req;
}

}  // namespace StreamingAssets
}  // namespace engine
