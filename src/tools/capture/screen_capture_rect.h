// ScreenCaptureRect: a picture of chosen scene objects only. The listed objects (and
// their subtrees) move for a moment onto the layer "ScreenShot"; renderCamera, which
// sees that layer, draws into an off-screen target cleared to transparent white; a
// rectangle of it becomes a new texture that the caller owns. The rectangle is the
// zone marked by the first two children of m_camereZone (top-left, bottom-right), or
// captureSize * 100 pixels centred on this object's screen point plus captureOffset.
// Captures can also go to output sprites and paint canvases, and can count opaque
// pixels against a first capture per key (CaculateTransparentPercent).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/texture.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/paint/render_texture_painter.h"


class ScreenCaptureRect : public engine::Component {
public:
    engine::Vec2 captureOffset{0, 0};
    engine::Vec2 captureSize{0.5f, 0.5f};
    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::SceneObject> m_camereZone;
    engine::Ref<RenderTexturePainter> outPutPainter;
    engine::Ref<engine::SpriteRenderer> outPutSprite;
    std::vector<engine::Ref<RenderTexturePainter>> outPutPainters;
    std::vector<engine::Ref<engine::SpriteRenderer>> outPutSprites;
    std::string screenShotLayer = "ScreenShot";
    std::vector<engine::Ref<engine::SceneObject>> captureList;
    std::vector<engine::Ref<engine::SceneObject>> _captureList;
    std::vector<int> _captureListLayer;
    std::map<std::string, int> _alphaDic;
    bool scaleOnce = false;

    void Start() override;

    void AddCaptureTarget(engine::SceneObject& obj);
    void ClearAllCaptureTarget();
    // Null when nothing is listed (or no camera / an empty rectangle, logged).
    std::shared_ptr<engine::Texture2D> Capture();
    // What is on screen now inside `rect`, as a new texture.
    std::shared_ptr<engine::Texture2D> Capture(engine::Rect rect);
    // The share of visible pixels left compared with the key's first capture (1 the
    // first time); 0 when nothing could be captured.
    float CaculateTransparentPercent(const std::string& key);
    void ClearTransparentPercent(const std::string& key);
    void ClearAllTransparentPercent();

    // The capture rectangle in renderCamera's screen pixels.
    engine::Rect CaptureRect() const;

private:
    std::shared_ptr<engine::Texture2D> TakePicture(engine::Rect rect);
    void HandOut(const std::shared_ptr<engine::Texture2D>& tex);
};

namespace capture_detail {
// Puts `obj` and every descendant on `layer`.
void SetLayerRecursively(engine::SceneObject& obj, int layer);
// Draws `camera` once into a fresh target of `width` x `height` cleared to (1, 1, 1, 0)
// and reads `rect` of it into a new texture; null for an empty rectangle.
std::shared_ptr<engine::Texture2D> RenderAndRead(engine::Camera& camera, int width, int height, engine::Rect rect,
                                                 int depthBits);
}  // namespace capture_detail
