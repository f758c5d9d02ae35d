// ScribbleCheckData: the coverage check points authored for one picture (and the foam
// grid of the foam tools). Points are in the local space of the canvas object, in local
// units (100 canvas pixels to a unit); gridSize is the spacing in canvas pixels.
//
// Stored as JSON ("scribble/<name>.json"):
//   {"canvasWidth": 512, "canvasHeight": 512, "gridSize": [32, 32],
//    "checkPoints": [[-1.2, 0.8], [-0.88, 0.8], ...]}
// A missing or malformed file loads as null with a log line; bad point entries are
// skipped. Sizes and cells must be 0 to 65536 (else a warning and 0); points with a
// coordinate beyond +-65536 are skipped as bad.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/resources.h"

struct ScribbleCheckData {
    int canvasWidth = 0;
    int canvasHeight = 0;
    engine::Vec2 gridSize;
    // Shared, because a checker without a private copy works on this very list.
    std::shared_ptr<std::vector<engine::Vec2>> checkPoints = std::make_shared<std::vector<engine::Vec2>>();

    // A regular grid over a canvas of width x height pixels centred on the origin: points
    // at the cell centres, `cell` pixels apart, kept where `keep` (pixel x, y from the
    // upper-left corner) says so (all when null).
    static std::shared_ptr<ScribbleCheckData> Grid(int width, int height, float cell,
                                                   bool (*keep)(float x, float y) = nullptr);
    // From JSON text; null (and a log line naming `name`) when it does not parse.
    static std::shared_ptr<ScribbleCheckData> FromJson(const std::string& text, const std::string& name = "");
};

// The float as its shortest decimal text ("0.5", "-1.25", "3"): the text of point keys.
std::string FloatKeyText(float v);

namespace engine {
template <>
struct ResourceLoader<ScribbleCheckData> {
    static std::shared_ptr<ScribbleCheckData> Load(const std::string& path);
};
}  // namespace engine
