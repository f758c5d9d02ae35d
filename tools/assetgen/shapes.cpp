/*
 * Draws named pictures of sweets, fruit, kitchen tools, decorations and interface pieces, each
 * with a small function that lays signed distance shapes over a Picture, back to front. DrawShape
 * looks up the name in the Style first in the built-in table, then among the functions added by
 * ShapeRegistrar objects, and puts the label on top at the end. PutShape draws one shape into a
 * picture of its own and pastes that into another, which is how parts are composed. On the shorter
 * side coordinates run from -0.5 to 0.5; functions that adapt to other proportions read halfW and
 * halfH. Scattered details come from a fixed hash, so the same Style and size give the same
 * layout.
 */
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

constexpr float kShapePi = 3.14159265358979f;
// Fixed colours that a Style cannot change: a strawberry keeps its green leaves and a pop its
// wooden stick whatever fill is passed.
const Col kWhite{1, 1, 1, 1};
const Col kDark{0.2f, 0.13f, 0.16f, 1};
const Col kLeaf{0.3f, 0.72f, 0.28f, 1};
const Col kWood{0.87f, 0.69f, 0.45f, 1};
const Col kPink{1.f, 0.62f, 0.72f, 1};
const Col kSkin{1.f, 0.84f, 0.7f, 1};

// Deterministic small hash for scattering details.
float Hash(int a, int b) {
    // The arithmetic is unsigned on purpose, so the products wrap in a defined way and negative
    // arguments are accepted. The low 16 bits are divided by 65535, giving a value from 0 to 1
    // with both ends possible; Hash(0, 0) is exactly 0. Callers keep `a` as the item index and use
    // a different `b` for x and for y, otherwise the items would line up on a diagonal.
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

// Angles are in degrees. Because y grows downwards, positive angles turn clockwise on screen: 0 is
// right, 90 is down and -90 is up.
V2 Polar(V2 c, float r, float deg) {
    float a = deg * kShapePi / 180.f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// `size` is half the leaf's length and `at` is its middle, not its stem end, so turning it by
// `deg` leaves the middle in place.
void Leaf(Picture& p, V2 at, float size, float deg) {
    p.Part(Rotate(Ellipse(at, size, size * 0.45f), at, deg), kLeaf);
}

// ---- generic ----
void DrawCircle(Picture& p, const Style& s) { p.Part(Circle({0, 0}, 0.42f), s.fill); }
void DrawRoundRect(Picture& p, const Style& s) {
    // Taking the margin from halfW and halfH keeps the same 0.05 border at any proportions, so a
    // wide picture gets a wide rectangle instead of a stretched one.
    p.Part(Box({0, 0}, {p.halfW() - 0.05f, p.halfH() - 0.05f}, 0.14f), s.fill);
}
void DrawButton(Picture& p, const Style& s) {
    Sdf body = Box({0, 0}, {p.halfW() - 0.05f, p.halfH() - 0.07f}, std::min(p.halfW(), p.halfH()) * 0.6f);
    // The same body, darkened and moved down 0.03, is drawn first and shows as a lip under the
    // button. The body stops 0.07 short of the bottom, so the lip still ends 0.04 inside the
    // picture. Increasing the shift means increasing that margin too.
    p.Part(Move(body, {0, 0.03f}), Darken(s.fill, 0.35f), {.outline = false, .shade = false, .highlight = false});
    p.Part(body, s.fill);
}
void DrawPanel(Picture& p, const Style& s) {
    p.Part(Box({0, 0}, {p.halfW() - 0.03f, p.halfH() - 0.03f}, 0.08f), s.fill, {.highlight = false});
    // Cutting the smaller box out of the larger leaves a frame 0.02 wide, between 0.07 and 0.09 in
    // from the border.
    p.Flat(Subtract(Box({0, 0}, {p.halfW() - 0.07f, p.halfH() - 0.07f}, 0.06f), Box({0, 0}, {p.halfW() - 0.09f, p.halfH() - 0.09f}, 0.05f)),
           WithAlpha(s.accent, 0.7f));
}
void DrawStar(Picture& p, const Style& s) { p.Part(Star({0, 0.02f}, 0.46f, 0.21f, 5), s.fill); }
void DrawHeart(Picture& p, const Style& s) { p.Part(Heart({0, -0.02f}, 0.42f), s.fill); }
void DrawDrop(Picture& p, const Style& s) {
    // The triangle's base corners lie just inside the circle: from its centre they are sqrt(0.255²
    // + 0.1²), about 0.274, against a radius of 0.28. That joins the two without a step, so change
    // the base and the radius together.
    p.Part(Union(Circle({0, 0.12f}, 0.28f), Poly({{-0.255f, 0.02f}, {0.255f, 0.02f}, {0, -0.43f}})), s.fill);
}
void DrawSparkle(Picture& p, const Style& s) {
    p.Part(Star({0, 0}, 0.46f, 0.1f, 4), s.fill);
    p.Flat(Circle({0, 0}, 0.07f), kWhite);
}
// A cross and a tick (in the accent colour, white by default) on a round badge.
void DrawDelete(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.42f), s.fill);
    // Both strokes are joined into one shape before drawing, so the outline runs round the whole
    // cross. Drawn as two parts, the second stroke's outline would cut across the first.
    p.Part(Union(Capsule({-0.17f, -0.17f}, {0.17f, 0.17f}, 0.06f), Capsule({-0.17f, 0.17f}, {0.17f, -0.17f}, 0.06f)), s.accent,
           {.highlight = false});
}
void DrawCheck(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.42f), s.fill);
    p.Part(Union(Capsule({-0.2f, 0.0f}, {-0.05f, 0.16f}, 0.06f), Capsule({-0.05f, 0.16f}, {0.21f, -0.15f}, 0.06f)), s.accent,
           {.highlight = false});
}
void DrawArrow(Picture& p, const Style& s) {
    float dir = s.variant % 2 ? 1.f : -1.f;   // odd: right, even: left
    // Multiplying each x by `dir` mirrors the arrow. For right, the shaft spans -0.28 to 0.12 and
    // the head starts at 0.06, so they overlap by 0.06 and merge into one outline.
    p.Part(Union(Box({-0.08f * dir, 0}, {0.2f, 0.1f}, 0.04f), Poly({{0.06f * dir, -0.3f}, {0.42f * dir, 0}, {0.06f * dir, 0.3f}})), s.fill);
}
void DrawHand(Picture& p, const Style&) {
    // The Style is ignored: the hand is skin-coloured whatever fill is given. Palm, finger and
    // thumb are one union, so no outline appears where they meet.
    p.Part(Union({Box({0.02f, 0.14f}, {0.2f, 0.2f}, 0.12f), Capsule({-0.06f, 0.05f}, {-0.06f, -0.38f}, 0.07f),
                  Capsule({0.2f, 0.1f}, {0.3f, -0.02f}, 0.06f)}),
           kSkin);
    p.Flat(Capsule({-0.06f, -0.32f}, {-0.06f, -0.36f}, 0.04f), WithAlpha(kWhite, 0.8f));
}
void DrawBubble(Picture& p, const Style& s) {
    // The body and the tail's tip follow the picture's size, while the tail's sideways position is
    // in fixed units. The tail starts inside the ellipse so that the union shows no seam.
    p.Part(Union(Ellipse({0, -0.05f}, p.halfW() * 0.9f, p.halfH() * 0.7f), Poly({{-0.15f, 0.2f}, {0.05f, 0.25f}, {-0.3f, p.halfH() - 0.03f}})),
           s.fill, {.highlight = false});
}
void DrawBook(Picture& p, const Style& s) {
    float hw = p.halfW(), hh = p.halfH();
    // The cover goes down first and stays visible round the pages and along the spine. With hw =
    // 0.5 each page is centred at 0.23 with half width 0.215, so it starts 0.015 from the middle
    // and leaves a strip of cover 0.03 wide between the two.
    p.Part(Box({0, 0.02f}, {hw - 0.03f, hh - 0.05f}, 0.05f), Darken(s.accent, 0.2f), {.highlight = false});
    p.Part(Box({-(hw - 0.04f) / 2, 0}, {(hw - 0.07f) / 2, hh - 0.08f}, 0.04f), s.fill, {.highlight = false});
    p.Part(Box({(hw - 0.04f) / 2, 0}, {(hw - 0.07f) / 2, hh - 0.08f}, 0.04f), s.fill, {.highlight = false});
    for (int i = 0; i < 6; ++i) {
        // Six lines of mock text a page, from -0.55 hh to 0.45 hh in steps of 0.2 hh.
        float y = -hh * 0.55f + i * hh * 0.2f;
        p.Flat(Capsule({-hw * 0.8f, y}, {-hw * 0.15f, y}, 0.008f), WithAlpha(Darken(s.fill, 0.3f), 0.5f));
        p.Flat(Capsule({hw * 0.15f, y}, {hw * 0.8f, y}, 0.008f), WithAlpha(Darken(s.fill, 0.3f), 0.5f));
    }
}
void DrawTile(Picture& p, const Style& s) {
    p.Part(Box({0, 0}, {p.halfW() - 0.04f, p.halfH() - 0.04f}, 0.12f), s.fill, {.highlight = false});
}
void DrawFace(Picture& p, const Style& s) {
    p.Part(Circle({0, 0.04f}, 0.38f), kSkin);
    // The fill colours the hair. A circle slightly wider than the head is cut by a box from y =
    // -0.46 to -0.14, which leaves a cap that overhangs the face by a little.
    p.Part(Intersect(Circle({0, 0.02f}, 0.41f), Box({0, -0.3f}, {0.5f, 0.16f})), s.fill);
    p.Flat(Ellipse({-0.13f, 0.04f}, 0.04f, 0.06f), kDark);
    p.Flat(Ellipse({0.13f, 0.04f}, 0.04f, 0.06f), kDark);
    // A crescent made by subtracting the same circle moved up 0.05: what remains is the lower
    // edge, 0.05 thick in the middle, which reads as a smile. Moving the second circle down
    // instead would give the upper edge, as the happy eyes in DrawEyes do.
    p.Flat(Subtract(Circle({0, 0.14f}, 0.12f), Circle({0, 0.09f}, 0.12f)), Darken(kPink, 0.3f));
    p.Flat(Circle({-0.24f, 0.16f}, 0.05f), WithAlpha(kPink, 0.8f));
    p.Flat(Circle({0.24f, 0.16f}, 0.05f), WithAlpha(kPink, 0.8f));
}
void DrawScene(Picture& p, const Style& s) {   // a story page: sky, ground, sun, a big pop
    float hw = p.halfW(), hh = p.halfH();
    // The background has to come first, since the hill, sun and pop are laid over it. The accent
    // is the sky and the fill is the pop.
    p.Background(Lighten(s.accent, 0.5f), s.accent);
    p.Part(Ellipse({0, hh + 0.1f}, hw * 1.6f, hh * 0.55f), kLeaf, {.highlight = false});
    p.Part(Circle({hw * 0.65f, -hh * 0.6f}, 0.12f), {1, 0.85f, 0.3f, 1});
    // The stick is drawn before the pop so that the pop hides its upper end. With hh = 0.5 it
    // reaches down to y = 0.355, a little past the hill's top edge, so the pop looks planted in
    // the ground.
    p.Part(Box({-hw * 0.3f, hh * 0.45f}, {0.025f, 0.13f}, 0.02f), kWood);
    p.Part(Box({-hw * 0.3f, hh * 0.05f}, {0.12f, 0.2f}, 0.1f), s.fill);
}

