/*
 * Computes screen points in world units from the main camera. Each getter takes a fresh View
 * through Current, so a moved camera or resized screen shows in the next call. The edge helpers
 * then combine the camera position with W and H, which are offset by that position.
 */
#include "src/core/native2d_screen_util.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace {

struct View {
    float px = 0, py = 0, W = 0, H = 0;
};

View Current() {
    View v;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return v;
    engine::Vec3 p = cam->transform().position();
    v.px = p.x;
    v.py = p.y;
    // The world points under screen points half a screen beyond the left and bottom
    // edges, at depth 0.
    const float dz = -p.z;
    // For an unrotated orthographic camera at x = 2 showing 10 units, the point lies at 2 - 5 - 5
    // = -8, so W is 8: the visible width minus the camera's x.
    v.W = -cam->ScreenToWorldPoint({-static_cast<float>(cam->pixelWidth()) / 2.f, 0.f, dz}).x;
    v.H = -cam->ScreenToWorldPoint({0.f, -static_cast<float>(cam->pixelHeight()) / 2.f, dz}).y;
    return v;
}

// These formulas undo the offset held in W and H. With px = 2 and W = 8, Left is (2 - 8) / 2 = -3
// and Right is (8 + 6) / 2 = 7, five units either side of the camera.
float Left(const View& v) { return (v.px - v.W) / 2.f; }
float Right(const View& v) { return (v.W + 3.f * v.px) / 2.f; }
float Top(const View& v) { return (v.H + 3.f * v.py) / 2.f; }
float Bottom(const View& v) { return (v.py - v.H) / 2.f; }

}  // namespace

float Native2dScreenUtil::GetScreenWidth() { return Current().W; }
float Native2dScreenUtil::GetScreenHeight() { return Current().H; }
engine::Vec2 Native2dScreenUtil::GetScreenCenter() {
    View v = Current();
    return {v.px, v.py};
}
engine::Vec2 Native2dScreenUtil::GetScreenTopCenter() {
    View v = Current();
    return {v.px, Top(v)};
}
engine::Vec2 Native2dScreenUtil::GetScreenBottomCenter() {
    View v = Current();
    return {v.px, Bottom(v)};
}
engine::Vec2 Native2dScreenUtil::GetScreenMiddleLeft() {
    View v = Current();
    return {Left(v), v.py};
}
engine::Vec2 Native2dScreenUtil::GetScreenMiddleRight() {
    View v = Current();
    return {Right(v), v.py};
}
engine::Vec2 Native2dScreenUtil::GetScreenTopLeft() {
    View v = Current();
    return {Left(v), Top(v)};
}
engine::Vec2 Native2dScreenUtil::GetScreenTopRight() {
    View v = Current();
    return {Right(v), Top(v)};
}
engine::Vec2 Native2dScreenUtil::GetScreenBottomLeft() {
    View v = Current();
    return {Left(v), Bottom(v)};
}
engine::Vec2 Native2dScreenUtil::GetScreenBottomRight() {
    View v = Current();
    return {Right(v), Bottom(v)};
}
