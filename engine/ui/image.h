// UIImage: the UI image (engine::Image is the renderer's decoded picture). Draws a sprite (or a plain colour without one).
//   Simple: the sprite stretched over the rectangle (preserveAspect keeps its shape,
//     placed by the pivot).
//   Sliced: nine-slice with the border (left, bottom, right, top pixels; the sprite
//     carries none, so it is set on the image), the centre stretched (fillCenter).
//   Tiled: the sprite repeated at its native size from the lower-left corner.
//   Filled: a part of the sprite by fillAmount (0..1): Horizontal (origin Left/Right),
//     Vertical (Bottom/Top), Radial90 (corner origin), Radial180 (edge origin),
//     Radial360 (edge origin), clockwise or not.
// overrideSprite, when set, is drawn instead of sprite. Hits can be limited to pixels
// whose alpha reaches alphaHitTestMinimumThreshold (readable textures only); the test
// is virtual.
#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class Sprite;

class UIImage : public Graphic, public ILayoutElement, public CanvasRaycastFilter {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    void setOverrideSprite(std::shared_ptr<Sprite> s);
    // The sprite drawn (override, else sprite; null when its texture is gone).
    std::shared_ptr<Sprite> activeSprite() const;

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; SetVerticesDirty(); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; SetVerticesDirty(); }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f) { fillCenter_ = f; SetVerticesDirty(); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; fillOrigin_ = 0; SetVerticesDirty(); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool c) { fillClockwise_ = c; SetVerticesDirty(); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
    Vec4 border() const { return border_; }
    void setBorder(Vec4 b) { border_ = b; SetVerticesDirty(); }
    float alphaHitTestMinimumThreshold = 0.f;

    // Sprite pixels per canvas unit (sprite pixelsPerUnit / canvas referencePixelsPerUnit).
    float pixelsPerUnit() const;
    // Size of the rectangle to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;
    // The alpha hit test (true when the threshold is 0 or nothing can be read).
    bool IsRaycastLocationValid(Vec2 screen, const Camera* cam) const override;

    // Layout: the sprite's size.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect() const;  // rect, aspect-preserved when asked
    Vec4 OuterUV() const;      // uMin, vMin, uMax, vMax of the sprite
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;

    std::shared_ptr<Sprite> sprite_, overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    Vec4 border_{0, 0, 0, 0};
};

// RawImage: draws a texture (any, render textures too) with a uv rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
    void SetNativeSize();
    std::shared_ptr<Texture> mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