// ---- fruits ----
void DrawStrawberry(Picture& p, const Style& s) {
    Sdf body = Union({Circle({-0.12f, -0.06f}, 0.25f), Circle({0.12f, -0.06f}, 0.25f), Poly({{-0.35f, 0.0f}, {0.35f, 0.0f}, {0, 0.42f}})});
    p.Part(body, s.fill);
    for (int i = 0; i < 14; ++i) {
        V2 c{-0.25f + Hash(i, 1) * 0.5f, -0.15f + Hash(i, 2) * 0.45f};
        // Seeds are clipped to the body shrunk by 0.04, which keeps them off the outline. Some
        // scattered centres fall outside the pointed lower half; the clip removes those, so fewer
        // than 14 may be seen.
        p.FlatClipped(Ellipse(c, 0.018f, 0.03f), Offset(body, -0.04f), {1, 0.93f, 0.5f, 1});
    }
    // Five points are 72 degrees apart, so turning by 36 puts a gap where a point would otherwise
    // be.
    p.Part(Star({0, -0.28f}, 0.2f, 0.07f, 5, 36), kLeaf);
}
void DrawSlice(Picture& p, const Style& s) {   // citrus, kiwi, melon rounds: fill = flesh, accent = rind
    p.Part(Circle({0, 0}, 0.42f), s.accent);
    // The flesh covers the rind's disc except for a ring 0.07 wide. It has no outline, so rind and
    // flesh meet directly.
    p.Part(Circle({0, 0}, 0.35f), s.fill, {.outline = false});
    for (int i = 0; i < 8; ++i)
        p.Flat(Capsule({0, 0}, Polar({0, 0}, 0.3f, i * 45.f), 0.012f), WithAlpha(Lighten(s.fill, 0.6f), 0.9f));
    // Seeds appear when the variant is a multiple of 3, and 0 counts. Ten of them 36 degrees apart
    // make a full ring.
    if (s.variant % 3 == 0)
        for (int i = 0; i < 10; ++i) p.Flat(Ellipse(Polar({0, 0}, 0.17f, i * 36.f), 0.018f, 0.03f), kDark);
}
void DrawPineapple(Picture& p, const Style& s) {
    // The leaves go first: they reach down to about y = -0.14 while the body starts at -0.22, so
    // the fruit covers their lower ends.
    for (int i = -1; i <= 1; ++i) Leaf(p, {i * 0.09f, -0.3f}, 0.16f, -90.f + i * 25.f);
    Sdf body = Ellipse({0, 0.1f}, 0.26f, 0.32f);
    p.Part(body, s.fill);
    for (int i = -3; i <= 3; ++i) {
        // The two sets of seven slanted lines run past the fruit on purpose; clipping to the body
        // trims them into a diamond grid that ends at its edge.
        p.FlatClipped(Capsule({-0.4f + i * 0.12f, -0.3f}, {0.2f + i * 0.12f, 0.5f}, 0.01f), body, WithAlpha(Darken(s.fill, 0.4f), 0.6f));
        p.FlatClipped(Capsule({0.4f + i * 0.12f, -0.3f}, {-0.2f + i * 0.12f, 0.5f}, 0.01f), body, WithAlpha(Darken(s.fill, 0.4f), 0.6f));
    }
}
void DrawBanana(Picture& p, const Style& s) {
    // The upper circle cut out of the lower one leaves a crescent. Their bottom edges are at y =
    // 0.32 and 0.08, so it is 0.24 thick in the middle.
    Sdf moon = Subtract(Circle({0, -0.12f}, 0.44f), Circle({0.0f, -0.32f}, 0.4f));
    p.Part(moon, s.fill);
    p.Flat(Circle({-0.41f, -0.01f}, 0.035f), Darken(s.fill, 0.7f));
    p.Flat(Circle({0.41f, -0.01f}, 0.035f), Darken(s.fill, 0.7f));
}
void DrawWatermelon(Picture& p, const Style& s) {   // a half slice: rind (accent), flesh (fill), seeds
    const V2 c{0, -0.16f};
    // A half plane used as a shape: the value is negative, meaning inside, where q.y is greater
    // than c.y, which is lower on screen. The other small lambdas here that cut shapes flat follow
    // the same sign rule.
    Sdf half = [c](V2 q) { return c.y - q.y; };   // below the cut
    p.Part(Intersect(Circle(c, 0.46f), half), s.accent);
    // Shrinking the half plane by 0.02 moves its edge down, so a thin strip of rind stays visible
    // along the cut as well as round the curve.
    p.Part(Intersect(Circle(c, 0.37f), Offset(half, -0.02f)), s.fill, {.outline = false});
    // Angles run from 30 to 150 degrees, which is downwards here, so the seven seeds stay in the
    // half that was kept.
    for (int i = 0; i < 7; ++i) p.Flat(Ellipse(Polar(c, 0.22f, 30.f + i * 20.f), 0.02f, 0.032f), kDark);
}
void DrawBerries(Picture& p, const Style& s) {   // grapes (variant odd) and blueberries (even)
    bool grape = s.variant % 2;
    // Grapes form rows of 3, 2 and 1. Neighbours in a row are 0.16 apart but 0.22 wide, so they
    // overlap and the order in this list decides which one is in front.
    std::vector<V2> at = grape ? std::vector<V2>{{-0.16f, -0.12f}, {0.0f, -0.14f}, {0.16f, -0.12f}, {-0.08f, 0.04f}, {0.08f, 0.04f}, {0, 0.2f}}
                               : std::vector<V2>{{-0.15f, 0.06f}, {0.15f, 0.06f}, {0, -0.14f}};
    float r = grape ? 0.11f : 0.16f;
    if (grape) {
        p.Part(Capsule({0, -0.3f}, {0.02f, -0.42f}, 0.025f), kWood);
        Leaf(p, {0.14f, -0.33f}, 0.12f, -20);
    }
    for (V2 c : at) {
        p.Part(Circle(c, r), s.fill);
        if (!grape) p.Flat(Star({c.x, c.y - 0.02f}, 0.05f, 0.02f, 5), Darken(s.fill, 0.5f));
    }
}
void DrawCherry(Picture& p, const Style& s) {
    // The stalks meet at one point and are drawn before the fruit, which hides their lower ends:
    // they stop at y = 0.12 and the cherries start at 0.01.
    p.Part(Capsule({-0.15f, 0.12f}, {0.04f, -0.32f}, 0.018f), Darken(kLeaf, 0.2f));
    p.Part(Capsule({0.17f, 0.12f}, {0.04f, -0.32f}, 0.018f), Darken(kLeaf, 0.2f));
    Leaf(p, {0.14f, -0.32f}, 0.12f, -10);
    p.Part(Circle({-0.15f, 0.18f}, 0.17f), s.fill);
    p.Part(Circle({0.17f, 0.18f}, 0.17f), s.fill);
}
void DrawRaspberry(Picture& p, const Style& s) {
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= 3 - row; ++i) {
            // Row 0 is the bottom with four drupelets and row 3 the top with one; subtracting half
            // the row's width centres it. In row 0 x runs from -0.195 to 0.195, in row 3 it is 0.
            // Drops 0.16 wide at a pitch of 0.13 overlap, and higher rows lie over lower ones.
            float x = (i - (3 - row) / 2.f) * 0.13f, y = 0.22f - row * 0.13f;
            p.Part(Circle({x, y - 0.04f}, 0.08f), s.fill, {.outline = true, .shade = true, .highlight = false});
        }
    p.Part(Star({0, -0.3f}, 0.14f, 0.05f, 5), kLeaf);
}
void DrawApple(Picture& p, const Style& s) {
    p.Part(Union(Circle({-0.12f, 0.04f}, 0.27f), Circle({0.12f, 0.04f}, 0.27f)), s.fill);
    p.Part(Capsule({0, -0.2f}, {0.03f, -0.36f}, 0.025f), kWood);
    Leaf(p, {0.13f, -0.3f}, 0.11f, -25);
}
void DrawCube(Picture& p, const Style& s) {
    p.Part(Box({0, 0.03f}, {0.3f, 0.3f}, 0.08f, 8), s.fill);
}
void DrawCoconut(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.4f), s.fill);
    // The white flesh leaves a ring of shell 0.1 wide, and has no outline of its own.
    p.Part(Circle({0, 0}, 0.3f), kWhite, {.outline = false});
    p.Flat(Circle({0, 0}, 0.18f), WithAlpha(Lighten(s.fill, 0.7f), 0.6f));
}

