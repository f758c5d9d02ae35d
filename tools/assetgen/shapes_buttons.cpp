// Button pictures that say what the button does without a word: play (a triangle), privacy (a shield),
// reset (a circular arrow), rate us (a star with a heart), more games (a grid of
// tiles), the map (a folded map), sound (a speaker), save (an arrow into a tray), the
// share routes (an envelope, a speech bubble, a picture, a link), and the map's
// coconut palm.
#include <cmath>

#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

constexpr float kButtonPi = 3.14159265358979f;
const Col kButtonWhite{1, 1, 1, 1};

V2 ButtonPolar(V2 c, float r, float deg) {
    float a = deg * kButtonPi / 180.f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// y grows downwards: the top of the picture is negative y.
void DrawShield(Picture& p, const Style& s) {
    // Flat top, straight sides, curving to a point at the bottom.
    auto outline = [](float grow) {
        Sdf lens = Intersect(Circle({-0.25f, -0.1f}, 0.57f + grow), Circle({0.25f, -0.1f}, 0.57f + grow));
        return Intersect(lens, Box({0, 0.04f}, {0.4f, 0.36f + grow}));
    };
    p.Part(outline(0), s.fill);
    p.Part(outline(-0.07f), Lighten(s.fill, 0.25f), {.outline = false, .highlight = false});
    // A small padlock on the shield: the page keeps things safe.
    p.Part(Subtract(Circle({0, -0.08f}, 0.1f), Circle({0, -0.08f}, 0.055f)), kButtonWhite, {.highlight = false});
    p.Part(Box({0, 0.05f}, {0.14f, 0.1f}, 0.03f), kButtonWhite, {.highlight = false});
    p.Flat(Circle({0, 0.04f}, 0.03f), Darken(s.fill, 0.3f));
}

void DrawPlay(Picture& p, const Style& s) {
    // A big round button with the play triangle.
    p.Part(Move(Circle({0, 0}, 0.44f), {0, 0.03f}), Darken(s.fill, 0.35f), {.outline = false, .shade = false, .highlight = false});
    p.Part(Circle({0, 0}, 0.44f), s.fill);
    p.Part(Poly({{-0.12f, -0.22f}, {0.24f, 0.0f}, {-0.12f, 0.22f}}), kButtonWhite, {.highlight = false});
}

void DrawReset(Picture& p, const Style& s) {
    // Three quarters of a ring with an arrow head: "start again".
    Sdf ring = Subtract(Circle({0, 0.02f}, 0.36f), Circle({0, 0.02f}, 0.22f));
    Sdf gap = Poly({{0, 0.02f}, {0.5f, -0.5f}, {0.5f, 0.0f}});
    p.Part(Subtract(ring, gap), s.fill);
    V2 tip = ButtonPolar({0, 0.02f}, 0.29f, -45);
    p.Part(Poly({{tip.x - 0.17f, tip.y - 0.1f}, {tip.x + 0.12f, tip.y - 0.14f}, {tip.x + 0.03f, tip.y + 0.16f}}), s.fill);
}

void DrawRateStar(Picture& p, const Style& s) {
    p.Part(Star({0, 0.02f}, 0.46f, 0.21f, 5), s.fill);
    p.Part(Heart({0, 0.04f}, 0.17f), s.accent, {.highlight = false});
}

void DrawGrid(Picture& p, const Style& s) {
    const Col tiles[4] = {s.fill, s.accent, Lighten(s.accent, 0.2f), Lighten(s.fill, 0.25f)};
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 0.19f : -0.19f), y = (i / 2 ? 0.19f : -0.19f);
        p.Part(Box({x, y}, {0.16f, 0.16f}, 0.05f), tiles[i]);
    }
}

void DrawFoldMap(Picture& p, const Style& s) {
    // Three panels folded like a paper map, a dotted road and a red pin.
    const float xs[3] = {-0.26f, 0.0f, 0.26f};
    for (int i = 0; i < 3; ++i) {
        float skew = i == 1 ? 0.05f : -0.05f;
        Col c = i == 1 ? Darken(s.fill, 0.1f) : s.fill;
        p.Part(Poly({{xs[i] - 0.13f, -0.3f + skew}, {xs[i] + 0.13f, -0.3f - skew}, {xs[i] + 0.13f, 0.3f - skew}, {xs[i] - 0.13f, 0.3f + skew}}),
               c, {.highlight = false});
    }
    for (int i = 0; i < 6; ++i) {
        float t = i / 5.f;
        p.Flat(Circle({-0.3f + 0.6f * t, 0.15f - 0.25f * std::sin(t * kButtonPi)}, 0.025f), s.accent);
    }
    p.Part(Union(Circle({0.22f, -0.16f}, 0.08f), Poly({{0.15f, -0.13f}, {0.29f, -0.13f}, {0.22f, 0.02f}})), {0.9f, 0.25f, 0.3f, 1});
    p.Flat(Circle({0.22f, -0.16f}, 0.03f), kButtonWhite);
}

void DrawSpeaker(Picture& p, const Style& s) {
    p.Part(Union(Box({-0.24f, 0}, {0.09f, 0.11f}, 0.02f), Poly({{-0.2f, -0.11f}, {0.04f, -0.3f}, {0.04f, 0.3f}, {-0.2f, 0.11f}})), s.fill);
    if (s.variant == 2) {   // muted: a red cross beside it
        p.Part(Union(Capsule({0.14f, -0.12f}, {0.36f, 0.12f}, 0.045f), Capsule({0.14f, 0.12f}, {0.36f, -0.12f}, 0.045f)),
               {0.9f, 0.2f, 0.25f, 1}, {.highlight = false});
        return;
    }
    for (int i = 0; i < 2; ++i) {   // sound waves
        float r = 0.17f + 0.12f * i;
        p.Part(Intersect(Subtract(Circle({0.02f, 0}, r + 0.035f), Circle({0.02f, 0}, r - 0.035f)),
                         Poly({{0.02f, 0}, {0.7f, -0.6f}, {0.7f, 0.6f}})),
               s.fill, {.highlight = false});
    }
}

