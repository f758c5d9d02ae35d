// Canvas: the root of a tree of UI elements, and how it maps to the screen.
//   ScreenSpaceOverlay: canvas units are screen pixels / scaleFactor; drawn over
//     everything after the cameras. The canvas's world space is the screen's pixel space.
//   ScreenSpaceCamera: the canvas stands planeDistance in front of worldCamera, sized to
//     fill its view, so UI world positions agree with the camera's world (at the game's
//     100 pixels per unit and a 1136-pixel-high reference, the canvas scale is 0.01).
//     Without a usable camera it behaves as an overlay.
//   WorldSpace: placed by its own transform.
// Root canvases are sized every update pass (and when created) from the screen size and
// their CanvasScaler. Nested canvases with overrideSorting draw and take hits by their
// own sortingOrder.
#pragma once
#include <vector>

#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/render/render_queue.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour, public DrawSource {
public:
    Canvas() { AddKindBits(UIKind::Canvas); }
    Canvas(const Canvas&) = default;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    Camera* worldCamera() const;
    void setWorldCamera(Camera* cam);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o);
    int sortingLayerID() const { return sortingLayerID_; }
    void setSortingLayerID(int id);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool o);
    // The root canvas's scale (set by a CanvasScaler when there is one).
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f);
    float referencePixelsPerUnit = 100.f;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that maps screen points onto this canvas (null: overlay pixels).
    Camera* eventCamera() const;
    // Sorting order that counts for this canvas's draw and hit order (its own when it is
    // a root or overrides sorting, else its parent canvas's).
    int effectiveSortingOrder() const;
    int effectiveSortingLayerID() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Runs the canvas update pass now.
    static void ForceUpdateCanvases();
    // Raised in every update pass, after the graphics rebuilt.
    static Event<>& willRenderCanvases();
    // Enabled canvases in enable order (roots and nested).
    static std::vector<Canvas*> AllCanvases();
    // The first live canvas on `obj` (enabled or not), without RTTI.
    static Canvas* On(const SceneObject& obj);

    // Drawing: a root canvas emits its draw lists (overlays in the Screen pass; camera
    // canvases for their camera; world-space canvases for every camera).
    void Emit(DrawList& out, const RenderView& view) override;
    uint64_t drawTieId() const override { return static_cast<uint64_t>(GetInstanceID()); }

    // Internal: size and place a root canvas from the screen (called each pass).
    void UpdateRootPlacement();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera_;
    float planeDistance_ = 100.f;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.f;
};

}  // namespace engine
