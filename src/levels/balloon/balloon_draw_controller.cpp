#include "src/levels/balloon/balloon_draw_controller.h"

#include "engine/core/core.h"
#include "engine/input/input.h"

void BalloonDrawController::Start() {
    rt = GetComponent<RenderTexturePainter>();
    check = GetComponent<PaintCompleteChecker>();
}

void BalloonDrawController::Update() {
    if (!engine::Input::GetMouseButton(0)) {
        if (drawing_) {
            if (rt) rt->EndDraw();
            if (check) check->EndDraw();
            drawing_ = false;
        }
        return;
    }
    // A press this frame starts a new stroke, even when the last release came in the
    // same frame (the pointer would otherwise seem held and jump).
    if (engine::Input::GetMouseButtonDown(0) && drawing_) {
        if (rt) rt->EndDraw();
        if (check) check->EndDraw();
    }
    const engine::Vec3 p = engine::Input::mousePosition();
    if (rt) rt->Drawing(p, nullptr, false);
    if (check) check->Drawing(p, nullptr, false);
    drawing_ = true;
}