// ---- ice pops ----
// Body silhouettes of the three mould shapes.
Sdf PopBody(int mould, float scale = 1.f) {
    float k = scale;
    // Moulds 1, 2 and 3 are bar, rocket and round lolly, and the numbers repeat from 4 on. For 0
    // the remainder is -1, which lands in the default, so zero and negative values that match no
    // case still give a body. Every coordinate and radius is multiplied by k, so the body scales
    // about (0, 0) and keeps its proportions.
    switch ((mould - 1) % 3) {
        case 1:   // rocket
            return Union({Box({0, 0.06f * k}, {0.2f * k, 0.26f * k}, 0.05f * k), Poly({{-0.2f * k, -0.18f * k}, {0.2f * k, -0.18f * k}, {0, -0.44f * k}}),
                          Poly({{-0.2f * k, 0.1f * k}, {-0.32f * k, 0.32f * k}, {-0.2f * k, 0.3f * k}}),
                          Poly({{0.2f * k, 0.1f * k}, {0.32f * k, 0.32f * k}, {0.2f * k, 0.3f * k}})});
        case 2:   // round lolly
            return Union(Circle({0, -0.1f * k}, 0.3f * k), Box({0, 0.14f * k}, {0.2f * k, 0.18f * k}, 0.1f * k));
        default:  // classic rounded bar
            return Box({0, -0.04f * k}, {0.25f * k, 0.38f * k}, 0.22f * k);
    }
}
// Pop bodies fill most of their picture, whatever its proportions.
float BodyScale(const Picture& p) { return std::min(p.halfW() / 0.34f, p.halfH() / 0.47f); }
void DrawPop(Picture& p, const Style& s) {   // a whole pop with its stick
    // BodyScale divides by 0.34 and 0.47, slightly more than the furthest reach of the bodies at
    // scale 1 (0.32 sideways and 0.44 upwards, both the rocket's). A square picture gives
    // min(1.47, 1.06) = 1.06. The stick ends at 0.5 k, which would be 0.53 and outside the
    // picture; the 0.85 brings it to about 0.45.
    float k = BodyScale(p) * 0.85f;
    p.Part(Box({0, 0.38f * k}, {0.05f * k, 0.12f * k}, 0.04f * k), kWood, {.highlight = false});
    p.Part(PopBody(s.mould, k), s.fill);
}
void DrawCoat(Picture& p, const Style& s) {   // coat over a pop body: fill + a pattern of the accent colour
    int pattern = s.variant;
    // This is the same scale and outline width as DrawLayer, so a coat and a layer with the same
    // mould and picture size lie exactly over each other. Change both together. DrawPop is smaller
    // because it has to fit its stick.
    Sdf body = PopBody(s.mould, BodyScale(p));
    p.Part(body, s.fill, {.outline = true, .shade = true, .highlight = true, .outlineWidth = 0.012f});
    Col a = WithAlpha(s.accent, 0.9f);
    // Multiples of 5, including 0, take the default. The patterns use fixed units, not the body's
    // scale, and reach past the body, so they depend on the clip to end at its edge.
    switch (pattern % 5) {
        case 1:   // drizzle
            for (int i = 0; i < 5; ++i) p.FlatClipped(Capsule({-0.4f, -0.3f + i * 0.14f}, {0.4f, -0.2f + i * 0.14f}, 0.018f), body, a);
            break;
        case 2:   // dots
            for (int i = 0; i < 18; ++i) p.FlatClipped(Circle({-0.3f + Hash(i, 7) * 0.6f, -0.4f + Hash(i, 9) * 0.75f}, 0.03f), body, a);
            break;
        case 3:   // dipped half
            // Negative where q.y is greater than the sine, so the accent covers the part below the
            // middle. The edge waves by 0.02 either way and repeats about every 0.157 units.
            p.FlatClipped([](V2 q) { return -q.y + 0.02f * std::sin(q.x * 40.f); }, body, a);
            break;
        case 4:   // stripes
            for (int i = -4; i <= 4; ++i) p.FlatClipped(Capsule({-0.5f, i * 0.12f - 0.3f}, {0.5f, i * 0.12f + 0.1f}, 0.02f), body, a);
            break;
        default:  // glossy plain
            p.FlatClipped(Ellipse({0.1f, -0.25f}, 0.05f, 0.12f), body, WithAlpha(kWhite, 0.45f));
    }
}
// The tap-to-eat button: a pop with a bite out of it on a round badge; variant 2 (eat
// again) adds a looping arrow.
void DrawBitePop(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.46f), s.fill);
    p.Part(Box({0, 0.3f}, {0.035f, 0.11f}, 0.03f), kWood, {.highlight = false});
    // The pop is mould 1 at 0.7 whatever the Style's mould says; the fill colours the badge and
    // the accent the pop. Two overlapping circles cut from its upper right make the bite, and the
    // gloss below is clipped to the same bitten body.
    Sdf body = Subtract(Move(PopBody(1, 0.7f), {0, -0.04f}),
                        Union(Circle({0.17f, -0.33f}, 0.09f), Circle({0.23f, -0.2f}, 0.08f)));
    p.Part(body, s.accent);
    p.FlatClipped(Ellipse({-0.07f, -0.12f}, 0.035f, 0.1f), body, WithAlpha(kWhite, 0.5f));
    if (s.variant == 2) {
        Sdf ring = Subtract(Circle({0.27f, 0.27f}, 0.15f), Circle({0.27f, 0.27f}, 0.08f));
        // The box cuts the ring open at its upper left, and the triangle drawn next fills that gap
        // as the arrowhead. Moving the ring means moving the box and the triangle by the same
        // amount.
        p.Part(Subtract(ring, Box({0.2f, 0.2f}, {0.07f, 0.07f})), kWhite, {.highlight = false});
        p.Part(Poly({{0.13f, 0.16f}, {0.3f, 0.12f}, {0.2f, 0.27f}}), kWhite, {.highlight = false});
    }
}
void DrawLayer(Picture& p, const Style& s) {   // a liquid or frozen layer in a mould shape
    Sdf body = PopBody(s.mould, BodyScale(p));
    // The fill's own alpha is kept, so a translucent liquid stays translucent.
    p.Part(body, WithAlpha(s.fill, s.fill.a), {.outline = true, .shade = true, .highlight = true, .outlineWidth = 0.012f});
    // Frost is chosen through the accent colour: alpha above 0.5 with red and green above 0.95.
    // There is no separate flag, so a caller who wants a plain layer must pass a darker or
    // transparent accent.
    if (s.accent.a > 0.5f && s.accent.r > 0.95f && s.accent.g > 0.95f)   // white accent: frost
        for (int i = 0; i < 9; ++i)
            p.FlatClipped(Star({-0.2f + Hash(i, 3) * 0.4f, -0.35f + Hash(i, 4) * 0.7f}, 0.03f, 0.01f, 4), body, WithAlpha(kWhite, 0.85f));
}
void DrawJuice(Picture& p, const Style& s) {   // juice filling a cup (variant 1) or its surface (2)
    // The surface is an ellipse filling the picture and replaces the body entirely, so the code
    // below does not run for it.
    if (s.variant == 2) {
        p.Part(Ellipse({0, 0}, p.halfW() * 0.9f, p.halfH() * 0.8f), Lighten(s.fill, 0.2f), {.highlight = false});
        return;
    }
    Sdf body = [&, hw = p.halfW(), hh = p.halfH()](V2 q) {
        return Box({0, 0.05f * hh}, {hw * 0.9f, hh * 0.85f}, 0.06f)(q);
    };
    p.Part(body, WithAlpha(s.fill, 0.92f));
    // The region is above the wavy line, since it is negative for small y. The body begins at -0.8
    // hh, so clipping leaves a lighter band about 0.2 hh deep along the juice's top. With hh = 0.5
    // that is from -0.4 to roughly -0.3.
    p.FlatClipped([hh = p.halfH()](V2 q) { return q.y + hh * 0.6f + 0.03f * std::sin(q.x * 25.f); }, body, WithAlpha(Lighten(s.fill, 0.35f), 0.8f));
}
void DrawStream(Picture& p, const Style& s) {
    float hh = p.halfH();
    // The round ends have a radius of 0.45 halfW, at least 0.225, and start 0.1 inside the border.
    // They therefore run off the top and bottom, so the stream looks as if it continues beyond the
    // picture.
    p.Part(Capsule({0, -hh + 0.1f}, {0, hh - 0.1f}, p.halfW() * 0.45f), WithAlpha(s.fill, 0.9f), {.highlight = false});
    p.Flat(Capsule({-p.halfW() * 0.15f, -hh + 0.2f}, {-p.halfW() * 0.15f, hh - 0.3f}, p.halfW() * 0.08f), WithAlpha(kWhite, 0.45f));
}
void DrawDispenser(Picture& p, const Style& s) {   // a juice tank with a tap
    // Alpha is forced to 1, so the tank is solid even when the juice colour is not. The juice
    // drawn next stops short of the tank's top, which leaves the tank looking partly filled.
    p.Part(Box({0, -0.06f}, {0.26f, 0.3f}, 0.08f), WithAlpha(Lighten(s.fill, 0.75f), 1));
    p.Part(Box({0, 0.0f}, {0.22f, 0.22f}, 0.06f), s.fill, {.outline = false});
    p.Part(Box({0, 0.32f}, {0.06f, 0.08f}, 0.02f), {0.7f, 0.72f, 0.78f, 1});
    p.Part(Box({0, -0.38f}, {0.2f, 0.04f}, 0.03f), {0.7f, 0.72f, 0.78f, 1});
}
void DrawStick(Picture& p, const Style& s) {
    float hh = p.halfH(), hw = p.halfW();
    Sdf body = Box({0, 0}, {hw * 0.8f, hh - 0.04f}, hw * 0.75f);
    // A square picture is treated as an icon and gets a shorter stick tilted by 30 degrees; other
    // sizes get an upright stick filling the height. The float comparison is exact because both
    // halves are divided by the same scale, so equal pixel sizes give equal values.
    if (p.halfW() == p.halfH()) body = Rotate(Box({0, 0}, {0.09f, 0.42f}, 0.085f), {0, 0}, 30);
    p.Part(body, s.fill);
    Col a = WithAlpha(s.accent, 0.9f);
    switch (s.variant % 4) {
        case 1:
            // Thirteen slanted bands reach from -1.08 to 1.38, beyond the ends of a stick in most
            // pictures, and the clip trims them. Shrinking the body by 0.01 keeps the stripes just
            // inside the edge.
            for (int i = -6; i <= 6; ++i) p.FlatClipped(Capsule({-1, i * 0.18f}, {1, i * 0.18f + 0.3f}, 0.03f), Offset(body, -0.01f), a);
            break;
        case 2:
            // The remainder keeps the sign of i, so odd dots sit 0.03 left in the upper half and
            // 0.03 right in the lower, while even ones are centred.
            for (int i = -8; i <= 8; ++i) p.FlatClipped(Circle({(i % 2) * 0.03f, i * 0.11f}, 0.03f), body, a);
            break;
        case 3:
            // The star's place follows the stick chosen above: near the tilted icon's upper end it
            // is (0.18, -0.32), about 0.37 along a line leaning 30 degrees to the right.
            p.Part(Star(p.halfW() == p.halfH() ? V2{0.18f, -0.32f} : V2{0, -hh + 0.22f}, 0.16f, 0.07f, 5), s.accent);
            break;
        default: break;
    }
}

