// The asset manifest: one line per generated file (or per family of files, with
// ranges in the path), grouped by the folder they land in.
//
//   [Resources]                  packaged resources: path without extension
//   picture level1/fruit/1/fruit_{n=1..15} 256x256 shape=fruit fill=#e83|#fc2
//   sound   UI/Click fx=click dur=0.08
//   voice   kid/cool text="Cool!"
//   sheet   UI/stars 64x64 cells=4 shape=star fill=#fc2 names=star_$i
//   [StreamingAssets]            app asset folder: path with extension
//   picture delete.png 128x128 shape=delete
//   text    story/Level1Story.csv        (authored under assets/, copied as is)
//
// A path may hold ranges {var=1..15} or lists {var=a,b,c}; every combination is one
// entry. Other values may use $var; a value "a|b|c" picks element i mod 3, i being
// the 0-based position of the first range variable's value (or of the variable
// named after '@': "a|b|c@m").
#pragma once
#include <map>
#include <string>
#include <vector>

namespace assetgen {

enum class Area { Resources, StreamingAssets };
enum class Kind { Picture, Sheet, Sound, Voice, Text };

struct Entry {
    Area area = Area::Resources;
    Kind kind = Kind::Picture;
    std::string path;                            // as the game loads it
    int width = 0, height = 0;                   // pictures and sheet cells
    std::map<std::string, std::string> values;   // shape, fill, label, fx, text, ...
    int line = 0;                                // manifest line it came from
    std::string Get(const std::string& key, const std::string& fallback = "") const {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    // The file written under the asset folder, relative to it
    // ("Resources/UI/Click.wav", "StreamingAssets/delete.png").
    std::string OutputFile() const;
};

struct ParseResult {
    std::vector<Entry> entries;
    std::vector<std::string> errors;   // "line 12: ..." for every bad line
};

ParseResult ParseManifest(const std::string& text);
const char* KindName(Kind k);

}  // namespace assetgen
