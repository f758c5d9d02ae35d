// Story pictures composed of the library's own shapes: each part is drawn on a small
// picture of its own and pasted at its place, so a story picture shows the same
// strawberry, blender or pop the levels show.
#pragma once
#include "tools/assetgen/raster.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

// "storypage", variant 0..5: the friends and a pop (0), fruit in a bowl (1), the
// blender full of juice (2), juice poured into the mould (3), the mould in the
// freezer (4), the friends eating their pops (5).
void DrawStoryPage(Picture& p, const Style& s);
// "storycaption": a ribbon showing fruit turning into a pop.
void DrawStoryCaption(Picture& p, const Style& s);
// "skip": a round button with a fast-forward sign.
void DrawSkip(Picture& p, const Style& s);

}  // namespace assetgen
