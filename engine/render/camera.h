// Camera: an orthographic view of the world that draws into the screen or a render
// texture. It sits at its transform's position and looks toward +z; its view is
// 2 * orthographicSize units high and aspect times that wide.
//
// Screen coordinates are pixels with (0, 0) at the lower-left of the camera's target;
// viewport coordinates are 0..1 over the camera's viewport rectangle. For the
// conversions, z is the distance in front of the camera (world z - camera z).
// Cameras draw in ascending `depth` (ties: creation order).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // Design values: 768 x 1136 pixels at 100 pixels per unit.
    static constexpr float kDesignHeight = 1136.f;
    static constexpr float kDesignWidth = 768.f;
    static constexpr float kPixelsPerUnit = 100.f;

    float orthographicSize = kDesignHeight / 2.f / kPixelsPerUnit;
    bool orthographic = true;  // perspective cameras are drawn orthographically too
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    LayerMask cullingMask = LayerMask::Everything();
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.f};
    float depth = 0.f;
    Rect rect{0, 0, 1, 1};  // normalised viewport within the target
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    // Aspect: set explicitly, or the viewport's pixel width / height.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = 0.f; }
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    // Target size (render texture or screen).
    int targetWidth() const;
    int targetHeight() const;

    // The world rectangle the camera sees.
    Rect worldRect() const;
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // Draws this camera now into its target (or the screen), outside the frame loop.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    float aspect_ = 0.f;
};

}  // namespace engine
