// Pictures on a wall: a wooden picture frame round a pale mount (its middle is left
// for the picture put into it), with a nail and a string to hang it by.
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

void DrawPictureFrame(Picture& p, const Style& s) {
    const float hw = p.halfW(), hh = p.halfH();
    // The string from the nail to the frame's top corners (y grows downward).
    const float top = -hh + 0.16f;
    p.Part(Capsule({0, -hh + 0.03f}, {-hw * 0.55f, top + 0.04f}, 0.008f), Darken(s.fill, 0.4f), {.highlight = false});
    p.Part(Capsule({0, -hh + 0.03f}, {hw * 0.55f, top + 0.04f}, 0.008f), Darken(s.fill, 0.4f), {.highlight = false});
    p.Part(Circle({0, -hh + 0.03f}, 0.025f), {0.55f, 0.55f, 0.6f, 1});
    const V2 c{0, 0.08f};
    const V2 outer{hw - 0.02f, hh - 0.1f};
    p.Part(Box(c, outer, 0.03f), s.fill, {.outline = true, .shade = true, .highlight = true});
    p.Flat(Box(c, {outer.x - 0.035f, outer.y - 0.035f}, 0.02f), Lighten(s.fill, 0.25f));
    p.Part(Box(c, {outer.x - 0.07f, outer.y - 0.07f}, 0.01f), s.accent, {.outline = true, .shade = false, .highlight = false});
}

const ShapeRegistrar kPictureFrame("pictureframe", DrawPictureFrame);

}  // namespace
}  // namespace assetgen
