/*
 * A capture moves its targets to the "ScreenShot" layer, renders the chosen camera into a
 * temporary target, reads a rectangle back as a texture, passes it to the output sprites and
 * painters, and then resets the layers. The overload that takes a rectangle skips all this and
 * copies pixels from the screen. Visibility measurements are built on the full capture and compare
 * pixel counts with the first one stored under the same key.
 */
#include "src/tools/capture/screen_capture_rect.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/native2d_screen_util.h"
#include "src/core/sprite_loader.h"
#include "src/tools/paint/render_texture_painter.h"

namespace capture_detail {

void SetLayerRecursively(engine::SceneObject& obj, int layer) {
    obj.setLayer(layer);
    engine::Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::Transform* c = t.GetChild(i)) SetLayerRecursively(c->gameObject(), layer);
}

// width and height size the render target, rect is the region read from it in pixels. The camera's
// target and the active render texture are put back afterwards, and the temporary target is
// destroyed once its pixels have been copied.
std::shared_ptr<engine::Texture2D> RenderAndRead(engine::Camera& camera, int width, int height, engine::Rect rect,
                                                 int depthBits) {
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) {
        engine::Log::Warning("ScreenCaptureRect: empty capture rectangle");
        return nullptr;
    }
    auto rt = engine::RenderTexture::Create(width, height, depthBits, "capture");
    auto prevTarget = camera.targetTexture;
    auto prevFlags = camera.clearFlags;
    auto prevColor = camera.backgroundColor;
    auto prevActive = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(rt);
    // Starts from transparent white; the camera's own clear settings still apply when it renders.
    rt->Clear(engine::Color(1, 1, 1, 0));
    camera.targetTexture = rt;
    camera.Render();
    auto tex = engine::Texture2D::Create(w, h, "capture");
    // Selected again because rendering can change the active target, and ReadPixels reads from
    // whichever is active.
    engine::RenderTexture::SetActive(rt);
    tex->ReadPixels(rect, 0, 0);
    tex->Apply(false, false);
    engine::RenderTexture::SetActive(prevActive);
    camera.targetTexture = prevTarget;
    camera.clearFlags = prevFlags;
    camera.backgroundColor = prevColor;
    rt->Destroy();
    return tex;
}

}  // namespace capture_detail

void ScreenCaptureRect::Start() {
    for (auto& o : captureList)
        if (o) _captureList.push_back(o);
}

void ScreenCaptureRect::AddCaptureTarget(engine::SceneObject& obj) { _captureList.emplace_back(&obj); }

void ScreenCaptureRect::ClearAllCaptureTarget() {
    _captureList.clear();
    // The next capture feeds the output lists and corrects the scales again.
    scaleOnce = false;
}

engine::Rect ScreenCaptureRect::CaptureRect() const {
    engine::Camera* cam = renderCamera.get();
    if (!cam) return {};
    engine::SceneObject* zone = m_camereZone.get();
    // The zone is used only when active and holding two corner markers; otherwise the rectangle is
    // centred on this object.
    if (zone && zone->activeInHierarchy() && zone->transform().childCount() >= 2) {
        engine::Vec3 p0 = cam->WorldToScreenPoint(zone->transform().GetChild(0)->position());
        engine::Vec3 p1 = cam->WorldToScreenPoint(zone->transform().GetChild(1)->position());
        // The first marker is the top left corner and the second the bottom right, with y growing
        // upwards. Markers at (100, 500) and (300, 200) give x 100, y 200, width 200 and height
        // 300.
        return {p0.x, p1.y, p1.x - p0.x, p0.y - p1.y};
    }
    engine::Vec3 c = cam->WorldToScreenPoint(transform().position());
    // One unit of captureSize is 100 pixels: a size of 2 by 1 around (400, 300) without offset
    // gives a 200 by 100 rectangle at (300, 250).
    engine::Vec2 s = captureSize * 100.f;
    return {c.x - s.x / 2 + captureOffset.x, c.y - s.y / 2 + captureOffset.y, s.x, s.y};
}

std::shared_ptr<engine::Texture2D> ScreenCaptureRect::Capture() {
    if (_captureList.empty()) return nullptr;
    _captureListLayer.clear();
    int shot = engine::LayerMask::NameToLayer("ScreenShot");
    if (shot < 0) {
        engine::Log::Warning("ScreenCaptureRect: no layer named \"ScreenShot\"");
        return nullptr;
    }
    for (auto& r : _captureList) {
        engine::SceneObject* o = r.get();
        // A destroyed target still gets an entry, so that both lists keep matching indices for the
        // loop that resets the layers.
        _captureListLayer.push_back(o ? o->layer() : 0);
        if (o) capture_detail::SetLayerRecursively(*o, shot);
    }
    auto tex = TakePicture(CaptureRect());
    if (tex) HandOut(tex);
    for (size_t i = 0; i < _captureList.size(); ++i)
        if (engine::SceneObject* o = _captureList[i].get()) capture_detail::SetLayerRecursively(*o, _captureListLayer[i]);
    return tex;
}

