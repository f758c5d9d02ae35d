/*
 * Derives a camera size from the design and screen aspect ratios at start; a zero dimension gives
 * 0, which leaves the camera as it is.
 */
#include "src/core/native2d_camera2d_setting.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

float Native2dCamera2DSetting::SizeFor(float screenWidth, float screenHeight) const {
    if (designHeight == 0 || screenHeight == 0 || screenWidth == 0) return 0.f;
    const float design = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    const float screen = screenWidth / screenHeight;
    // For 768 x 1136 on a 640 x 1280 screen: 0.676 / 0.5 * 1136 * 0.005 = 7.68.
    return design / screen * static_cast<float>(designHeight) * 0.005f;
}

void Native2dCamera2DSetting::Start() {
    if (fixType != FixType::FixWidth) return;
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    engine::Vec2 screen = engine::Input::screenSize();
    float size = SizeFor(screen.x, screen.y);
    if (size > 0) cam->orthographicSize = size;
}
