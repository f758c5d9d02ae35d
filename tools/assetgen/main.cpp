// Writes every asset of the manifest into the build's asset folder, and copies the
// authored assets next to them. Deterministic; re-runs only redo entries whose
// description (or this program) changed, and remove files of dropped entries.
//
//   glacimo_assetgen --manifest content/assets.manifest --authored assets --out build/assets
//                    [--jobs N] [--stamp FILE] [--check]
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "tools/assetgen/audio.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/shapes.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Xors each byte in before multiplying, and the product wraps modulo 2^64. The result serves as
// both the cache hash and, cut to 32 bits, the seed for sounds and tone voices, so changing a
// constant redoes every generated entry and gives those sounds new seeds.
uint64_t Fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes to a sibling file and renames it over the target, so an interrupted run leaves the old
// file or the new one, not half of one. The temporary name depends only on the target, so two
// threads must not write the same target at once; ParseManifest refuses two entries with one
// output file. A folder that can't be created shows up as a failed open.
bool WriteFileAtomic(const fs::path& p, const void* data, size_t n) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out) return false;
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
        if (!out) return false;
    }
    // The stream went out of scope just above, so its data is flushed and closed before the new
    // name points at it.
    fs::rename(tmp, p, ec);
    return !ec;
}

// Appends rather than assigns, so the result is right however many pieces stb hands over.
void PngSink(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

std::vector<uint8_t> EncodePng(const Picture& pic) {
    std::vector<uint8_t> rgba = pic.RGBA8(), png;
    stbi_write_png_compression_level = 9;
    // The last argument is the row stride in bytes: rows are packed with no padding, four bytes a
    // pixel.
    stbi_write_png_to_func(PngSink, &png, pic.width(), pic.height(), 4, rgba.data(), pic.width() * 4);
    return png;
}

// Without a '|' find gives npos, which substr takes as "to the end", so a single value comes back
// whole.
std::string First(const std::string& list) { return list.substr(0, list.find('|')); }
// Wraps around when the list is shorter than the index: item 4 of "a|b|c" is 4 % 3 = 1, so "b". An
// empty list gives an empty string, which also avoids a modulo by zero.
std::string Nth(const std::string& list, int i) {
    std::vector<std::string> items;
    std::stringstream ss(list);
    std::string s;
    while (std::getline(ss, s, '|')) items.push_back(s);
    return items.empty() ? std::string() : items[static_cast<size_t>(i) % items.size()];
}

struct Work {
    std::string error;   // empty: written
};

// A negative cell means a single picture, which takes the first item of each list; a sheet passes
// its cell number and gets the matching item. Errors don't stop the function, so with several bad
// values the last message wins, and callers must test `error` before drawing with the style.
Style StyleOf(const Entry& e, int cell, std::string& error) {
    Style st;
    st.shape = cell < 0 ? First(e.Get("shape")) : Nth(e.Get("shape"), cell);
    bool ok = true;
    std::string fill = cell < 0 ? First(e.Get("fill", "#f29cb7")) : Nth(e.Get("fill", "#f29cb7"), cell);
    std::string accent = cell < 0 ? First(e.Get("accent", "#ffffff")) : Nth(e.Get("accent", "#ffffff"), cell);
    st.fill = Hex(fill, &ok);
    if (!ok) error = "bad colour '" + fill + "'";
    st.accent = Hex(accent, &ok);
    if (!ok) error = "bad colour '" + accent + "'";
    try {
        // Sheet cells count variants from 1 and don't read the v key: cell 0 draws variant 1, cell
        // 3 draws variant 4.
        st.variant = cell < 0 ? std::stoi(e.Get("v", "1")) : cell + 1;
    } catch (...) {
        error = "v must be a number";
    }
    try {
        st.mould = std::stoi(e.Get("mould", "1"));
    } catch (...) {
        error = "mould must be a number";
    }
    st.label = cell < 0 ? e.Get("label") : Nth(e.Get("label"), cell);
    return st;
}

// Returns an empty string on success, otherwise a message that the worker prefixes with the
// manifest line. It runs on several threads at once, one call per entry, so anything added here
// must not write to state shared between entries without a lock.
std::string Generate(const Entry& e, const fs::path& out) {
    fs::path file = out / e.OutputFile();
    switch (e.kind) {
        case Kind::Picture: {
            std::string err;
            Style st = StyleOf(e, -1, err);
            if (!err.empty()) return err;
            Picture pic(e.width, e.height);
            if (!DrawShape(pic, st)) return "unknown shape '" + st.shape + "'";
            auto png = EncodePng(pic);
            return WriteFileAtomic(file, png.data(), png.size()) ? "" : "cannot write " + file.string();
        }
        case Kind::Sheet: {
            int cells = 0;
            try {
                // Text that isn't a number throws and leaves cells at 0, so it ends in the same
                // message as a count out of range.
                cells = std::stoi(e.Get("cells", "0"));
            } catch (...) {
            }
            if (cells <= 0 || cells > 256) return "a sheet needs cells=1..256";
            // Looks for the smallest square grid that holds the cells, then drops rows that would
            // stay empty. With cells=5, cols grows to 3 (2 * 2 is too few) and rows is (5 + 2) / 3
            // = 2.
            int cols = 1;
            while (cols * cols < cells) ++cols;
            int rows = (cells + cols - 1) / cols;
            int W = cols * e.width, H = rows * e.height;
            // The cast comes first so the product is taken in size_t: 256 cells of 4096 pixels
            // make a side of 65536, far too much for an int product. The zero fill leaves unused
            // grid cells transparent.
            std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4, 0);
            std::ostringstream xml;
            std::string image = fs::path(e.path).filename().string() + ".png";
            xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << image << "\" width=\"" << W << "\" height=\"" << H << "\">\n";
            for (int c = 0; c < cells; ++c) {
                std::string err;
                Style st = StyleOf(e, c, err);
                if (!err.empty()) return err;
                Picture pic(e.width, e.height);
                if (!DrawShape(pic, st)) return "unknown shape '" + st.shape + "'";
                auto px = pic.RGBA8();
                // Cells run left to right, then down. With 3 columns of 256x256 cells, cell 4
                // lands at column 1, row 1, so at pixel 256,256.
                int ox = (c % cols) * e.width, oy = (c / cols) * e.height;
                for (int y = 0; y < e.height; ++y)
                    std::copy_n(px.begin() + static_cast<long>(y) * e.width * 4, e.width * 4,
                                rgba.begin() + (static_cast<long>(oy + y) * W + ox) * 4);
                // The default is the file name with the cell number, such as stars_0. A path range
                // called i would already have replaced "$i" in a names value while the manifest
                // was parsed, leaving nothing here to number the cells.
                std::string name = e.Get("names", fs::path(e.path).filename().string() + "_$i");
                for (size_t p; (p = name.find("$i")) != std::string::npos;) name.replace(p, 2, std::to_string(c));
                xml << "  <SubTexture name=\"" << name << "\" x=\"" << ox << "\" y=\"" << oy << "\" width=\"" << e.width << "\" height=\"" << e.height << "\"/>\n";
            }
            xml << "</TextureAtlas>\n";
            std::vector<uint8_t> png;
            stbi_write_png_to_func(PngSink, &png, W, H, 4, rgba.data(), W * 4);
            fs::path xmlFile = file;
            // The cleanup in main derives the atlas name from the picture name in the same way, so
            // both places have to change together.
            xmlFile.replace_extension(".xml");
            std::string x = xml.str();
            if (!WriteFileAtomic(file, png.data(), png.size()) || !WriteFileAtomic(xmlFile, x.data(), x.size()))
                return "cannot write " + file.string();
            return "";
        }
        case Kind::Sound: {
            float dur = 0, pitch = 0;
            try {
                dur = std::stof(e.Get("dur", "0"));
                pitch = std::stof(e.Get("pitch", "0"));
            } catch (...) {
                return "dur and pitch must be numbers";
            }
            // Seeding from the path gives the same sound on every run and wherever the line stands
            // in the manifest, while other paths get their own seed.
            auto s = SynthEffect(e.Get("fx"), dur, pitch, static_cast<uint32_t>(Fnv(e.path)));
            if (s.empty()) return "unknown effect '" + e.Get("fx") + "'";
            auto wav = EncodeWav(s);
            return WriteFileAtomic(file, wav.data(), wav.size()) ? "" : "cannot write " + file.string();
        }
        case Kind::Voice: {
            std::error_code ec;
            // Speak is handed the temporary path directly and doesn't go through WriteFileAtomic,
            // so the folder has to be made here.
            fs::create_directories(file.parent_path(), ec);
            int speed = 150, pitch = 70;
            try {
                speed = std::stoi(e.Get("speed", "150"));
                pitch = std::stoi(e.Get("pitch", "70"));
            } catch (...) {
                return "speed and pitch must be numbers";
            }
            fs::path tmp = file;
            tmp += ".tmp";
            // The speech goes to a temporary name first, so a failed attempt doesn't replace the
            // voice file. If either Speak or the rename fails, control falls through to the tone
            // pattern, and the entry still gets a file.
            if (Speak(e.Get("text"), tmp.string(), e.Get("voice", "en-us+f3"), speed, pitch)) {
                fs::rename(tmp, file, ec);
                if (!ec) return "";
            }
            auto wav = EncodeWav(ToneVoice(e.Get("text"), static_cast<uint32_t>(Fnv(e.path))));
            return WriteFileAtomic(file, wav.data(), wav.size()) ? "" : "cannot write " + file.string();
        }
        case Kind::Text: return "";   // authored: copied with the other authored files
    }
    return "";
}

