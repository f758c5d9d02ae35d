// The draw lists of the canvases: every active graphic in hierarchy order (first =
// underneath) with its group alpha, clip rectangle and stencil use, one batch per root
// canvas and per nested canvas that overrides sorting. Batches are ordered bottom to top.
//
// The update pass (and a raycast) rebuilds only the lists of root canvases where
// something they hold changed: a graphic, mask, rect mask or canvas group enabled,
// disabled or set up differently, an object moved in the hierarchy or among its
// siblings, an object activated or deactivated. Clip rectangles and culling follow the
// rectangles on every pass without a rebuild.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

enum class UIStencil : uint8_t { None, Increment, Decrement, Equal };

class RectMask2D;

struct UIDrawRecord {
    Ref<Graphic> graphic;
    int depth = 0;
    int clipNode = -1;  // the rect masks above (UICanvasBatch::clipNodes), -1: none
    float alpha = 1.f;
    bool clip = false;
    Rect clipRect;
    UIStencil stencil = UIStencil::None;
    uint8_t stencilRef = 0;
    bool colorWrite = true;
    bool hitTestable = true;  // false for the closing pass of a mask
};

struct UICanvasBatch {
    Ref<Canvas> canvas;  // the canvas whose sorting applies
    Ref<Canvas> root;
    bool overlay = true;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    int rank = 0;  // position in the bottom-to-top order
    std::vector<UIDrawRecord> records;
    // Rect masks of the root's tree, each after the one above it (parent, -1: none).
    struct ClipNode {
        int parent = -1;
        Ref<RectMask2D> mask;
    };
    std::vector<ClipNode> clipNodes;
    bool clipped = false;  // some record clips
};

namespace UIDrawLists {
// Every list is rebuilt at the next pass (canvas set-up, sorting, render mode).
void MarkDirty();
// The list of the root canvas above `obj` is rebuilt at the next pass.
void MarkDirty(const SceneObject& obj);
// Rebuilds the lists that are stale and brings clipping up to date.
void EnsureFresh();
void Build();
const std::vector<UICanvasBatch>& Batches();
// How many times the list of `root` was built (for tests and diagnostics).
int BuildCount(const Canvas& root);
}  // namespace UIDrawLists

}  // namespace engine
