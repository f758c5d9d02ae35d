/*
 * Keeps a list of enabled cameras and does the arithmetic between world, viewport and screen
 * pixels. Enabling a camera adds it to the list, and disabling or destroying it takes it out;
 * lookups prune dead entries first. The conversions build on each other: target size gives the
 * pixel rectangle, that gives the aspect, and the aspect with orthographicSize gives the view's
 * extent.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_texture.h"

namespace engine {

namespace {
// The raw pointer may be followed only while `life` says alive, which is why readers of the list
// call Prune() first.
struct Entry {
    Camera* cam;
    std::shared_ptr<LifeToken> life;
};
std::vector<Entry>& Cameras() {
    static std::vector<Entry> c;
    return c;
}
void Prune() {
    auto& c = Cameras();
    c.erase(std::remove_if(c.begin(), c.end(), [](const Entry& e) { return !e.life->alive; }), c.end());
}
}  // namespace

void Camera::OnEnable() {
    Prune();
    // Enabling twice must not list the camera twice, or allCameras() would return it twice.
    for (auto& e : Cameras())
        if (e.cam == this) return;
    Cameras().push_back({this, life()});
}

void Camera::OnDisable() {
    auto& c = Cameras();
    c.erase(std::remove_if(c.begin(), c.end(), [this](const Entry& e) { return e.cam == this; }), c.end());
}

Camera::~Camera() { OnDisable(); }

Camera* Camera::main() {
    Prune();
    // Searches in the order cameras were enabled; `depth` plays no part here.
    for (auto& e : Cameras())
        if (e.cam->isActiveAndEnabled() && e.cam->CompareTag("MainCamera")) return e.cam;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Prune();
    std::vector<Camera*> out;
    for (auto& e : Cameras())
        if (e.cam->isActiveAndEnabled()) out.push_back(e.cam);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

// A destroyed texture counts as none, so the size falls back to the screen's.
int Camera::targetWidth() const {
    return targetTexture && targetTexture->alive() ? targetTexture->width() : ScreenTarget::width();
}
int Camera::targetHeight() const {
    return targetTexture && targetTexture->alive() ? targetTexture->height() : ScreenTarget::height();
}

Rect Camera::pixelRect() const {
    float tw = static_cast<float>(targetWidth()), th = static_cast<float>(targetHeight());
    // The edges are clamped, not the width: x = 0.5 with width 1 on a 768-pixel target covers
    // pixels 384 to 768.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect::MinMax(x0 * tw, y0 * th, x1 * tw, y1 * th);
}
// At least one pixel, so aspect() never divides by zero even for an empty viewport.
int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, Mathf::RoundToInt(pixelRect().height)); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Rect Camera::worldRect() const {
    Vec3 p = transform().position();
    // With default settings on a 768 x 1136 target, hh is 5.68 and hw 3.84, so the rectangle is
    // 7.68 x 11.36 units.
    float hh = orthographicSize, hw = orthographicSize * aspect();
    return Rect(p.x - hw, p.y - hh, 2 * hw, 2 * hh);
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at one, so scaling the transform does not zoom the view.
    return Mat4::TRS(t.position(), t.rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    float hh = std::max(orthographicSize, 1e-6f), hw = hh * aspect();
    float n = nearClipPlane, f = std::max(farClipPlane, n + 1e-3f);
    Mat4 m;
    m.at(0, 0) = 1.f / hw;
    m.at(1, 1) = 1.f / hh;
    // Depth maps near to -1 and far to 1: with n = 1 and f = 3 the scale is 1 and the offset -2.
    // Far is kept beyond near so f - n is not zero.
    m.at(2, 2) = 2.f / (f - n);
    m.at(2, 3) = -(f + n) / (f - n);
    return m;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / std::max(r.width, 1e-6f), (s.y - r.y) / std::max(r.height, 1e-6f), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    float hh = orthographicSize, hw = hh * aspect();
    // Viewport 0..1 becomes -1..1 times the half extent: x = 0.75 with hw = 3.84 lands 1.92 units
    // right of centre, before the camera's rotation and position apply.
    Vec3 local((v.x * 2 - 1) * hw, (v.y * 2 - 1) * hh, v.z);
    const Transform& t = transform();
    return Mat4::TRS(t.position(), t.rotation(), Vec3::one()).MultiplyPoint(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 local = worldToCameraMatrix().MultiplyPoint(w);
    float hh = std::max(orthographicSize, 1e-6f), hw = hh * aspect();
    return {(local.x / hw + 1) * 0.5f, (local.y / hh + 1) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

void Camera::Render() { FrameRenderer::RenderCamera(*this); }

}  // namespace engine
