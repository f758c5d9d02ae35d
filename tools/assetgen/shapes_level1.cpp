// Pictures of Level 1's kitchen: the blender (glass jug, lid, motor base with its
// button), the cutting board, the peeled banana and its peel button, the pouring
// cup, the freezer's open door and frost, and a snowflake.
#include <cmath>

#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

const Col kGlass{0.86f, 0.95f, 1.f, 0.42f};
const Col kSteelBlue{0.62f, 0.68f, 0.76f, 1};
const Col kWhiteCol{1, 1, 1, 1};

// y grows downwards: the top of the picture is negative y.
void DrawBlenderJar(Picture& p, const Style&) {
    const float hh = p.halfH(), hw = p.halfW();
    Sdf jug = Poly({{-hw * 0.7f, -hh * 0.92f}, {hw * 0.7f, -hh * 0.92f}, {hw * 0.5f, hh * 0.9f}, {-hw * 0.5f, hh * 0.9f}});
    // The handle on the right.
    p.Part(Subtract(Box({hw * 0.74f, -hh * 0.15f}, {hw * 0.2f, hh * 0.45f}, 0.08f), Box({hw * 0.74f, -hh * 0.15f}, {hw * 0.09f, hh * 0.33f}, 0.04f)),
           WithAlpha(kSteelBlue, 0.9f));
    p.Part(jug, kGlass, {.shade = false});
    // Measuring marks and a shine.
    for (int i = 0; i < 4; ++i) p.Flat(Box({-hw * 0.45f, -hh * 0.5f + i * hh * 0.35f}, {hw * 0.12f, 0.008f}), WithAlpha(kSteelBlue, 0.8f));
    p.Flat(Capsule({hw * 0.25f, -hh * 0.75f}, {hw * 0.18f, hh * 0.6f}, 0.02f), WithAlpha(kWhiteCol, 0.7f));
    // The blades at the bottom.
    p.Part(Union(Box({0, hh * 0.8f}, {hw * 0.42f, 0.025f}, 0.02f, -12.f), Box({0, hh * 0.8f}, {hw * 0.42f, 0.025f}, 0.02f, 12.f)), kSteelBlue,
           {.highlight = false});
    p.Part(Circle({0, hh * 0.8f}, 0.05f), Darken(kSteelBlue, 0.2f), {.highlight = false});
}

void DrawBlenderLid(Picture& p, const Style& s) {
    const float hh = p.halfH(), hw = p.halfW();
    p.Part(Box({0, hh * 0.3f}, {hw - 0.03f, hh * 0.5f}, hh * 0.4f), s.fill);
    p.Part(Box({0, -hh * 0.45f}, {hw * 0.22f, hh * 0.4f}, hh * 0.3f), Darken(s.fill, 0.15f));
}

void DrawBlenderBase(Picture& p, const Style& s) {
    const float hh = p.halfH(), hw = p.halfW();
    p.Part(Poly({{-hw * 0.8f, -hh * 0.85f}, {hw * 0.8f, -hh * 0.85f}, {hw * 0.95f, hh * 0.85f}, {-hw * 0.95f, hh * 0.85f}}), s.fill);
    // A big round button with the power sign: press me.
    const V2 c{0, 0.02f};
    const float r = hh * 0.62f;
    p.Part(Circle(c, r), s.accent);
    p.Part(Subtract(Subtract(Circle(c, r * 0.62f), Circle(c, r * 0.42f)), Box({c.x, c.y - r * 0.5f}, {r * 0.16f, r * 0.3f})), kWhiteCol,
           {.outline = false, .highlight = false});
    p.Part(Box({c.x, c.y - r * 0.4f}, {r * 0.08f, r * 0.3f}, r * 0.05f), kWhiteCol, {.outline = false, .highlight = false});
}

void DrawCuttingBoard(Picture& p, const Style& s) {
    const float hh = p.halfH(), hw = p.halfW();
    Sdf board = Union(Box({-hw * 0.1f, 0}, {hw * 0.85f, hh * 0.8f}, 0.1f), Box({hw * 0.8f, 0}, {hw * 0.18f, hh * 0.32f}, 0.06f));
    p.Part(Subtract(board, Circle({hw * 0.86f, 0}, hh * 0.14f)), s.fill);
    for (int i = 0; i < 3; ++i)
        p.Flat(Capsule({-hw * 0.8f, -hh * 0.4f + i * hh * 0.4f}, {hw * 0.5f, -hh * 0.35f + i * hh * 0.4f}, 0.006f),
               WithAlpha(Darken(s.fill, 0.35f), 0.5f));
}

// A peeled banana: the pale fruit, with a strip of peel still hanging at one end.
void DrawBananaFlesh(Picture& p, const Style& s) {
    Sdf moon = Subtract(Circle({0, -0.12f}, 0.44f), Circle({0.0f, -0.32f}, 0.4f));
    p.Part(moon, s.fill);
    p.Flat(Circle({-0.41f, -0.01f}, 0.03f), Darken(s.fill, 0.45f));
}