// Builds the text whose hash decides whether an entry is redone, so anything that changes the
// output must appear in it. The manifest line number is left out, so moving a line costs nothing.
// Voices record whether espeak-ng is present, so installing it turns earlier tone patterns into
// speech on the next run.
std::string Describe(const Entry& e, const std::string& toolId) {
    std::ostringstream s;
    s << KindName(e.kind) << ' ' << e.OutputFile() << ' ' << e.width << 'x' << e.height;
    // The map iterates in key order, so reordering key=value words on a line doesn't change the
    // hash.
    for (auto& [k, v] : e.values) s << ' ' << k << '=' << v;
    // Voices depend on the speech engine, not on this program's drawing code.
    if (e.kind == Kind::Voice) s << (EspeakAvailable() ? " espeak" : " tone");
    else s << ' ' << toolId;
    return s.str();
}

// Copies every authored file (assets/Resources, assets/StreamingAssets) whose content differs.
int CopyAuthored(const fs::path& from, const fs::path& out, std::set<std::string>& files) {
    int errors = 0;
    if (!fs::exists(from)) return 0;
    for (auto& it : fs::recursive_directory_iterator(from)) {
        if (!it.is_regular_file()) continue;
        // Forward slashes make the name comparable with Entry::OutputFile, which main relies on
        // when it looks for missing or dropped files.
        std::string rel = fs::relative(it.path(), from).generic_string();
        if (rel.rfind("Resources/", 0) != 0 && rel.rfind("StreamingAssets/", 0) != 0) continue;
        if (fs::path(rel).filename() == ".gitkeep" || fs::path(rel).filename() == ".keep") continue;
        // Recorded before the copy is attempted, so a file that is unchanged or fails to copy
        // still counts as authored and is kept by the cleanup in main.
        files.insert(rel);
        fs::path dst = out / rel;
        std::string data = ReadFile(it.path());
        // Skipping equal content leaves the timestamp of the copy alone.
        if (fs::exists(dst) && ReadFile(dst) == data) continue;
        if (!WriteFileAtomic(dst, data.data(), data.size())) {
            std::cerr << "assetgen: cannot copy " << rel << "\n";
            ++errors;
        }
    }
    return errors;
}

}  // namespace

