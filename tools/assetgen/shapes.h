// The picture library: each shape name draws one kind of object (a fruit, a pop,
// a bow, a button ...) from a fill colour, an accent colour and a variant number.
#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/raster.h"

namespace assetgen {

struct Style {
    std::string shape;
    Col fill{0.9f, 0.4f, 0.5f, 1};
    Col accent{1, 1, 1, 1};
    int variant = 1;       // 1-based: which design of a family
    int mould = 1;         // pops, coats and layers: the mould shape 1..3
    std::string label;     // drawn over the picture when set
};

using DrawFn = void (*)(Picture&, const Style&);
// Shapes drawn in other files register themselves with a static ShapeRegistrar.
struct ShapeRegistrar {
    ShapeRegistrar(const char* name, DrawFn fn);
};

// False for an unknown shape name (nothing is drawn).
bool DrawShape(Picture& pic, const Style& st);
// Composes pictures of the library's shapes: draws `st` on a part of w x h units of
// `pic` and lays it with its centre at `at`, turned by `angleDeg`.
void PutShape(Picture& pic, const Style& st, V2 at, float w, float h, float angleDeg = 0);
// The same for a shape given by its name, colours, variant and mould.
void PutShape(Picture& pic, const char* shape, V2 at, float w, float h, Col fill, Col accent = {1, 1, 1, 1},
              int variant = 1, float angleDeg = 0, int mould = 1);
std::vector<std::string> ShapeNames();

}  // namespace assetgen
