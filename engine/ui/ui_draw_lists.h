// The draw lists of the canvases, rebuilt by the update pass (and before a raycast when
// the structure changed): every active graphic in hierarchy order (first = underneath)
// with its group alpha, clip rectangle and stencil use, one batch per root canvas and
// per nested canvas that overrides sorting. Batches are ordered bottom to top.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Canvas;
class Graphic;

enum class UIStencil : uint8_t { None, Increment, Decrement, Equal };

struct UIDrawRecord {
    Ref<Graphic> graphic;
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
};

namespace UIDrawLists {
void MarkDirty();
// Rebuilds when marked dirty.
void EnsureFresh();
void Build();
const std::vector<UICanvasBatch>& Batches();
}  // namespace UIDrawLists

}  // namespace engine