// ---- decorations ----
void DrawCandy(Picture& p, const Style& s) {
    // Variants start at 1, so 1 is case 0 and 7 wraps to it again. Variant 0 gives -1, which
    // matches no case and takes the default, the star. The ears, eyes, hair, horn, sticker, topper
    // and pattern functions reduce their variant in the same way.
    switch ((s.variant - 1) % 6) {
        case 0:   // wrapped sweet
            // The two twists go first because their points at 0.22 reach under the sweet, which is
            // 0.25 wide on each side.
            p.Part(Poly({{-0.22f, 0}, {-0.44f, -0.16f}, {-0.44f, 0.16f}}), s.accent);
            p.Part(Poly({{0.22f, 0}, {0.44f, -0.16f}, {0.44f, 0.16f}}), s.accent);
            p.Part(Ellipse({0, 0}, 0.25f, 0.18f), s.fill);
            break;
        case 1:   // lollipop
            p.Part(Box({0, 0.28f}, {0.03f, 0.18f}, 0.02f), kWhite, {.highlight = false});
            p.Part(Circle({0, -0.1f}, 0.28f), s.fill);
            for (int i = 0; i < 3; ++i)
                p.Flat(Subtract(Circle({0, -0.1f}, 0.24f - i * 0.08f), Circle({0.02f, -0.1f}, 0.2f - i * 0.08f)), WithAlpha(s.accent, 0.9f));
            break;
        case 2:   // jelly bean
            p.Part(Rotate(Capsule({-0.2f, 0}, {0.2f, 0}, 0.16f), {0, 0}, -25), s.fill);
            break;
        case 3:   // gum drop
            // Keeps what is above y = 0.2, which gives the dome its flat base.
            p.Part(Intersect(Ellipse({0, 0.15f}, 0.32f, 0.45f), [](V2 q) { return q.y - 0.2f; }), s.fill);
            for (int i = 0; i < 10; ++i) p.Flat(Circle({-0.2f + Hash(i, 5) * 0.4f, -0.15f + Hash(i, 6) * 0.3f}, 0.015f), WithAlpha(kWhite, 0.9f));
            break;
        case 4:   // marshmallow
            p.Part(Box({0, 0.04f}, {0.26f, 0.24f}, 0.1f), s.fill);
            p.Part(Ellipse({0, -0.18f}, 0.25f, 0.07f), Lighten(s.fill, 0.4f), {.highlight = false});
            break;
        default:  // candy star
            p.Part(Star({0, 0.02f}, 0.4f, 0.22f, 5), s.fill);
            p.Flat(Star({0, 0.02f}, 0.2f, 0.11f, 5), WithAlpha(s.accent, 0.8f));
    }
}
void DrawSprinklePiece(Picture& p, const Style& s, V2 c, float k, int type, float rot) {
    // `type` picks the form and s.variant is not read here, since the two callers number their
    // variants differently. `k` scales the piece and `rot` turns it about `c`; round pieces and
    // hearts ignore the turn. The default crosses three bars at 60 degrees into a six-armed piece.
    switch (type % 5) {
        case 0: p.Part(Rotate(Capsule({c.x - 0.25f * k, c.y}, {c.x + 0.25f * k, c.y}, 0.1f * k), c, rot), s.fill, {.highlight = false}); break;
        case 1: p.Part(Circle(c, 0.22f * k), s.fill); break;
        case 2: p.Part(Star(c, 0.36f * k, 0.16f * k, 5, rot), s.fill, {.highlight = false}); break;
        case 3: p.Part(Heart(c, 0.3f * k), s.fill, {.highlight = false}); break;
        default:
            for (int i = 0; i < 3; ++i) p.Part(Rotate(Capsule({c.x - 0.3f * k, c.y}, {c.x + 0.3f * k, c.y}, 0.05f * k), c, rot + i * 60.f), s.fill, {.highlight = false});
    }
}
void DrawSprinkle(Picture& p, const Style& s) {   // one falling piece: variant = type*10 + colour slot
    // Variant 23 gives type 2, a star, and slot 3, a turn of 141 degrees. The slot affects only
    // the turn here; the colour has to come in through the fill.
    DrawSprinklePiece(p, s, {0, 0}, 1.05f, s.variant / 10, (s.variant % 10) * 47.f);
}
void DrawSprinklePile(Picture& p, const Style& s) {   // the icon: a shaker of that kind of piece
    p.Part(Box({0, 0.1f}, {0.26f, 0.3f}, 0.1f), WithAlpha(kWhite, 0.95f));
    p.Part(Box({0, -0.27f}, {0.22f, 0.07f}, 0.04f), s.accent);
    for (int i = 0; i < 7; ++i) {
        Style t = s;
        // Here the variant is the type itself, not type * 10 + slot: variant 2 shows the stars
        // that DrawSprinkle draws for 20 to 29. The positions keep the pieces' centres within the
        // jar, and they are drawn over it because the jar is nearly opaque.
        DrawSprinklePiece(p, t, {-0.15f + Hash(i, s.variant) * 0.3f, -0.02f + Hash(i, 11) * 0.3f}, 0.28f, s.variant, i * 50.f);
    }
}
void DrawBow(Picture& p, const Style& s) {
    p.Part(Poly({{0, 0}, {-0.44f, -0.26f}, {-0.44f, 0.26f}}), s.fill);
    p.Part(Poly({{0, 0}, {0.44f, -0.26f}, {0.44f, 0.26f}}), s.fill);
    if (s.variant % 2 == 0)
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose side, distance and height, giving eight different spots, two by
            // two on each loop. For i = 5: right side, 0.16 out, 0.08 below the middle; for i = 6:
            // left, 0.28 out, also below.
            float x = (i % 2 ? 1 : -1) * (0.16f + (i / 2) % 2 * 0.12f), y = ((i / 4) ? 1 : -1) * 0.08f;
            p.FlatClipped(Circle({x, y}, 0.035f), Union(Poly({{0, 0}, {-0.44f, -0.26f}, {-0.44f, 0.26f}}), Poly({{0, 0}, {0.44f, -0.26f}, {0.44f, 0.26f}})),
                          WithAlpha(s.accent, 0.9f));
        }
    // The knot comes last to cover the point where both loops meet.
    p.Part(Circle({0, 0}, 0.1f), Darken(s.fill, 0.15f));
}
void DrawEars(Picture& p, const Style& s) {
    // Multiplying offsets and angles by `side` mirrors one ear into the other, so the tips lean
    // outwards on both sides. A new kind of ear needs `side` wherever it is not symmetrical.
    for (int side : {-1, 1}) {
        float x = side * 0.26f;
        switch ((s.variant - 1) % 5) {
            case 0:   // cat
                p.Part(Poly({{x - 0.15f, 0.25f}, {x + 0.15f, 0.25f}, {x + side * 0.05f, -0.3f}}), s.fill);
                p.Flat(Poly({{x - 0.08f, 0.2f}, {x + 0.08f, 0.2f}, {x + side * 0.03f, -0.12f}}), kPink);
                break;
            case 1:   // bunny
                // Both the ear and its pink inside turn about the ear's foot at (x, 0.3), so they
                // lean together and stay attached at the bottom.
                p.Part(Rotate(Ellipse({x, -0.05f}, 0.1f, 0.36f), {x, 0.3f}, side * 12.f), s.fill);
                p.Flat(Rotate(Ellipse({x, -0.02f}, 0.05f, 0.26f), {x, 0.3f}, side * 12.f), kPink);
                break;
            case 2:   // bear
                p.Part(Circle({x, 0}, 0.16f), s.fill);
                p.Flat(Circle({x, 0.02f}, 0.08f), kPink);
                break;
            case 3:   // mouse
                p.Part(Circle({x * 1.1f, -0.02f}, 0.2f), s.fill);
                p.Flat(Circle({x * 1.1f, 0}, 0.12f), kPink);
                break;
            default:  // fox
                p.Part(Poly({{x - 0.12f, 0.25f}, {x + 0.12f, 0.25f}, {x + side * 0.12f, -0.36f}}), s.fill);
                p.Flat(Poly({{x - 0.05f, 0.18f}, {x + 0.05f, 0.18f}, {x + side * 0.1f, -0.24f}}), kWhite);
        }
    }
}
void DrawEyes(Picture& p, const Style& s) {
    for (int side : {-1, 1}) {
        V2 c{side * 0.2f, 0};
        switch ((s.variant - 1) % 5) {
            case 0:   // round
                p.Part(Ellipse(c, 0.14f, 0.17f), kWhite, {.highlight = false});
                // These offsets are not multiplied by `side`: both pupils and glints shift the
                // same way, so the eyes look in one direction instead of mirroring each other.
                p.Flat(Circle({c.x + 0.02f, c.y + 0.03f}, 0.08f), s.fill);
                p.Flat(Circle({c.x + 0.05f, c.y - 0.01f}, 0.03f), kWhite);
                break;
            case 1:   // happy arcs
                p.Flat(Subtract(Circle({c.x, c.y + 0.05f}, 0.12f), Circle({c.x, c.y + 0.1f}, 0.12f)), kDark);
                break;
            case 2:   // star eyes
                p.Part(Star(c, 0.17f, 0.08f, 5), s.fill);
                break;
            case 3:   // heart eyes
                p.Part(Heart(c, 0.14f), s.fill);
                break;
            default:  // lashes
                p.Part(Ellipse(c, 0.13f, 0.15f), kWhite, {.highlight = false});
                p.Flat(Circle({c.x, c.y + 0.02f}, 0.08f), s.fill);
                for (int i = 0; i < 3; ++i)
                    p.Flat(Capsule(Polar(c, 0.15f, -90.f + side * 20.f + (i - 1) * 25.f), Polar(c, 0.24f, -90.f + side * 25.f + (i - 1) * 30.f), 0.012f), kDark);
        }
    }
}
void DrawHair(Picture& p, const Style& s) {
    switch ((s.variant - 1) % 4) {
        case 0:
            // Odd curls are 0.06 higher, which breaks up the row's top edge.
            for (int i = 0; i < 5; ++i) p.Part(Circle({-0.28f + i * 0.14f, 0.02f - (i % 2) * 0.06f}, 0.13f), s.fill);
            break;
        case 1:
            // Spike bases are 0.14 wide and 0.14 apart, so they touch without overlapping. Tips
            // lean 0.04 to the right and alternate between y = -0.3 and -0.2. The first spike has
            // its base from -0.35 to -0.21 and its tip at -0.24.
            for (int i = 0; i < 5; ++i) p.Part(Poly({{-0.35f + i * 0.14f, 0.15f}, {-0.21f + i * 0.14f, 0.15f}, {-0.28f + i * 0.14f + 0.04f, -0.3f + (i % 2) * 0.1f}}), s.fill);
            break;
        case 2:   // swirl on top
            p.Part(Ellipse({0, 0.1f}, 0.34f, 0.12f), s.fill);
            p.Part(Ellipse({0, -0.02f}, 0.24f, 0.1f), s.fill);
            p.Part(Poly({{-0.12f, -0.06f}, {0.12f, -0.06f}, {0.04f, -0.3f}}), s.fill);
            break;
        default:  // bangs with a clip
            p.Part(Intersect(Circle({0, 0.25f}, 0.42f), [](V2 q) { return q.y - 0.15f; }), s.fill);
            p.Part(Star({0.22f, -0.05f}, 0.09f, 0.04f, 5), s.accent);
    }
}
void DrawHorn(Picture& p, const Style& s) {
    switch ((s.variant - 1) % 3) {
        case 0: {   // unicorn
            Sdf horn = Poly({{-0.14f, 0.38f}, {0.14f, 0.38f}, {0, -0.44f}});
            p.Part(horn, s.fill);
            // The bands slant and are wider than the horn; clipping to its triangle makes them
            // look wound round it.
            for (int i = 0; i < 4; ++i) p.FlatClipped(Capsule({-0.3f, 0.3f - i * 0.18f}, {0.3f, 0.2f - i * 0.18f}, 0.018f), horn, WithAlpha(s.accent, 0.9f));
            break;
        }
        case 1:   // two little horns
            for (int side : {-1, 1}) p.Part(Poly({{side * 0.3f - 0.1f, 0.25f}, {side * 0.3f + 0.1f, 0.25f}, {side * 0.36f, -0.2f}}), s.fill);
            break;
        default:  // antlers
            for (int side : {-1, 1}) {
                p.Part(Capsule({side * 0.12f, 0.35f}, {side * 0.25f, -0.3f}, 0.04f), s.fill);
                p.Part(Capsule({side * 0.2f, 0.0f}, {side * 0.4f, -0.12f}, 0.035f), s.fill);
                p.Part(Capsule({side * 0.23f, -0.17f}, {side * 0.1f, -0.35f}, 0.03f), s.fill);
            }
    }
}