// Exit codes are 2 for a bad command line, 1 for a missing manifest or any manifest, copy or
// generation error, and 0 otherwise. Authored files are copied before the cleanup because the
// cleanup needs their names to know what to keep.
int main(int argc, char** argv) {
    std::string manifest, authored, out, stamp;
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns that into
    // one thread.
    int jobs = static_cast<int>(std::max(1u, std::min(6u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps past the value it returns. An option at the very end yields an empty string, which
        // the usage check catches for --manifest and --out, and which gives --jobs the minimum of
        // 1.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--manifest") manifest = next();
        else if (a == "--authored") authored = next();
        else if (a == "--out") out = next();
        else if (a == "--stamp") stamp = next();
        else if (a == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else {
            std::cerr << "assetgen: unknown option '" << a << "'\n";
            return 2;
        }
    }
    if (manifest.empty() || out.empty()) {
        std::cerr << "usage: glacimo_assetgen --manifest FILE --out DIR [--authored DIR] [--jobs N] [--stamp FILE]\n";
        return 2;
    }
    if (!fs::exists(manifest)) {
        std::cerr << "assetgen: manifest " << manifest << " not found\n";
        return 1;
    }
    ParseResult parsed = ParseManifest(ReadFile(manifest));
    for (auto& e : parsed.errors) std::cerr << manifest << ": " << e << "\n";
    // Stops before anything is written or removed. Otherwise the entries of a mistyped line would
    // look dropped and their files would be deleted.
    if (!parsed.errors.empty()) return 1;

    fs::path outDir(out);
    std::error_code ec;
    fs::create_directories(outDir / "Resources", ec);
    fs::create_directories(outDir / "StreamingAssets", ec);

    std::set<std::string> authoredFiles;
    int errors = authored.empty() ? 0 : CopyAuthored(authored, outDir, authoredFiles);
    for (auto& e : parsed.entries)
        if (e.kind == Kind::Text && !authoredFiles.count(e.OutputFile())) {
            std::cerr << manifest << ": line " << e.line << ": authored file assets/" << e.OutputFile() << " is missing\n";
            ++errors;
        }

    // The program's identity: pictures and sounds are redone when it is rebuilt.
    std::string toolId = "v1";
    struct stat sb {};
    // Size and modification time of the running executable stand for its code. Where /proc is not
    // available the id stays "v1", and a rebuild alone then redoes nothing.
    if (stat("/proc/self/exe", &sb) == 0) toolId += "-" + std::to_string(sb.st_size) + "-" + std::to_string(sb.st_mtime);

    fs::path cacheFile = outDir / ".assetgen-cache";
    std::map<std::string, std::string> cache;   // output file -> description hash
    {
        // Each line is a hash, a blank and a path; getline takes the rest of the line, so paths
        // may hold spaces. A missing cache reads as empty, which puts every generated entry on the
        // list.
        std::ifstream in(cacheFile);
        std::string h, f;
        while (in >> h && std::getline(in >> std::ws, f)) cache[f] = h;
    }
    std::vector<size_t> todo;
    std::map<std::string, std::string> next;
    for (size_t i = 0; i < parsed.entries.size(); ++i) {
        const Entry& e = parsed.entries[i];
        if (e.kind == Kind::Text) continue;
        std::string h = std::to_string(Fnv(Describe(e, toolId)));
        next[e.OutputFile()] = h;
        auto c = cache.find(e.OutputFile());
        // Redone when the entry is new, its description changed, or its file has been deleted by
        // hand.
        if (c == cache.end() || c->second != h || !fs::exists(outDir / e.OutputFile())) todo.push_back(i);
    }
    // Files of entries that left the manifest go away, so a missing path stays missing.
    for (auto& [f, h] : cache)
        if (!next.count(f) && !authoredFiles.count(f)) {
            fs::remove(outDir / f, ec);
            // The cache doesn't say whether a .png was a picture or a sheet, so the atlas of the
            // same name goes too, unless it is an authored file.
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0) {
                fs::path x = outDir / f;
                x.replace_extension(".xml");
                if (!authoredFiles.count(fs::relative(x, outDir).generic_string())) fs::remove(x, ec);
            }
        }

    std::atomic<size_t> cursor{0};
    std::mutex mu;
    std::set<std::string> failed;
    auto worker = [&] {
        // fetch_add hands each index to one worker only. A worker ends when it draws an index past
        // the list, so an empty list ends them all at once.
        for (size_t k; (k = cursor.fetch_add(1)) < todo.size();) {
            const Entry& e = parsed.entries[todo[k]];
            std::string err = Generate(e, outDir);
            if (!err.empty()) {
                std::lock_guard<std::mutex> lock(mu);
                std::cerr << manifest << ": line " << e.line << ": " << e.path << ": " << err << "\n";
                failed.insert(e.OutputFile());
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
    // Joining comes before `failed` is read below, which is why that code needs no lock.
    for (auto& t : pool) t.join();
    errors += static_cast<int>(failed.size());

    // Failed entries are left out of the new cache, so the next run finds no hash for them and
    // tries again.
    std::ostringstream cs;
    for (auto& [f, h] : next)
        if (!failed.count(f)) cs << h << ' ' << f << '\n';
    // Copies of authored files are listed too, so a file deleted from assets/ goes away here.
    for (auto& f : authoredFiles)
        if (!next.count(f)) cs << "authored " << f << '\n';
    std::string c = cs.str();
    // Written after all the work, so a run cut short keeps the old hashes and redoes its changed
    // entries next time.
    WriteFileAtomic(cacheFile, c.data(), c.size());
    if (!LabelFontAvailable()) std::cerr << "assetgen: no DejaVu font found, pictures have no labels\n";
    if (!EspeakAvailable()) std::cerr << "assetgen: espeak-ng not found, voices are tone patterns\n";
    std::cout << "assetgen: " << parsed.entries.size() << " entries, " << todo.size() << " written, " << authoredFiles.size()
              << " authored files\n";
    if (errors) return 1;
    // Reached only without errors; a failed run leaves an older stamp as it was.
    if (!stamp.empty()) {
        std::ofstream s(stamp);
        s << "done\n";
    }
    return 0;
}