void DrawSave(Picture& p, const Style& s) {
    // A tray with an arrow coming down into it: keep the picture.
    p.Part(Union({Box({0, 0.3f}, {0.36f, 0.06f}, 0.03f), Box({-0.33f, 0.2f}, {0.04f, 0.14f}, 0.02f), Box({0.33f, 0.2f}, {0.04f, 0.14f}, 0.02f)}),
           s.accent);
    p.Part(Union(Box({0, -0.2f}, {0.08f, 0.17f}, 0.02f), Poly({{-0.22f, -0.04f}, {0.22f, -0.04f}, {0, 0.2f}})), s.fill);
}

void DrawEnvelope(Picture& p, const Style& s) {
    p.Part(Box({0, 0.02f}, {0.38f, 0.26f}, 0.04f), s.fill);
    p.Flat(Subtract(Poly({{-0.36f, -0.22f}, {0.36f, -0.22f}, {0, 0.08f}}), Poly({{-0.3f, -0.24f}, {0.3f, -0.24f}, {0, 0.02f}})),
           Darken(s.fill, 0.35f));
}

void DrawChat(Picture& p, const Style& s) {
    p.Part(Union(Ellipse({0, -0.04f}, 0.4f, 0.3f), Poly({{-0.2f, 0.15f}, {0.0f, 0.2f}, {-0.3f, 0.4f}})), s.fill);
    for (int i = -1; i <= 1; ++i) p.Flat(Circle({i * 0.16f, -0.04f}, 0.05f), kButtonWhite);
}

void DrawPhoto(Picture& p, const Style& s) {
    Sdf frame = Box({0, 0}, {0.4f, 0.3f}, 0.04f);
    p.Part(frame, kButtonWhite);
    Sdf inside = Box({0, 0}, {0.33f, 0.23f}, 0.02f);
    p.FlatClipped(inside, inside, Lighten(s.accent, 0.3f));
    p.FlatClipped(Poly({{-0.35f, 0.24f}, {-0.1f, -0.08f}, {0.1f, 0.24f}}), inside, s.fill);
    p.FlatClipped(Poly({{-0.02f, 0.24f}, {0.16f, 0.0f}, {0.36f, 0.24f}}), inside, Darken(s.fill, 0.2f));
    p.FlatClipped(Circle({0.2f, -0.1f}, 0.06f), inside, {1, 0.85f, 0.3f, 1});
}

void DrawLink(Picture& p, const Style& s) {
    // Two chain links crossing.
    for (int i = 0; i < 2; ++i) {
        V2 c = i ? V2{0.13f, -0.13f} : V2{-0.13f, 0.13f};
        Sdf outer = Rotate(Box(c, {0.22f, 0.11f}, 0.11f), c, -45);
        Sdf inner = Rotate(Box(c, {0.14f, 0.04f}, 0.04f), c, -45);
        p.Part(Subtract(outer, inner), s.fill);
    }
}

void DrawPalm(Picture& p, const Style& s) {
    // A curved trunk, a crown of leaves and brown coconuts under it.
    for (int i = 0; i < 7; ++i) {
        float t = i / 6.f;
        V2 a{0.05f + 0.08f * std::sin(t * 2.5f), 0.44f - 0.52f * t};
        p.Part(Ellipse(a, 0.075f - 0.015f * t, 0.06f), {0.62f, 0.45f, 0.28f, 1}, {.highlight = false});
    }
    V2 top{0.1f, -0.1f};
    for (int i = 0; i < 6; ++i) {
        float deg = -180.f + 36.f * i;
        V2 m = ButtonPolar(top, 0.17f, deg);
        p.Part(Rotate(Ellipse(m, 0.17f, 0.06f), m, deg), {0.3f, 0.7f, 0.3f, 1}, {.highlight = false});
    }
    for (int i = 0; i < 3; ++i) {
        V2 c{top.x - 0.08f + 0.08f * i, top.y + 0.08f + (i == 1 ? 0.03f : 0.f)};
        p.Part(Circle(c, 0.065f), s.fill);
        p.Flat(Circle({c.x - 0.02f, c.y - 0.02f}, 0.012f), Darken(s.fill, 0.5f));
    }
}

const ShapeRegistrar kPlay("play", DrawPlay);
const ShapeRegistrar kShield("shield", DrawShield);
const ShapeRegistrar kReset("reset", DrawReset);
const ShapeRegistrar kRate("ratestar", DrawRateStar);
const ShapeRegistrar kGrid("grid", DrawGrid);
const ShapeRegistrar kMap("foldmap", DrawFoldMap);
const ShapeRegistrar kSpeaker("speaker", DrawSpeaker);
const ShapeRegistrar kSave("save", DrawSave);
const ShapeRegistrar kEnvelope("envelope", DrawEnvelope);
const ShapeRegistrar kChat("chat", DrawChat);
const ShapeRegistrar kPhoto("photo", DrawPhoto);
const ShapeRegistrar kLink("link", DrawLink);
const ShapeRegistrar kPalm("palm", DrawPalm);

}  // namespace
}  // namespace assetgen