// ---- cupcake and table ----
void DrawWrapper(Picture& p, const Style& s) {
    Sdf cup = Poly({{-0.36f, -0.2f}, {0.36f, -0.2f}, {0.26f, 0.38f}, {-0.26f, 0.38f}});
    p.Part(cup, s.fill);
    // The pleats move from i * 0.1 at the top to i * 0.075 at the bottom, close to the rate at
    // which the cup narrows from 0.36 to 0.26. They start above and end below the cup, so the clip
    // gives them clean ends.
    for (int i = -3; i <= 3; ++i) p.FlatClipped(Capsule({i * 0.1f, -0.25f}, {i * 0.075f, 0.45f}, 0.015f), cup, WithAlpha(s.accent, 0.8f));
}
void DrawCupcake(Picture& p, const Style& s) {   // the plain cake
    // The cake comes before the wrapper, which then hides its lower half and leaves the dome above
    // the rim. Its colour is fixed, so the Style reaches only the wrapper.
    p.Part(Ellipse({0, -0.12f}, 0.38f, 0.22f), {0.78f, 0.52f, 0.3f, 1});
    DrawWrapper(p, s);
}
void DrawFrosting(Picture& p, const Style& s) {
    // Tiers are drawn from the bottom up, each narrower and overlapping the one below, so every
    // upper edge stays visible and the peak ends on top.
    p.Part(Ellipse({0, 0.18f}, 0.42f, 0.14f), s.fill);
    p.Part(Ellipse({0, 0.04f}, 0.34f, 0.12f), s.fill);
    p.Part(Ellipse({0, -0.1f}, 0.25f, 0.1f), s.fill);
    p.Part(Poly({{-0.12f, -0.15f}, {0.12f, -0.15f}, {0.02f, -0.36f}}), s.fill);
    if (s.variant % 2 == 0)
        for (int i = 0; i < 12; ++i) p.Flat(Capsule({-0.3f + Hash(i, 2) * 0.6f, -0.1f + Hash(i, 3) * 0.3f}, {-0.28f + Hash(i, 2) * 0.6f, -0.08f + Hash(i, 3) * 0.3f}, 0.014f), s.accent);
}
void DrawGlitter(Picture& p, const Style& s) {
    for (int i = 0; i < 26; ++i) {
        // The variant is part of the hash, so each one scatters the pieces differently. The added
        // 7 keeps y independent of x.
        V2 c{-0.38f + Hash(i, s.variant) * 0.76f, -0.3f + Hash(i, s.variant + 7) * 0.6f};
        if (i % 3 == 0) p.Flat(Star(c, 0.05f, 0.015f, 4), WithAlpha(kWhite, 0.95f));
        else p.Flat(Circle(c, 0.02f), i % 2 ? s.fill : s.accent);
    }
}
// The glitter's bar icon: a little chocolate cupcake sparkling with the glitter's colours,
// large enough to tell at a glance from the other bars (the glitter itself is fine dust).
void DrawGlitterIcon(Picture& p, const Style& s) {
    p.Part(Poly({{-0.3f, 0.04f}, {0.3f, 0.04f}, {0.22f, 0.42f}, {-0.22f, 0.42f}}), {1, 0.62f, 0.77f, 1});
    p.Part(Ellipse({0, 0.0f}, 0.38f, 0.24f), {0.55f, 0.35f, 0.24f, 1});
    // The places are written out rather than hashed so that the sparkles stay on the cake at icon
    // size. Stars 0 and 2 take the fill, 1 takes the accent and 3 is white.
    const V2 stars[] = {{-0.2f, -0.04f}, {0.14f, -0.12f}, {0.22f, 0.1f}, {-0.04f, 0.12f}};
    for (int i = 0; i < 4; ++i) p.Flat(Star(stars[i], 0.11f, 0.035f, 4), i == 3 ? kWhite : (i % 2 ? s.accent : s.fill));
    const V2 dots[] = {{-0.06f, -0.14f}, {0.04f, 0.0f}, {-0.28f, 0.08f}, {0.3f, -0.02f}, {-0.14f, 0.1f}, {0.12f, 0.14f}};
    for (int i = 0; i < 6; ++i) p.Flat(Circle(dots[i], 0.035f), i % 2 ? kWhite : s.fill);
}
void DrawSticker(Picture& p, const Style& s) {
    switch ((s.variant - 1) % 5) {
        case 0: DrawStar(p, s); break;
        case 1: DrawHeart(p, s); break;
        case 2:   // flower
            for (int i = 0; i < 6; ++i) p.Part(Circle(Polar({0, 0}, 0.22f, i * 60.f), 0.16f), s.fill, {.highlight = false});
            p.Part(Circle({0, 0}, 0.14f), s.accent);
            break;
        case 3:   // moon
            p.Part(Subtract(Circle({0, 0}, 0.38f), Circle({0.18f, -0.12f}, 0.32f)), s.fill);
            break;
        // Passing `s` unchanged would carry its variant along: 5 would give DrawCandy's
        // marshmallow. A fresh Style with 1 selects the wrapped sweet instead. It is filled by
        // position, so reordering the members of Style changes what this line means.
        default: DrawCandy(p, {s.shape, s.fill, s.accent, 1, 1, ""});
    }
}
void DrawTopper(Picture& p, const Style& s) {
    switch ((s.variant - 1) % 3) {
        case 0: DrawCherry(p, s); break;
        case 1:   // candle
            p.Part(Box({0, 0.12f}, {0.07f, 0.26f}, 0.03f), s.fill);
            p.Part(Ellipse({0, -0.26f}, 0.06f, 0.11f), {1, 0.75f, 0.2f, 1});
            break;
        default: DrawStrawberry(p, s);
    }
}
void DrawCloth(Picture& p, const Style& s) {
    Sdf cloth = Poly({{-0.36f, -0.3f}, {0.36f, -0.3f}, {0.46f, 0.32f}, {-0.46f, 0.32f}});
    p.Part(cloth, s.fill, {.highlight = false});
    // Columns and rows are both see-through, so the accent is laid twice where they cross and
    // looks stronger there, which makes the check pattern.
    for (int i = -4; i <= 4; ++i) p.FlatClipped(Box({i * 0.18f, 0}, {0.045f, 0.5f}), cloth, WithAlpha(s.accent, 0.55f));
    for (int i = -3; i <= 3; ++i) p.FlatClipped(Box({0, i * 0.18f}, {0.6f, 0.045f}), cloth, WithAlpha(s.accent, 0.55f));
}
void DrawPlate(Picture& p, const Style& s) {
    p.Part(Ellipse({0, 0.05f}, 0.44f, 0.24f), kWhite);
    // The fill colours just this thin ring; the plate itself is white in any Style.
    p.Flat(Subtract(Ellipse({0, 0.05f}, 0.36f, 0.18f), Ellipse({0, 0.05f}, 0.32f, 0.15f)), s.fill);
}
void DrawTeacup(Picture& p, const Style& s) {
    p.Part(Ellipse({0, 0.3f}, 0.36f, 0.08f), kWhite);
    // The handle is drawn before the cup so that the cup covers its inner side.
    p.Part(Subtract(Circle({0.28f, 0.0f}, 0.11f), Circle({0.28f, 0.0f}, 0.06f)), s.fill);
    // Keeps the part of the ellipse below y = -0.1, giving a flat rim. The tea at -0.08 lies just
    // under it, so move the two together.
    p.Part(Intersect(Ellipse({0, -0.05f}, 0.28f, 0.32f), [](V2 q) { return -q.y - 0.1f; }), s.fill);
    p.Flat(Ellipse({0, -0.08f}, 0.25f, 0.04f), Darken(s.accent, 0.1f));
}
void DrawCakeSlice(Picture& p, const Style& s) {
    Sdf slice = Poly({{-0.38f, 0.28f}, {0.38f, 0.28f}, {0.38f, -0.1f}, {-0.2f, -0.22f}});
    p.Part(slice, {0.96f, 0.85f, 0.6f, 1});
    p.FlatClipped(Box({0, 0.06f}, {0.5f, 0.04f}), slice, s.fill);
    // The icing's lower edge uses the same two corners as the slice's sloping top, so no gap
    // shows. Change those points in both shapes.
    p.Part(Poly({{0.38f, -0.1f}, {-0.2f, -0.22f}, {-0.2f, -0.3f}, {0.38f, -0.19f}}), s.accent, {.highlight = false});
    p.Part(Circle({0.1f, -0.3f}, 0.08f), {0.9f, 0.15f, 0.25f, 1});
}
void DrawVase(Picture& p, const Style& s) {
    for (int i = 0; i < 3; ++i) {
        // Flowers stand at -150, -90 and -30 degrees, a fan pointing upwards. The stems all start
        // at (0, 0), which the vase's neck covers because the vase is drawn last.
        V2 c = Polar({0, -0.06f}, 0.2f, -150.f + i * 60.f);
        p.Part(Capsule({0, 0.0f}, c, 0.015f), kLeaf, {.highlight = false});
        p.Part(Star(c, 0.12f, 0.07f, 6), s.accent);
        p.Flat(Circle(c, 0.04f), {1, 0.85f, 0.3f, 1});
    }
    p.Part(Union(Ellipse({0, 0.25f}, 0.18f, 0.16f), Box({0, 0.05f}, {0.08f, 0.12f}, 0.03f)), s.fill);
}
void DrawSwatch(Picture& p, const Style& s) {   // a background colour of the decorate popup
    p.Part(Box({0, 0}, {p.halfW() - 0.02f, p.halfH() - 0.02f}, 0.06f), s.fill, {.outline = false, .shade = true, .highlight = false});
}
void DrawPattern(Picture& p, const Style& s) {   // a see-through pattern laid over a background
    float hw = p.halfW(), hh = p.halfH();
    Col a = WithAlpha(s.fill, 0.85f);
    for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x) {
            // Nine marks across and nine down reach from border to border. Odd rows move by half a
            // step; the remainder is -1 above the middle and 1 below, so they move left or right,
            // but the staggered look is the same. With hw = 0.5 the step is 0.125 and the shift
            // 0.0625.
            V2 c{x * hw / 4.f + (y % 2) * hw / 8.f, y * hh / 4.f};
            switch ((s.variant - 1) % 4) {
                case 0: p.Flat(Circle(c, 0.03f), a); break;
                case 1: p.Flat(Star(c, 0.05f, 0.022f, 5), a); break;
                case 2: p.Flat(Heart(c, 0.045f), a); break;
                default: p.Flat(Box(c, {0.06f, 0.012f}, 0, 45), a);
            }
        }
}


