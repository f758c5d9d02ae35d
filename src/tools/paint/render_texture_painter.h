// RenderTexturePainter: the paint canvas of the game. Its object shows a flat quad
// (100 canvas pixels to a local unit) textured by a CPU canvas, and the painter draws
// into that canvas in canvas pixels: single pen stamps (ClickDraw) and strokes that
// follow the pointer (Drawing ... EndDraw).
//
// Canvas pixels here have their origin at the quad's upper-left corner, x to the right
// and y downward; the PaintCanvas underneath keeps its own lower-left origin and every
// draw flips (y' = H - y).
//
// The pen material drives the CPU blend exactly as the "Glacimo/Paint" shader drives
// the GPU one: colour = picture * "_Color" (vertex colour in vector strokes), alpha
// times "_Alpha", fragments under "_Cutoff" dropped, blend by "_BlendSrc"/"_BlendDst".
// What the quad shows:
//   Scribble  the source picture through the canvas alpha ("Glacimo/Scribble");
//   DrawLine, DrawColorfulLine, None  the canvas itself ("Glacimo/Paint").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Material;
class PaintCanvas;
class Shader;
class Texture2D;
}  // namespace engine

class RenderTexturePainter : public engine::Component {
public:
    enum class PaintType : int { Scribble = 0, DrawLine = 1, DrawColorfulLine = 2, None = 100 };

    struct PenMatProperty {
        int blendMode = 10;  // OneMinusSrcAlpha
        float cutoff = 1.f;
        PenMatProperty() = default;
        PenMatProperty(int blend, float cut) : blendMode(blend), cutoff(cut) {}
    };

    // Blend factor codes written into "_BlendSrc" / "_BlendDst".
    static constexpr int kZero = 0, kOne = 1, kSrcAlpha = 5, kOneMinusSrcAlpha = 10;
    static const std::string& Cutoff();
    static const std::string& BlendSrc();
    static const std::string& BlendDst();
    // Scribble canvas material: 1 = show the colours the canvas holds instead of
    // revealing the source picture (the make-up tool's targets receive finished strokes).
    static const std::string& ShowCanvas();

    // Fields (the scene sets them; properties below wrap the m_ ones).
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool useSourceTexSize = true;
    int m_canvasWidth = 512;
    int m_canvasHeight = 512;
    engine::Color m_canvasColor{1, 1, 1, 0};
    PaintType paintType = PaintType::Scribble;
    bool useVectorGraphic = true;
    std::shared_ptr<engine::Texture2D> penTex;
    std::shared_ptr<engine::Texture2D> m_sourceTex;
    std::shared_ptr<engine::Texture2D> m_maskTex;
    std::shared_ptr<engine::Shader> m_paintShader;
    std::shared_ptr<engine::Shader> m_scribbleShader;
    engine::Color m_penColor{1, 0, 0, 1};
    float brushScale = 1.f;
    float drawLerpDamp = 0.02f;
    bool m_isEraser = false;
    std::vector<engine::Color> paintColorful;
    float colorChangeRate = 1.f;
    bool isAutoInit = false;
    bool isAutoDestroy = true;
    bool isShowSource = false;
    PenMatProperty drawLinePenMatProperty;
    PenMatProperty drawColorfulLinePenMatProperty;