std::shared_ptr<engine::Texture2D> ScreenCaptureRect::TakePicture(engine::Rect rect) {
    engine::Camera* cam = renderCamera.get();
    if (!cam) {
        engine::Log::Warning("ScreenCaptureRect: no render camera");
        return nullptr;
    }
    // An off-screen target the size of the screen.
    int w = engine::ScreenTarget::width(), h = engine::ScreenTarget::height();
    // Rounded before the later conversion to int, which cuts off fractions: a width of 199.7
    // becomes 200 instead of 199.
    rect = {std::round(rect.x), std::round(rect.y), std::round(rect.width), std::round(rect.height)};
    return capture_detail::RenderAndRead(*cam, w, h, rect, 0);
}

std::shared_ptr<engine::Texture2D> ScreenCaptureRect::Capture(engine::Rect rect) {
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0) return nullptr;
    auto tex = engine::Texture2D::Create(w, h, "screen rect");
    auto prev = engine::RenderTexture::active();
    // With no render texture active the read comes from the screen, so the caller must ask when
    // the wanted picture has been drawn.
    engine::RenderTexture::SetActive(nullptr);
    tex->ReadPixels(rect, 0, 0);
    engine::RenderTexture::SetActive(prev);
    tex->Apply(false, false);
    return tex;
}

void ScreenCaptureRect::HandOut(const std::shared_ptr<engine::Texture2D>& tex) {
    auto sprite = SpriteLoader::WholeSprite(tex);
    engine::Vec2 screen{static_cast<float>(engine::ScreenTarget::width()),
                        static_cast<float>(engine::ScreenTarget::height())};
    // Scales from screen pixels to the utility's size at 100 pixels per unit. If GetScreenWidth()
    // gives 10 on a screen 500 pixels wide, fx is 10 * 100 / 500 = 2. A zero screen size leaves
    // the scale alone.
    float fx = screen.x > 0 ? Native2dScreenUtil::GetScreenWidth() * 100.f / screen.x : 1.f;
    float fy = screen.y > 0 ? Native2dScreenUtil::GetScreenHeight() * 100.f / screen.y : 1.f;
    auto correct = [&](engine::Transform& t) {
        engine::Vec3 s = t.localScale();
        t.setLocalScale({s.x * fx, s.y * fy, s.z});
    };
    // The correction multiplies the present scale, so repeating it for each capture would make the
    // outputs grow or shrink further. The two lists receive only the first picture, while the
    // single outputs below receive every one.
    if (!scaleOnce) {
        for (auto& r : outPutSprites)
            if (engine::SpriteRenderer* sr = r.get()) {
                sr->sprite = sprite;
                correct(sr->transform());
            }
        for (auto& r : outPutPainters)
            if (RenderTexturePainter* p = r.get()) {
                p->setSourceTexture(tex);
                correct(p->transform());
            }
    }
    if (engine::SpriteRenderer* sr = outPutSprite.get()) {
        sr->sprite = sprite;
        if (!scaleOnce) correct(sr->transform());
    }
    if (RenderTexturePainter* p = outPutPainter.get()) {
        p->setSourceTexture(tex);
        if (!scaleOnce) correct(p->transform());
    }
    scaleOnce = true;
}

// Despite the name, the result is the share of pixels still visible relative to the first capture
// for this key. If that had 2000 and this one has 500, it returns 0.25; more visible pixels than
// at first give a value above 1. A failed capture returns 0 and stores nothing. Each call is a
// full Capture, so the outputs are updated too.
float ScreenCaptureRect::CaculateTransparentPercent(const std::string& key) {
    auto tex = Capture();
    if (!tex) return 0.f;
    int count = 0;
    for (const engine::Color32& c : tex->GetPixels32())
        if (c.a / 255.f > 0.001f) ++count;
    engine::Log::Info("alphaCount: " + std::to_string(count));
    auto it = _alphaDic.find(key);
    if (it == _alphaDic.end()) {
        // The first successful measurement becomes the reference and counts as 1, even when
        // nothing was visible.
        _alphaDic[key] = count;
        return 1.f;
    }
    // A first capture with nothing visible leaves nothing to compare with.
    if (it->second <= 0) return count > 0 ? 1.f : 0.f;
    return static_cast<float>(count) / static_cast<float>(it->second);
}

// The next measurement for this key sets a new reference.
void ScreenCaptureRect::ClearTransparentPercent(const std::string& key) { _alphaDic.erase(key); }

void ScreenCaptureRect::ClearAllTransparentPercent() { _alphaDic.clear(); }