// ---- buttons and backdrops of the pages ----
void DrawHouse(Picture& p, const Style& s) {
    p.Part(Box({0, 0.12f}, {0.26f, 0.22f}, 0.04f), s.fill);
    p.Part(Poly({{-0.4f, -0.05f}, {0.4f, -0.05f}, {0, -0.4f}}), s.accent);
    p.Part(Box({0, 0.22f}, {0.07f, 0.12f}, 0.03f), Darken(s.fill, 0.35f), {.highlight = false});
}
void DrawNote(Picture& p, const Style& s) {
    // Heads, stems and beam form one union so that the note has a single outline. The beam turns
    // about its own centre to follow the height difference between the stems.
    p.Part(Union({Ellipse({-0.17f, 0.25f}, 0.12f, 0.09f), Ellipse({0.19f, 0.17f}, 0.12f, 0.09f), Box({-0.07f, -0.05f}, {0.03f, 0.3f}),
                  Box({0.29f, -0.13f}, {0.03f, 0.3f}), Rotate(Box({0.11f, -0.36f}, {0.21f, 0.05f}), {0.11f, -0.36f}, -12)}),
           s.fill);
    if (s.variant == 2) p.Part(Capsule({-0.38f, -0.38f}, {0.38f, 0.38f}, 0.04f), {0.9f, 0.2f, 0.25f, 1}, {.highlight = false});
}
void DrawLock(Picture& p, const Style& s) {
    // The shackle is a full ring whose lower part disappears behind the body drawn next.
    p.Part(Subtract(Circle({0, -0.1f}, 0.2f), Circle({0, -0.1f}, 0.12f)), {0.72f, 0.74f, 0.8f, 1});
    p.Part(Box({0, 0.15f}, {0.28f, 0.2f}, 0.06f), s.fill);
    p.Flat(Union(Circle({0, 0.11f}, 0.05f), Box({0, 0.19f}, {0.02f, 0.07f})), Darken(s.fill, 0.6f));
}
void DrawCamera(Picture& p, const Style& s) {
    p.Part(Box({0, 0.05f}, {0.38f, 0.25f}, 0.08f), s.fill);
    p.Part(Box({-0.16f, -0.22f}, {0.1f, 0.05f}, 0.03f), s.fill, {.highlight = false});
    p.Part(Circle({0, 0.06f}, 0.16f), {0.25f, 0.3f, 0.4f, 1});
    p.Flat(Circle({-0.04f, 0.02f}, 0.05f), WithAlpha(kWhite, 0.7f));
}
void DrawBackdrop(Picture& p, const Style& s) {   // a page background: wall with tiles, a table band
    float hw = p.halfW(), hh = p.halfH();
    p.Background(Lighten(s.fill, 0.35f), s.fill);
    for (int y = -12; y <= 12; ++y)
        for (int x = -8; x <= 8; ++x)
            if ((x + y) % 2 == 0) p.Flat(Box({x * 0.12f, y * 0.12f}, {0.055f, 0.055f}, 0.01f), WithAlpha(kWhite, 0.12f));
    p.Flat(Box({0, hh * 0.72f}, {hw + 0.1f, hh * 0.3f}), s.accent);
    p.Flat(Box({0, hh * 0.43f}, {hw + 0.1f, 0.03f}), Darken(s.accent, 0.25f));
}