// The peel button: a banana whose peel is opening from the top, with an arrow to pull.
void DrawPeelButton(Picture& p, const Style& s) {
    p.Part(Circle({0, 0}, 0.46f), Lighten(s.accent, 0.3f));
    p.Part(Box({0, 0.12f}, {0.1f, 0.22f}, 0.08f), {1.f, 0.96f, 0.8f, 1});           // the fruit
    p.Part(Box({0, 0.2f}, {0.12f, 0.16f}, 0.05f), s.fill);                          // the peel below
    p.Part(Box({-0.13f, -0.06f}, {0.05f, 0.16f}, 0.04f, 25.f), s.fill);              // flaps opening
    p.Part(Box({0.13f, -0.06f}, {0.05f, 0.16f}, 0.04f, -25.f), s.fill);
    p.Part(Poly({{-0.06f, -0.3f}, {0.06f, -0.3f}, {0.0f, -0.42f}}), kWhiteCol, {.highlight = false});
}

// A clear pouring cup with a spout.
void DrawPourCup(Picture& p, const Style& s) {
    Sdf cup = Union(Poly({{-0.3f, -0.4f}, {0.3f, -0.4f}, {0.24f, 0.42f}, {-0.24f, 0.42f}}), Poly({{-0.3f, -0.4f}, {-0.42f, -0.46f}, {-0.3f, -0.3f}}));
    p.Part(cup, WithAlpha(Lighten(s.fill, 0.6f), 0.5f), {.shade = false});
    p.Flat(Capsule({0.16f, -0.3f}, {0.12f, 0.3f}, 0.02f), WithAlpha(kWhiteCol, 0.7f));
}

void DrawFreezerDoor(Picture& p, const Style& s) {   // the door swung open, seen edge-on
    const float hh = p.halfH(), hw = p.halfW();
    p.Part(Poly({{-hw * 0.9f, -hh * 0.98f}, {hw * 0.9f, -hh * 0.9f}, {hw * 0.9f, hh * 0.9f}, {-hw * 0.9f, hh * 0.98f}}), s.fill);
    p.Part(Box({hw * 0.35f, 0}, {hw * 0.14f, hh * 0.22f}, 0.03f), kSteelBlue, {.highlight = false});
}

void DrawFrost(Picture& p, const Style& s) {
    const float hh = p.halfH(), hw = p.halfW();
    p.Part(Box({0, 0}, {hw - 0.03f, hh - 0.03f}, 0.08f), WithAlpha(s.fill, 0.75f), {.outline = false, .shade = false});
    for (int i = 0; i < 9; ++i) {
        const V2 c{-hw * 0.7f + (i % 3) * hw * 0.7f, -hh * 0.65f + (i / 3) * hh * 0.65f};
        for (int a = 0; a < 3; ++a) p.Flat(Box(c, {0.09f, 0.012f}, 0.01f, a * 60.f), WithAlpha(kWhiteCol, 0.95f));
    }
}

void DrawSnowflake(Picture& p, const Style& s) {
    for (int a = 0; a < 3; ++a) p.Part(Box({0, 0}, {0.42f, 0.05f}, 0.04f, a * 60.f), s.fill, {.highlight = false});
    for (int a = 0; a < 6; ++a) {
        const float deg = a * 60.f;
        const float rad = deg * 3.14159265f / 180.f;
        const V2 tip{0.28f * std::cos(rad), 0.28f * std::sin(rad)};
        p.Flat(Box(tip, {0.1f, 0.03f}, 0.02f, deg + 60.f), s.fill);
        p.Flat(Box(tip, {0.1f, 0.03f}, 0.02f, deg - 60.f), s.fill);
    }
    p.Part(Circle({0, 0}, 0.09f), Lighten(s.fill, 0.4f));
}

// A row of froth bubbles.
void DrawFoam(Picture& p, const Style& s) {
    const float hw = p.halfW(), hh = p.halfH();
    for (int i = 0; i < 7; ++i)
        p.Part(Circle({-hw * 0.85f + i * hw * 0.28f, (i % 2 ? 0.2f : -0.15f) * hh}, hh * (i % 3 == 0 ? 0.7f : 0.55f)), s.fill,
               {.shade = false});
}

const ShapeRegistrar kFoamShape("foam", DrawFoam);
const ShapeRegistrar kJar("blenderjar", DrawBlenderJar);
const ShapeRegistrar kLid("blenderlid", DrawBlenderLid);
const ShapeRegistrar kBase("blenderbase", DrawBlenderBase);
const ShapeRegistrar kBoard("cuttingboard", DrawCuttingBoard);
const ShapeRegistrar kFlesh("bananaflesh", DrawBananaFlesh);
const ShapeRegistrar kPeel("peelbutton", DrawPeelButton);
const ShapeRegistrar kCup("pourcup", DrawPourCup);
const ShapeRegistrar kDoor("freezerdoor", DrawFreezerDoor);
const ShapeRegistrar kFrost("frost", DrawFrost);
const ShapeRegistrar kFlake("snowflake", DrawSnowflake);

}  // namespace
}  // namespace assetgen
