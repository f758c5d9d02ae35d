/*
 * Places an object at one of nine anchor points, taken from the camera view through
 * Native2dScreenUtil or computed from a canvas rectangle. Start uses the camera view, and a
 * routine does so again at the end of the frame. LateUpdate repeats the placing while `editorMode`
 * or `updateAlways` is set and prefers the canvas if there is one. Both placing methods save the
 * local z first and put it back last.
 */
#include "src/core/native2d_anchor.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "src/core/native2d_screen_util.h"

bool Native2dAnchor::editorMode = false;

namespace {

// The comma expression registers the handler during static initialization and yields true.
const bool kReset = (engine::Engine::OnReset([] { Native2dAnchor::editorMode = false; }), true);

engine::Vec2 AnchorPoint(Native2dAnchor::Position p) {
    using P = Native2dAnchor::Position;
    switch (p) {
        case P::CENTER: return Native2dScreenUtil::GetScreenCenter();
        case P::TOP: return Native2dScreenUtil::GetScreenTopCenter();
        case P::BOTTOM: return Native2dScreenUtil::GetScreenBottomCenter();
        case P::LEFT: return Native2dScreenUtil::GetScreenMiddleLeft();
        case P::RIGHT: return Native2dScreenUtil::GetScreenMiddleRight();
        case P::TOP_LEFT: return Native2dScreenUtil::GetScreenTopLeft();
        case P::TOP_RIGHT: return Native2dScreenUtil::GetScreenTopRight();
        case P::BOTTOM_LEFT: return Native2dScreenUtil::GetScreenBottomLeft();
        case P::BOTTOM_RIGHT: return Native2dScreenUtil::GetScreenBottomRight();
    }
    // Reached only for a value outside the nine enumerators.
    return {};
}

// (kx, ky): -0.5 / +0.5 of the canvas size toward the anchor's side, 0 on its axis.
engine::Vec2 CanvasFactors(Native2dAnchor::Position p) {
    using P = Native2dAnchor::Position;
    float kx = 0, ky = 0;
    if (p == P::LEFT || p == P::TOP_LEFT || p == P::BOTTOM_LEFT) kx = -0.5f;
    if (p == P::RIGHT || p == P::TOP_RIGHT || p == P::BOTTOM_RIGHT) kx = 0.5f;
    if (p == P::TOP || p == P::TOP_LEFT || p == P::TOP_RIGHT) ky = 0.5f;
    if (p == P::BOTTOM || p == P::BOTTOM_LEFT || p == P::BOTTOM_RIGHT) ky = -0.5f;
    return {kx, ky};
}

}  // namespace

void Native2dAnchor::SetPosition() {
    engine::Transform& t = transform();
    const float z = t.localPosition().z;
    engine::Vec2 p = AnchorPoint(position);
    // Writing world z 0 can change the local z under a parent, hence the copy taken before and
    // restored below.
    t.setPosition({p.x, p.y, 0.f});
    engine::Vec3 local = t.localPosition();
    t.setLocalPosition({local.x, local.y, z});
}

void Native2dAnchor::SetPositionByCanvas() {
    if (!canvas) return;
    engine::Transform& t = transform();
    const float z = t.localPosition().z;
    if (position != Position::CENTER) {
        engine::Vec2 k = CanvasFactors(position);
        engine::Rect r = canvas->rect();
        const float s = canvas->localScale().x;
        // TOP_RIGHT on an 800 x 600 canvas with scale 0.01 gives (0.5 * 800 * 0.01, 0.5 * 600 *
        // 0.01) = (4, 3); the x scale serves both axes.
        t.setPosition({k.x * r.width * s, k.y * r.height * s, 0.f});
    }
    engine::Vec3 local = t.localPosition() + canvas->position() * 0.01f;
    t.setLocalPosition({local.x, local.y, z});
}

void Native2dAnchor::Start() {
    SetPosition();
    StartCoroutine(PlaceAgainAtEndOfFrame());
}

engine::Routine Native2dAnchor::PlaceAgainAtEndOfFrame() {
    co_await engine::WaitEndOfFrame();
    // With `updateAlways` the placing is left to LateUpdate, whose canvas position this camera
    // placement would override.
    if (!updateAlways) SetPosition();
}

void Native2dAnchor::LateUpdate() {
    if (!editorMode && !updateAlways) return;
    if (canvas)
        SetPositionByCanvas();
    else
        SetPosition();
}
