#include "tools/assetgen/story_shapes.h"

#include <algorithm>

namespace assetgen {

// Named (not anonymous) so the file can share a unit with shapes.cpp, as the tests build it.
namespace story_parts {

const Col kWhite{1, 1, 1, 1};
const Col kBerry{0.91f, 0.2f, 0.29f, 1};
const Col kJuice{1.f, 0.42f, 0.55f, 1};
const Col kChoc{0.55f, 0.35f, 0.24f, 1};

// Draws `shape` on a part of w x h units and lays it at `at`, turned by `angle`.
void Put(Picture& p, const char* shape, V2 at, float w, float h, Col fill, Col accent = kWhite, int variant = 1,
         float angle = 0, int mould = 1) {
    PutShape(p, shape, at, w, h, fill, accent, variant, angle, mould);
}

void Room(Picture& p, Col wall, Col table) {
    Put(p, "backdrop", {0, 0}, 2 * p.halfW(), 2 * p.halfH(), wall, table);
}

void Friends(Picture& p, float x, float y, float size) {
    Put(p, "face", {-x, y}, size, size, Hex("#8b5a3c"));
    Put(p, "face", {x, y}, size, size, Hex("#ffd23f"));
}

}  // namespace story_parts

using story_parts::Put;
using story_parts::Room;
using story_parts::Friends;

void DrawStoryPage(Picture& p, const Style& s) {
    const Col pink = Hex("#ffd1e3"), wood = Hex("#e3b47a");
    switch (s.variant) {
        case 1:  // strawberries picked into a bowl, a banana beside it
            Room(p, Hex("#ffe9b3"), wood);
            Put(p, "strawberry", {-0.13f, 0.1f}, 0.26f, 0.26f, story_parts::kBerry, story_parts::kWhite, 1, -15);
            Put(p, "strawberry", {0.13f, 0.1f}, 0.26f, 0.26f, story_parts::kBerry, story_parts::kWhite, 1, 12);
            Put(p, "strawberry", {0.0f, 0.03f}, 0.26f, 0.26f, story_parts::kBerry);
            Put(p, "bowl", {0, 0.2f}, 0.66f, 0.5f, Hex("#8fd3ff"));
            Put(p, "banana", {0.47f, 0.22f}, 0.34f, 0.34f, Hex("#f5e27a"));
            Put(p, "strawberry", {-0.47f, 0.28f}, 0.2f, 0.2f, story_parts::kBerry, story_parts::kWhite, 1, 30);
            break;
        case 2:  // the blender full of pink juice, one more strawberry going in
            Room(p, Hex("#e3d0ff"), wood);
            Put(p, "blender", {0, 0.0f}, 0.5f, 0.72f, Hex("#ff9ec4"), Hex("#b07cff"));
            Put(p, "juice", {0, 0.045f}, 0.27f, 0.17f, story_parts::kJuice);
            Put(p, "strawberry", {-0.38f, -0.25f}, 0.2f, 0.2f, story_parts::kBerry, story_parts::kWhite, 1, -35);
            Put(p, "sparkle", {0.36f, -0.3f}, 0.14f, 0.14f, Hex("#fff6b0"));
            Put(p, "sparkle", {0.45f, 0.05f}, 0.1f, 0.1f, Hex("#fff6b0"));
            break;
        case 3:  // juice poured from a cup into the mould
            Room(p, Hex("#c9f2d0"), wood);
            Put(p, "stream", {0.04f, -0.04f}, 0.06f, 0.44f, story_parts::kJuice);
            Put(p, "cup", {-0.06f, -0.3f}, 0.26f, 0.34f, story_parts::kJuice, story_parts::kWhite, 1, 110);
            Put(p, "mouldtray", {0.04f, 0.3f}, 0.78f, 0.3f, Hex("#ffb3d9"));
            break;
        case 4:  // the mould in the open freezer, frost all around
            Room(p, Hex("#bfe6ff"), Hex("#a0d0f0"));
            Put(p, "freezer", {0, 0.0f}, 0.6f, 0.94f, Hex("#eaf6ff"), story_parts::kWhite, 2);
            Put(p, "mouldtray", {0, 0.1f}, 0.42f, 0.17f, Hex("#ffb3d9"));
            for (V2 at : {V2{-0.5f, -0.32f}, V2{0.48f, -0.22f}, V2{-0.45f, 0.2f}, V2{0.52f, 0.3f}})
                Put(p, "sparkle", at, 0.12f, 0.12f, story_parts::kWhite);
            break;
        case 5:  // the friends, each with a pop
            Room(p, pink, wood);
            Friends(p, 0.42f, -0.04f, 0.42f);
            Put(p, "pop", {-0.13f, 0.06f}, 0.22f, 0.44f, story_parts::kJuice, story_parts::kWhite, 1, -14);
            Put(p, "pop", {0.13f, 0.06f}, 0.22f, 0.44f, story_parts::kChoc, story_parts::kWhite, 1, 14, 3);
            Put(p, "heart", {0, -0.34f}, 0.16f, 0.16f, Hex("#ff5c8a"));
            break;
        default:  // the cover: the friends and a big pop between them
            Room(p, pink, wood);
            Friends(p, 0.4f, -0.02f, 0.4f);
            Put(p, "pop", {0, 0.02f}, 0.28f, 0.6f, story_parts::kJuice, story_parts::kWhite, 1, 0, 2);
            Put(p, "heart", {-0.4f, -0.36f}, 0.12f, 0.12f, Hex("#ff5c8a"));
            Put(p, "heart", {0.4f, -0.36f}, 0.12f, 0.12f, Hex("#ff5c8a"));
    }
    (void)s;
}

void DrawStoryCaption(Picture& p, const Style& s) {
    const float hw = p.halfW(), hh = p.halfH();
    p.Part(Box({0, 0}, {hw - 0.04f, hh - 0.05f}, hh * 0.8f), s.fill);
    const float size = (hh - 0.05f) * 1.7f;
    Put(p, "strawberry", {-hw * 0.55f, 0}, size, size, story_parts::kBerry);
    Put(p, "arrow", {0, 0}, size * 0.8f, size * 0.8f, s.accent, story_parts::kWhite, 1);
    Put(p, "pop", {hw * 0.55f, 0}, size * 0.6f, size, story_parts::kJuice);
}

void DrawSkip(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.42f), s.fill);
    p.Part(Union(Poly({{-0.22f, -0.17f}, {0.0f, 0}, {-0.22f, 0.17f}}), Poly({{0.0f, -0.17f}, {0.22f, 0}, {0.0f, 0.17f}})), story_parts::kWhite,
           {.highlight = false});
}

namespace story_parts {
const ShapeRegistrar kStoryPage("storypage", DrawStoryPage);
const ShapeRegistrar kStoryCaption("storycaption", DrawStoryCaption);
const ShapeRegistrar kSkip("skip", DrawSkip);
}  // namespace story_parts

}  // namespace assetgen
