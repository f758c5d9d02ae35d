/*
 * Reads whole files into memory and replaces files by way of a temporary sibling, using POSIX
 * descriptors for the writes because fsync needs one. Failures come back as an empty or false
 * result, with the reason stored if the caller passed a string for it.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::Files {
namespace fs = std::filesystem;
namespace {

std::string Errno() { return std::strerror(errno); }

// write() may take fewer bytes than offered: of 10 bytes it may take 6, and the next round offers
// the last 4. A call interrupted by a signal is simply repeated.
bool WriteAllBytes(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder's entry, so the folder has to be flushed too for the new name to
// survive a power loss. Best effort: the new contents are already in place, so a failure here does
// not fail the write.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& path, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::error_code ec;
    // On Linux fopen can open a folder for reading and only the read fails, so this gives the
    // clearer reason.
    if (fs::is_directory(path, ec)) return fail("cannot read '" + path.string() + "': it is a folder");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot open file '" + path.string() + "': " + Errno());
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[1 << 15];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart. Bytes read
    // before an error are dropped.
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return fail("read error in '" + path.string() + "'");
    return bytes;
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    size_t skip = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error, const WriteOptions& options) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto allowed = [&](std::string_view stage) { return !options.beforeStage || options.beforeStage(stage); };
    auto stopped = [&](std::string_view stage) { return fail("stopped before '" + std::string(stage) + "'"); };
    std::error_code ec;
    // An error here is not checked, since creating the temporary file then fails and reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (!allowed("write")) return stopped("write");
    // A new file of a name of its own next to the target: never an existing file, nor
    // whatever a link planted under a fixed name points at.
    std::string pattern = path.string() + ".tmp-XXXXXX";
    // The X's are replaced inside pattern itself, which afterwards holds the real name.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot write a temporary file next to '" + path.string() + "': " + Errno());
    const fs::path tmp = pattern;
    std::string why;
    if (!WriteAllBytes(fd, data)) why = "write: " + Errno();
    if (why.empty() && !allowed("sync")) {
        ::close(fd);
        // The temporary file stays behind, as it would after a real crash.
        return stopped("sync");
    }
    // Must come before the rename, or a crash could leave the new name pointing at data that never
    // reached the disk.
    if (why.empty() && ::fsync(fd) != 0) why = "fsync: " + Errno();
    // Closes even after an earlier failure, whose reason is then kept.
    if (::close(fd) != 0 && why.empty()) why = "close: " + Errno();
    if (why.empty() && !allowed("rename")) return stopped("rename");
    if (why.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) why = "rename: " + Errno();
    if (!why.empty()) {
        fs::remove(tmp, ec);
        return fail("writing '" + path.string() + "' failed (" + why + ")");
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace engine::Files