    // Properties.
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void setSortingLayerName(const std::string& name);
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int order);
    int canvasWidth() const { return m_canvasWidth; }
    void setCanvasWidth(int w);
    int canvasHeight() const { return m_canvasHeight; }
    void setCanvasHeight(int h);
    const std::shared_ptr<engine::Texture2D>& sourceTexture() const { return m_sourceTex; }
    void setSourceTexture(std::shared_ptr<engine::Texture2D> tex);
    const std::shared_ptr<engine::Texture2D>& maskTexture() const { return m_maskTex; }
    void setMaskTexture(std::shared_ptr<engine::Texture2D> tex);
    engine::Color penColor() const { return m_penColor; }
    void setPenColor(const engine::Color& c) { m_penColor = c; }
    engine::Color canvasColor() const { return m_canvasColor; }
    void setCanvasColor(const engine::Color& c);
    float canvasAlpha() const { return m_canvasColor.a; }
    void setCanvasAlpha(float a);
    bool isErase() const { return m_isEraser; }
    void setIsErase(bool erase);
    int ColorfulIndex() const { return m_colorfulIndex; }
    void setColorfulIndex(int i) { m_colorfulIndex = i; }
    float colorfulTime() const { return m_colorfulTime; }
    const std::shared_ptr<engine::Shader>& paintShader() const { return m_paintShader; }
    void setPaintShader(std::shared_ptr<engine::Shader> s) { m_paintShader = std::move(s); }
    const std::shared_ptr<engine::Shader>& scribbleShader() const { return m_scribbleShader; }
    void setScribbleShader(std::shared_ptr<engine::Shader> s) { m_scribbleShader = std::move(s); }
    // The canvas (null until Init and after Dispose).
    const std::shared_ptr<engine::PaintCanvas>& renderTexture() const { return m_rt; }
    bool isInited() const { return m_inited; }
    bool isDrawing() const { return m_isDrawing; }
    const std::shared_ptr<engine::Material>& penMat() const { return m_penMat; }
    const std::shared_ptr<engine::Material>& canvasMat() const { return m_canvasMat; }

    void Init();
    // One pen stamp centred on a screen point. Null arguments: main camera, penTex,
    // the pen material, the own canvas. `penScale` is not used: brushScale scales.
    void ClickDraw(engine::Vec3 screenPos, const engine::Camera* camera = nullptr,
                   std::shared_ptr<engine::Texture2D> pen = nullptr, float penScale = 1.f,
                   std::shared_ptr<engine::Material> drawMat = nullptr,
                   std::shared_ptr<engine::PaintCanvas> rt = nullptr);
    // One stroke step toward a screen point; the first step of a stroke draws nothing.
    void Drawing(engine::Vec3 screenPos, const engine::Camera* camera = nullptr, bool drawOutside = false);
    void EndDraw() { m_isDrawing = false; }
    void ResetCanvas();
    void ClearCanvas();
    void FillCanvas();
    void ShowScribbleComplete();
    static std::shared_ptr<engine::Material> CreateMat(const std::shared_ptr<engine::Shader>& shader,
                                                       const engine::Color& c, int src, int dst, float alpha,
                                                       float cutoff);
    void Dispose();

    // A screen point in canvas pixels (upper-left origin, y down); false without a camera.
    bool ScreenToCanvasPixel(engine::Vec3 screenPos, const engine::Camera* camera, engine::Vec3& pixel,
                             engine::Vec2* uv = nullptr) const;
    // Draws `picture` into `rect` (canvas pixels, upper-left origin) of `target` with a
    // material of the paint shader, as the GPU would.
    static void DrawPicture(engine::PaintCanvas& target, const engine::Texture2D& picture, engine::Rect rect,
                            const engine::Material& mat);
    static void DrawPicture(engine::PaintCanvas& target, const engine::PaintCanvas& picture, engine::Rect rect,
                            const engine::Material& mat);
    // What the quad shows, as a canvas-sized picture: Scribble = the source picture
    // through the canvas alpha and the mask, rgb tinted by the material colour, alpha
    // times "_Alpha"; the other types = the canvas tinted by the material colour.
    engine::PaintCanvas DisplayedPicture() const;
    // Hands the canvas pixels to the quad's texture (done every frame; call after
    // drawing outside the painter).
    void PushCanvas();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildQuad();
    void DrawVector(engine::Vec3 p, engine::Vec3 c, bool drawOutside);
    void DrawLerp(engine::Vec3 p, engine::Vec3 c, bool drawOutside);
    std::shared_ptr<engine::Shader> PaintShaderOrDefault() const;
    std::shared_ptr<engine::Shader> ScribbleShaderOrDefault() const;
    bool IsLineType() const { return paintType == PaintType::DrawLine || paintType == PaintType::DrawColorfulLine; }

    std::shared_ptr<engine::PaintCanvas> m_rt;
    bool m_inited = false;
    bool m_isDrawing = false;
    engine::Vec3 m_prevMousePosition;
    std::shared_ptr<engine::Material> m_penMat;
    std::shared_ptr<engine::Material> m_canvasMat;
    engine::Rect m_uv{0, 0, 1, 1};
    int m_colorfulIndex = 1;
    float m_colorfulTime = 0.f;
};