// ---- kitchen tools and machines of the making steps ----
const Col kSteel{0.78f, 0.81f, 0.86f, 1};
void DrawKnife(Picture& p, const Style& s) {
    // The blade and the handle are described upright and turned by the same angle about the same
    // point. Giving them different angles or centres would pull them apart.
    p.Part(Rotate(Union(Poly({{-0.05f, -0.44f}, {0.09f, -0.3f}, {0.09f, 0.05f}, {-0.05f, 0.05f}}), Box({0.02f, 0.0f}, {0.07f, 0.02f})), {0, 0}, 35), kSteel);
    p.Part(Rotate(Box({0.02f, 0.24f}, {0.065f, 0.19f}, 0.05f), {0, 0}, 35), s.fill);
}
void DrawSpoon(Picture& p, const Style& s) {
    p.Part(Rotate(Capsule({0, -0.05f}, {0, 0.42f}, 0.04f), {0, 0}, 30), s.fill);
    p.Part(Rotate(Ellipse({0, -0.25f}, 0.15f, 0.2f), {0, 0}, 30), kSteel);
}
void DrawBowl(Picture& p, const Style& s) {   // variant 2: only the front of the bowl, drawn over what is in it
    p.Part(Intersect(Ellipse({0, -0.05f}, 0.44f, 0.38f), [](V2 q) { return -q.y - 0.02f; }), s.fill);
    // Drawing the full bowl, then its contents, then variant 2 in the same place puts the contents
    // inside. That works because the front is the same shape in both variants.
    if (s.variant == 2) return;
    p.Part(Ellipse({0, -0.04f}, 0.44f, 0.08f), Lighten(s.fill, 0.35f), {.highlight = false});
    p.Flat(Ellipse({0, -0.04f}, 0.38f, 0.05f), Darken(s.fill, 0.25f));
}
void DrawBlender(Picture& p, const Style& s) {
    float hh = p.halfH();
    // Heights follow hh so that a tall picture gets a tall jar. The jar ends at 0.35 hh and the
    // base starts at 0.34 hh, so the base overlaps the jar slightly and leaves no gap.
    p.Part(Poly({{-0.3f, -hh + 0.12f}, {0.3f, -hh + 0.12f}, {0.22f, hh * 0.35f}, {-0.22f, hh * 0.35f}}), WithAlpha(Lighten(kSteel, 0.5f), 0.75f));
    p.Part(Box({0, -hh + 0.08f}, {0.33f, 0.05f}, 0.03f), s.accent, {.highlight = false});
    p.Part(Box({0, hh * 0.62f}, {0.34f, hh * 0.28f}, 0.08f), s.fill);
    p.Part(Circle({0, hh * 0.62f}, 0.08f), {0.95f, 0.3f, 0.35f, 1});
}
void DrawFreezer(Picture& p, const Style& s) {   // variant 1 closed, 2 open
    float hw = p.halfW() - 0.04f, hh = p.halfH() - 0.03f;
    p.Part(Box({0, 0}, {hw, hh}, 0.08f), s.fill);
    if (s.variant == 2) {
        p.Part(Box({0, 0.02f}, {hw - 0.07f, hh - 0.1f}, 0.05f), {0.85f, 0.95f, 1, 1}, {.highlight = false});
        // Three shelves at -0.4, 0.05 and 0.5 of hh, slightly narrower than the lit inside.
        for (int i = 0; i < 3; ++i) p.Flat(Box({0, -hh * 0.4f + i * hh * 0.45f}, {hw - 0.09f, 0.012f}), WithAlpha(kSteel, 0.9f));
        for (int i = 0; i < 6; ++i) p.Flat(Star({-hw * 0.6f + Hash(i, 1) * hw * 1.2f, -hh * 0.7f + Hash(i, 2) * hh * 1.4f}, 0.04f, 0.012f, 6), WithAlpha(kWhite, 0.9f));
    } else {
        // A line at -0.38 hh splits the front into a small upper door and a large lower one, and
        // each gets its own handle.
        p.Flat(Box({0, -hh * 0.38f}, {hw, 0.012f}), Darken(s.fill, 0.4f));
        p.Part(Box({hw * 0.6f, -hh * 0.62f}, {0.03f, hh * 0.14f}, 0.02f), kSteel, {.highlight = false});
        p.Part(Box({hw * 0.6f, hh * 0.1f}, {0.03f, hh * 0.2f}, 0.02f), kSteel, {.highlight = false});
        p.Part(Star({0, -hh * 0.62f}, 0.1f, 0.03f, 6), {0.6f, 0.85f, 1, 1}, {.highlight = false});
    }
}
void DrawMouldTray(Picture& p, const Style& s) {   // a tray of three cavities of one mould shape
    float hw = p.halfW() - 0.03f;
    p.Part(Box({0, 0}, {hw, p.halfH() - 0.05f}, 0.08f), WithAlpha(s.fill, 0.95f));
    // The scale is limited by width or height, whichever is tighter. When the width decides, k is
    // about 0.864 hw: the widest body reaches 0.276 hw to each side, cavities are 0.66 hw apart,
    // and the outer ones end near 0.94 hw. So neighbours do not touch and all three stay on the
    // tray.
    float k = std::min(hw / 1.1f, (p.halfH() - 0.08f) / 0.47f) * 0.95f;
    for (int i = -1; i <= 1; ++i)
        p.Part(Move(PopBody(s.mould, k), {i * hw * 0.66f, 0}), Darken(s.fill, 0.2f), {.outline = true, .shade = false, .highlight = false});
}
void DrawCarton(Picture& p, const Style& s) {
    p.Part(Box({0, 0.08f}, {0.24f, 0.34f}, 0.03f), kWhite);
    p.Part(Poly({{-0.24f, -0.26f}, {0.24f, -0.26f}, {0, -0.44f}}), s.fill);
    // The clip repeats the carton's own box, so the band, drawn wider, ends exactly at its sides.
    // Keep both boxes the same.
    p.FlatClipped(Box({0, 0.12f}, {0.3f, 0.12f}), Box({0, 0.08f}, {0.24f, 0.34f}, 0.03f), s.fill);
    p.Flat(Circle({0, 0.12f}, 0.07f), kWhite);
}
void DrawPot(Picture& p, const Style& s) {
    // The handles reach in to 0.3 and the pot is 0.34 wide on each side, so drawing the pot
    // afterwards hides the joints.
    p.Part(Capsule({-0.44f, -0.12f}, {-0.3f, -0.12f}, 0.04f), Darken(s.fill, 0.3f));
    p.Part(Capsule({0.3f, -0.12f}, {0.44f, -0.12f}, 0.04f), Darken(s.fill, 0.3f));
    p.Part(Box({0, 0.08f}, {0.34f, 0.24f}, 0.08f), s.fill);
    p.Part(Ellipse({0, -0.16f}, 0.34f, 0.06f), Darken(s.fill, 0.35f), {.highlight = false});
}
void DrawCooker(Picture& p, const Style& s) {
    p.Part(Box({0, 0.05f}, {0.44f, 0.3f}, 0.06f), s.fill);
    p.Part(Ellipse({0, -0.2f}, 0.3f, 0.05f), {0.25f, 0.25f, 0.3f, 1}, {.highlight = false});
    for (int i = -1; i <= 1; ++i) p.Part(Circle({i * 0.22f, 0.15f}, 0.06f), i == 0 ? Col{0.95f, 0.3f, 0.35f, 1} : kSteel);
}
void DrawLid(Picture& p, const Style& s) {
    float hh = p.halfH();
    p.Part(Box({0, hh * 0.3f}, {p.halfW() - 0.04f, hh * 0.55f}, hh * 0.4f), s.fill);
    // The grip's width is taken from the height, so it stays compact on a wide lid. It spans -0.85
    // to -0.25 of hh, and the lid's plate begins where it ends.
    p.Part(Box({0, -hh * 0.55f}, {hh * 0.6f, hh * 0.3f}, hh * 0.2f), Darken(s.fill, 0.2f));
}
void DrawCup(Picture& p, const Style& s) {   // a plastic cup; pouring cups and the cup-shaped mould
    Sdf cup = Poly({{-0.32f, -0.4f}, {0.32f, -0.4f}, {0.24f, 0.42f}, {-0.24f, 0.42f}});
    // The cup is see-through, so whatever is already in the picture it is pasted over shows
    // through it.
    p.Part(cup, WithAlpha(Lighten(s.fill, 0.7f), 0.55f));
    p.Flat(Capsule({-0.2f, -0.3f}, {-0.15f, 0.3f}, 0.02f), WithAlpha(kWhite, 0.6f));
}
void DrawBag(Picture& p, const Style& s) {
    p.Part(Poly({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.36f, 0.4f}, {-0.36f, 0.4f}}), s.fill);
    p.Part(Box({0, -0.34f}, {0.3f, 0.05f}, 0.02f), Darken(s.fill, 0.2f), {.highlight = false});
    p.Part(Star({0, 0.08f}, 0.14f, 0.06f, 5), s.accent);
}
void DrawShelf(Picture& p, const Style& s) {   // a wooden plank seen from the front
    float hw = p.halfW() - 0.03f, hh = p.halfH();
    // The lit top and the darker front meet at 0.15 hh; changing one height opens a gap or an
    // overlap unless the other follows.
    p.Part(Box({0, -hh * 0.2f}, {hw, hh * 0.35f}, 0.04f), Lighten(s.fill, 0.15f));
    p.Part(Box({0, hh * 0.45f}, {hw, hh * 0.3f}, 0.04f), Darken(s.fill, 0.15f));
    for (int i = -3; i <= 3; ++i) p.Flat(Capsule({i * hw * 0.28f, -hh * 0.35f}, {i * hw * 0.28f + 0.2f, -hh * 0.3f}, 0.008f), WithAlpha(Darken(s.fill, 0.4f), 0.5f));
}

// ---- the cupcake's face and the balloon ----
void DrawCuteFace(Picture& p, const Style&) {   // eyes, a smile and rosy cheeks, drawn on a cake
    for (int side : {-1, 1}) {
        // Drawn with Flat and no base shape, so that the face can be laid over a cake without an
        // outline of its own. The Style is ignored.
        p.Flat(Ellipse({side * 0.17f, -0.06f}, 0.07f, 0.09f), kDark);
        p.Flat(Circle({side * 0.17f + 0.025f, -0.09f}, 0.025f), kWhite);
        p.Flat(Ellipse({side * 0.3f, 0.1f}, 0.07f, 0.045f), WithAlpha(kPink, 0.85f));
    }
    p.Flat(Subtract(Circle({0, 0.05f}, 0.13f), Circle({0, -0.01f}, 0.13f)), Darken(kPink, 0.45f));
}
void DrawBalloon(Picture& p, const Style& s) {   // a round balloon with its knot and string
    p.Flat(Capsule({0.0f, 0.3f}, {0.04f, 0.47f}, 0.008f), kDark);
    // The knot's tip at y = 0.24 lies under the balloon, whose bottom is at 0.26, so the balloon
    // must be drawn after it.
    p.Part(Poly({{-0.05f, 0.3f}, {0.05f, 0.3f}, {0, 0.24f}}), Darken(s.fill, 0.15f), {.highlight = false});
    p.Part(Ellipse({0, -0.08f}, 0.3f, 0.34f), s.fill);
}

