// Graphic: base of everything the UI draws (Image, RawImage, Text, custom meshes).
//
// A graphic builds its mesh in OnPopulateMesh (local space of its rect transform) when
// its vertices are dirty, during the canvas update pass; mesh effects on the same
// object (BaseMeshEffect: Shadow, Outline) then rewrite the mesh. Colour, material and
// texture changes mark it dirty. The draw list of its canvas decides order, clipping
// (RectMask2D, SetClipRect), stencil masking (Mask) and group alpha.
//
// Hits: a graphic with raycastTarget takes a hit when the screen point is inside its
// rectangle and every CanvasRaycastFilter on it and its parents agrees (Raycast is
// virtual; Image overrides IsRaycastLocationValid with its alpha test).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Canvas;
class Camera;
class Texture;
class Material;

// A part of a graphic's mesh drawn with its own texture (text over several atlas pages).
struct UISubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    std::shared_ptr<Texture> texture;
};

class Graphic : public UIBehaviour, public CanvasElement {
public:
    Graphic() { AddKindBits(UIKind::Graphic); }
    Graphic(const Graphic& o);
    Graphic& operator=(const Graphic&) = delete;

    Color color() const { return color_; }
    virtual void setColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool r) { raycastTarget_ = r; }
    // Material: the one set, or the default (null: the renderer's UI default).
    virtual std::shared_ptr<Material> material() const { return material_; }
    virtual void setMaterial(std::shared_ptr<Material> m);
    // Texture drawn (null: white).
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }

    Canvas* canvas() const;
    // Draw order within its canvas from the last update pass (-1: not drawn).
    int depth() const { return depth_; }

    // Dirty flags.
    virtual void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    bool verticesDirty() const { return vertsDirty_; }
    // Rebuilds the mesh now when dirty (the update pass does this).
    void UpdateGeometryIfDirty();

    // True when the view ray (origin, direction, world space) meets the graphic's plane
    // inside its rectangle. The world corners are cached until a transform of the chain
    // or the rectangle changes.
    bool RayHitsRect(Vec3 rayOrigin, Vec3 rayDirection) const;
    // Hit test at a screen point (rectangle and filters up the hierarchy).
    virtual bool Raycast(Vec2 screen, const Camera* eventCamera) const;

    // Colour multiplier of the renderer (transitions fade it; the graphic's colour stays).
    Color canvasRendererColor() const { return rendererColor_; }
    void SetCanvasRendererColor(Color c) { rendererColor_ = c; }
    // Fades the renderer colour to `target` over `duration` (unscaled when asked).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // A clip rectangle in canvas world space set directly (combined with RectMask2D).
    void SetClipRect(Rect worldRect, bool enabled);
    bool hasClipRect() const { return ownClip_; }
    Rect clipRect() const { return ownClipRect_; }

    // Stencil masking by a Mask above (MaskableGraphic behaviour; on by default).
    bool maskable() const { return maskable_; }
    void setMaskable(bool m);
    // Culled by a RectMask2D this pass (outside its rectangle).
    bool culled() const { return culled_; }

    // The built mesh (local space).
    const std::vector<UIVertex>& meshVertices() const { return meshVerts_; }
    const std::vector<uint32_t>& meshIndices() const { return meshIndices_; }
    // Parts with their own textures (empty: the whole mesh with mainTexture()).
    const std::vector<UISubMesh>& subMeshes() const { return subMeshes_; }

    // Internal: set by the draw list builder.
    void SetDrawState(int depth, bool culled) {
        depth_ = depth;
        culled_ = culled;
    }

    // CanvasElement
    void Rebuild(CanvasUpdate executing) override;
    Transform* elementTransform() const override { return alive() ? &transform() : nullptr; }
    const Object* elementOwner() const override { return this; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

protected:
    // Builds the mesh; the default is the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial() {}
    // Called from OnPopulateMesh: indices [first, first + count) of the mesh use `tex`.
    // Mesh effects then run on each part separately.
    void DeclareSubMesh(uint32_t firstIndex, uint32_t indexCount, std::shared_ptr<Texture> tex);
    // Pixel-snapped rectangle used by mesh builders (not snapped: the rect itself).
    Rect GetPixelAdjustedRect() const;

    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;

private:
    Routine Fade(Color from, Color to, float duration, bool unscaled, int token);

    bool vertsDirty_ = true;
    bool materialDirty_ = true;
    bool maskable_ = true;
    bool culled_ = false;
    int depth_ = -1;
    Color rendererColor_ = Color::white();
    int fadeToken_ = 0;
    bool ownClip_ = false;
    Rect ownClipRect_;
    std::vector<UIVertex> meshVerts_;
    std::vector<uint32_t> meshIndices_;
    std::vector<UISubMesh> subMeshes_, pendingSubMeshes_;
    mutable uint64_t hitSignature_ = ~0ull;
    mutable Vec3 hitCorner_, hitE1_, hitE2_, hitNormal_;
    mutable float hitA_ = 0, hitB_ = 0, hitC_ = 0, hitDet_ = 0;
};

// Marks the draw lists stale (all, or the one of the root canvas above an object); the
// next raycast or pass rebuilds them.
namespace UIDrawLists {
void MarkDirty();
void MarkDirty(const SceneObject& obj);
}

}  // namespace engine
