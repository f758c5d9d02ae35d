// The canvas update pass. Once per frame, after LateUpdate (engine::Phase::Late), the
// toolkit runs, in order:
//   1. root canvases take the screen's size and their scaler's factor;
//   2. the layout queue, parents before children, through the stages Prelayout, Layout
//      and PostLayout (then LayoutComplete on each element);
//   3. the graphic queue through PreRender and LatePreRender (then GraphicUpdateComplete):
//      graphics rebuild their meshes here;
//   4. Canvas::willRenderCanvases listeners;
//   5. every root canvas gathers its draw list (order, clipping, masks, group alpha).
// Elements register while dirty and are dropped from the queues after the pass.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace engine {

class Transform;

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4, MaxUpdateValue = 5 };

class CanvasElement {
public:
    virtual ~CanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // The element's transform (for ordering parents first); null when gone.
    virtual Transform* elementTransform() const = 0;
    // The object whose destruction ends the element.
    virtual const Object* elementOwner() const = 0;
};

enum class CanvasPassPoint { BeforeLayout, AfterGraphics };

namespace CanvasUpdateRegistry {
bool RegisterCanvasElementForLayoutRebuild(CanvasElement& e);
bool RegisterCanvasElementForGraphicRebuild(CanvasElement& e);
void UnRegisterCanvasElementForRebuild(CanvasElement& e);
bool IsRebuildingLayout();
bool IsRebuildingGraphics();
// Runs the pass now (Canvas::ForceUpdateCanvases calls it).
void PerformUpdate();
// Functions of the toolkit's modules run before the layout queue (root placement,
// layout change detection) or after the graphics (draw lists), lowest order first.
// Returns true (for static registration); hooks survive Engine::Reset.
bool AddPassHook(CanvasPassPoint point, int order, std::function<void()> fn);
}  // namespace CanvasUpdateRegistry

}  // namespace engine
