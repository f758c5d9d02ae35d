// The generator's own sources, built into this test binary (the generator itself is
// a build tool outside the game's libraries).
#include "tools/assetgen/manifest.cpp"
#include "tools/assetgen/raster.cpp"
#include "tools/assetgen/shapes.cpp"
#include "tools/assetgen/story_shapes.cpp"
#include "tools/assetgen/audio.cpp"
#include "tools/assetgen/shapes_buttons.cpp"
#include "tools/assetgen/tool_shapes.cpp"
