// "RenderTest": a scene that shows what the renderer draws — sprites (sorted, tinted,
// rotated, additive), world text and a line — for a quick look with
//   glacimo --headless --scene RenderTest --frames 5 --screenshot out.png
#include <cmath>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace {
using namespace engine;

// Draws a filled circle by giving every pixel the same colour and varying only the alpha, so the
// square's corners end up transparent.
std::shared_ptr<Texture2D> Disc(int size, Color32 c) {
    auto t = Texture2D::Create(size, size, "disc");
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Fades the rim over one pixel: with size 200, r is 100, so a pixel centre 99.4 away
            // gets alpha 0.6, and anything beyond 100 clamps to 0.
            float a = Mathf::Clamp01(r - d);
            t->SetPixel32(x, y, Color32(c.r, c.g, c.b, static_cast<uint8_t>(c.a * a)));
        }
    t->Apply();
    return t;
}

// Gives a checkerboard of 16-pixel cells: pixel (20, 5) sums 1 + 0, odd, so yellow; (20, 20) sums
// 1 + 1, even, so pink.
std::shared_ptr<Texture2D> Stripes(int w, int h) {
    auto t = Texture2D::Create(w, h, "stripes");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y, ((x / 16 + y / 16) % 2) ? Color32(255, 214, 102, 255) : Color32(255, 138, 171, 255));
    t->Apply();
    return t;
}

// Returns the renderer so the caller can still tint, rotate or change the material.
SpriteRenderer& Add(const std::string& name, const std::shared_ptr<Texture2D>& tex, Vec3 pos, int order) {
    auto& o = SceneObject::Create(name);
    o.transform().setPosition(pos);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Create(tex);
    r.setSortingOrder(order);
    return r;
}

void Build() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    cam.backgroundColor = Color(0.55f, 0.80f, 0.95f, 1);

    auto stripes = Stripes(400, 300);
    Add("Board", stripes, {0, 1.5f, 0}, 0).transform().setLocalEulerAngles({0, 0, 8});
    Add("Red", Disc(200, {230, 57, 70, 255}), {-1.2f, -1.2f, 0}, 1);
    auto& green = Add("Green", Disc(200, {42, 157, 143, 255}), {-0.4f, -1.6f, 0}, 2);
    // The tint lowers the opaque disc to 0.7 alpha, so the red one, sorted below, shows through
    // where they overlap.
    green.color = Color(1, 1, 1, 0.7f);
    auto& glow = Add("Glow", Disc(160, {255, 255, 255, 255}), {1.3f, -1.3f, 0}, 3);
    // Additive drawing brightens what is already there, hence the highest order of the discs; the
    // white texture leaves the hue to the tint.
    glow.setSharedMaterial(Material::Create("Sprites/Additive"));
    glow.color = Color(1, 0.8f, 0.2f, 0.8f);

    auto& textObj = SceneObject::Create("Title");
    textObj.transform().setPosition({0, 4.3f, 0});
    auto& text = textObj.AddComponent<TextRenderer>();
    text.text = "Glacimo <color=#e63946>render</color> <size=60>test</size>";
    text.settings.fontSize = 44;
    // Centred on the object: x runs from -3.6 to 3.6, y from -0.6 to 0.6.
    text.settings.rect = Rect(-3.6f, -0.6f, 7.2f, 1.2f);
    text.settings.color = Color(0.1f, 0.15f, 0.3f, 1);
    text.setSortingOrder(10);

    auto& lineObj = SceneObject::Create("Line");
    auto& line = lineObj.AddComponent<LineRenderer>();
    // Thirteen points zigzag from x -3.3 to 3.3, even ones at y -3.9 and odd ones at -3.1.
    for (int i = 0; i <= 12; ++i) line.positions.push_back({-3.3f + i * 0.55f, -3.6f + (i % 2 ? 0.5f : -0.3f), 0});
    line.startWidth = 0.08f;
    line.endWidth = 0.25f;
    line.startColor = Color(0.2f, 0.2f, 0.8f, 1);
    line.endColor = Color(0.9f, 0.2f, 0.6f, 1);
    line.setSortingOrder(5);
}

// Constructing this namespace-scope object registers the scene, so no call to Build is needed
// here.
const SceneRegistrar g_scene("RenderTest", &Build);
}  // namespace