// Chocolate ice pop (Level 2): bark pieces, the vanilla bottle, the cooker knob, a
// bowl of cocoa and the freezer's snowflake.
void DrawBark(Picture& p, const Style& s) {   // a broken piece of chocolate bark; variant picks the break
    // The break moves three of the six corners by 0, 0.05 or 0.1. Variant 2 gives 0.1: the left
    // top corner drops to -0.2, the right one rises to -0.38 and the lower tip falls to 0.48.
    const float j = 0.05f * static_cast<float>(s.variant % 3);
    Sdf piece = Poly({{-0.4f, -0.3f + j}, {0.05f, -0.4f}, {0.42f, -0.28f - j}, {0.36f, 0.3f}, {-0.1f, 0.38f + j}, {-0.42f, 0.22f}});
    p.Part(piece, s.fill);
    p.FlatClipped(Capsule({-0.5f, -0.05f}, {0.5f, 0.02f}, 0.015f), piece, Darken(s.fill, 0.35f));
    p.FlatClipped(Capsule({0.02f, -0.5f}, {-0.04f, 0.5f}, 0.015f), piece, Darken(s.fill, 0.35f));
    // The variant also enters the x hash, so pieces with different variants have their bits in
    // different places.
    for (int i = 0; i < 4; ++i) p.FlatClipped(Circle({-0.25f + Hash(i, s.variant) * 0.5f, -0.2f + Hash(i, 5) * 0.4f}, 0.04f), piece, s.accent);
}
void DrawBottle(Picture& p, const Style& s) {   // a small glass bottle with a label and a cork
    p.Part(Box({0, 0.12f}, {0.2f, 0.3f}, 0.1f), WithAlpha(Lighten(s.fill, 0.25f), 1));
    p.Part(Box({0, -0.26f}, {0.08f, 0.1f}, 0.03f), WithAlpha(Lighten(s.fill, 0.25f), 1));
    p.Part(Box({0, -0.4f}, {0.09f, 0.05f}, 0.03f), kWood, {.highlight = false});
    p.Part(Box({0, 0.15f}, {0.2f, 0.12f}, 0.02f), s.accent, {.highlight = false});
    p.Part(Rotate(Ellipse({0, 0.15f}, 0.04f, 0.09f), {0, 0.15f}, 30), kLeaf, {.outline = false});
}
void DrawKnob(Picture& p, const Style& s) {   // a round cooker knob with its pointer
    p.Part(Circle({0, 0}, 0.42f), s.fill);
    // The pointer aims straight up, so the angle passed to PutShape is also the direction it
    // shows.
    p.Part(Box({0, -0.2f}, {0.06f, 0.2f}, 0.04f), kWhite, {.highlight = false});
}
void DrawBowlHeap(Picture& p, const Style& s) {   // a bowl holding a heap of powder (accent)
    p.Part(Ellipse({0, -0.06f}, 0.34f, 0.2f), s.accent);
    // The bowl and rim repeat DrawBowl's measurements. The heap goes first so that the front hides
    // its lower half, and the last ellipse fills the opening with powder where DrawBowl shows a
    // dark inside.
    p.Part(Intersect(Ellipse({0, -0.05f}, 0.44f, 0.38f), [](V2 q) { return -q.y - 0.02f; }), s.fill);
    p.Part(Ellipse({0, -0.04f}, 0.44f, 0.08f), Lighten(s.fill, 0.35f), {.highlight = false});
    p.Flat(Ellipse({0, -0.05f}, 0.36f, 0.05f), s.accent);
}
void DrawSnowflake(Picture& p, const Style& s) {   // six arms with side branches
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.f;
        p.Part(Capsule({0, 0}, Polar({0, 0}, 0.44f, a), 0.035f), s.fill, {.highlight = false});
        for (float r : {0.2f, 0.32f}) {
            V2 c = Polar({0, 0}, r, a);
            // Side branches leave the arm at 45 degrees to either side, measured from the arm's
            // own angle `a`, so all six arms look alike.
            p.Part(Capsule(c, Polar(c, 0.1f, a + 45), 0.025f), s.fill, {.highlight = false});
            p.Part(Capsule(c, Polar(c, 0.1f, a - 45), 0.025f), s.fill, {.highlight = false});
        }
    }
    // Drawn last to cover the tangle of outlines where the arms meet.
    p.Part(Circle({0, 0}, 0.08f), kWhite);
}

// The built-in shapes by the name used in a Style. The map is created at the first call and never
// changes afterwards. A new built-in needs its function above and an entry here; without the entry
// DrawShape cannot reach it.
const std::map<std::string, std::function<void(Picture&, const Style&)>>& Table() {
    static const std::map<std::string, std::function<void(Picture&, const Style&)>> t = {
        {"circle", DrawCircle},       {"roundrect", DrawRoundRect},   {"button", DrawButton},     {"panel", DrawPanel},
        {"star", DrawStar},           {"heart", DrawHeart},           {"drop", DrawDrop},         {"sparkle", DrawSparkle},
        {"delete", DrawDelete},       {"check", DrawCheck},           {"arrow", DrawArrow},       {"hand", DrawHand},
        {"bubble", DrawBubble},       {"book", DrawBook},             {"tile", DrawTile},         {"face", DrawFace},
        {"scene", DrawScene},         {"strawberry", DrawStrawberry}, {"slice", DrawSlice},       {"pineapple", DrawPineapple},
        {"banana", DrawBanana},       {"watermelon", DrawWatermelon}, {"berries", DrawBerries},   {"cherry", DrawCherry},
        {"raspberry", DrawRaspberry}, {"apple", DrawApple},           {"cube", DrawCube},         {"coconut", DrawCoconut},
        {"pop", DrawPop},             {"bitepop", DrawBitePop},             {"coat", DrawCoat},             {"layer", DrawLayer},       {"juice", DrawJuice},
        {"stream", DrawStream},       {"dispenser", DrawDispenser},   {"stick", DrawStick},       {"candy", DrawCandy},
        {"sprinkle", DrawSprinkle},   {"shaker", DrawSprinklePile},   {"bow", DrawBow},           {"ears", DrawEars},
        {"eyes", DrawEyes},           {"hair", DrawHair},             {"horn", DrawHorn},         {"wrapper", DrawWrapper},
        {"cupcake", DrawCupcake},     {"frosting", DrawFrosting},     {"glitter", DrawGlitter},   {"glittericon", DrawGlitterIcon},   {"sticker", DrawSticker},
        {"topper", DrawTopper},       {"cloth", DrawCloth},           {"plate", DrawPlate},       {"teacup", DrawTeacup},
        {"cakeslice", DrawCakeSlice}, {"vase", DrawVase},             {"swatch", DrawSwatch},     {"pattern", DrawPattern},
        {"house", DrawHouse},         {"note", DrawNote},             {"lock", DrawLock},         {"camera", DrawCamera},
        {"backdrop", DrawBackdrop},   {"knife", DrawKnife},           {"spoon", DrawSpoon},       {"bowl", DrawBowl},
        {"blender", DrawBlender},     {"freezer", DrawFreezer},       {"mouldtray", DrawMouldTray}, {"carton", DrawCarton},
        {"pot", DrawPot},             {"cooker", DrawCooker},         {"lid", DrawLid},           {"cup", DrawCup},
        {"bag", DrawBag},             {"shelf", DrawShelf},
        // The cupcake's face and the balloon.
        {"cuteface", DrawCuteFace},   {"balloon", DrawBalloon},
        {"bark", DrawBark},           {"bottle", DrawBottle},         {"knob", DrawKnob},         {"bowlheap", DrawBowlHeap},
        {"snowflake", DrawSnowflake},
    };
    return t;
}

// The map lives inside the function so that it is created at first use. Registrars are often
// global objects in other source files, whose start-up order against this one is not fixed; a
// plain global map here might not exist yet when they run.
std::map<std::string, DrawFn>& Registered() {
    static std::map<std::string, DrawFn> r;
    return r;
}

}  // namespace

// Registering a name again replaces the earlier function. A built-in name is accepted, but
// DrawShape looks in the built-in table first, so the built-in is still what gets drawn. `name`
// must not be null because it becomes a std::string.
ShapeRegistrar::ShapeRegistrar(const char* name, DrawFn fn) { Registered()[name] = fn; }

// Returns false, with the picture untouched and no label, when neither map knows the name. The
// label is added after the shape so that it lies on top.
bool DrawShape(Picture& pic, const Style& st) {
    auto it = Table().find(st.shape);
    if (it != Table().end()) {
        it->second(pic, st);
    } else if (auto r = Registered().find(st.shape); r != Registered().end()) {
        r->second(pic, st);
    } else {
        return false;
    }
    if (!st.label.empty()) {
        bool centred = st.shape == "button" || st.shape == "panel" || st.shape == "tile" || st.shape == "bubble" || st.shape == "roundrect";
        // Shapes with a broad face carry the text in the middle; a square one gets min(0.34, 0.35)
        // = 0.34. Others get a caption 0.16 tall centred 0.12 above the bottom, so it ends about
        // 0.04 from the border.
        float h = centred ? std::min(0.34f, pic.halfH() * 0.7f) : 0.16f;
        pic.Label(st.label, {0, centred ? 0.f : pic.halfH() - 0.12f}, h);
    }
    return true;
}

void PutShape(Picture& pic, const Style& st, V2 at, float w, float h, float angleDeg) {
    const float ppu = pic.pixelsPerUnit();
    // The part is drawn at the target's resolution: at 512 pixels per unit, w = 0.25 gives 128
    // pixels. Sizes are rounded and held to at least 1 pixel, so tiny, zero or negative sizes
    // still make a valid picture. The part has its own units, with its shorter side equal to 1, so
    // outlines shrink or grow with it. The result of DrawShape is not passed on; call it directly
    // to learn whether a name exists.
    Picture part(std::max(1, int(w * ppu + 0.5f)), std::max(1, int(h * ppu + 0.5f)));
    DrawShape(part, st);
    pic.Paste(part, at, angleDeg);
}

void PutShape(Picture& pic, const char* shape, V2 at, float w, float h, Col fill, Col accent, int variant,
              float angleDeg, int mould) {
    // Fields not set here keep the defaults of Style, so use the other overload for a label.
    // `shape` must not be null.
    Style st;
    st.shape = shape;
    st.fill = fill;
    st.accent = accent;
    st.variant = variant;
    st.mould = mould;
    PutShape(pic, st, at, w, h, angleDeg);
}

std::vector<std::string> ShapeNames() {
    std::vector<std::string> n;
    // Each map is in alphabetical order, but the two lists simply follow one another, so the whole
    // is not sorted. A name present in both maps appears twice.
    for (auto& [k, v] : Table()) n.push_back(k);
    for (auto& [k, v] : Registered()) n.push_back(k);
    return n;
}

}  // namespace assetgen
