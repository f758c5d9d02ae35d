#include "engine/ui/ui_draw_lists.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct DrawState {
    bool dirty = true;
    std::vector<UICanvasBatch> batches;
};
DrawState& D() {
    static DrawState d;
    return d;
}

struct VisitState {
    float alpha = 1.f;
    bool clip = false;
    Rect clipRect;
    uint8_t stencil = 0;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect WorldBounds(const RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

class Builder {
public:
    std::vector<UICanvasBatch> out;

    void Root(Canvas& root) {
        size_t b = NewBatch(root, root);
        VisitState st;
        Visit(root.gameObject(), st, b, root, true);
    }

private:
    std::vector<int> depthCounters_;

    size_t NewBatch(Canvas& canvas, Canvas& root) {
        UICanvasBatch batch;
        batch.canvas = Ref<Canvas>(&canvas);
        batch.root = Ref<Canvas>(&root);
        batch.overlay = root.renderMode() == RenderMode::ScreenSpaceOverlay || root.eventCamera() == nullptr;
        if (root.renderMode() == RenderMode::WorldSpace) batch.overlay = false;
        batch.sortingLayerID = canvas.sortingLayerID();
        batch.sortingOrder = canvas.sortingOrder();
        out.push_back(std::move(batch));
        depthCounters_.push_back(0);
        return out.size() - 1;
    }

    void Visit(SceneObject& obj, VisitState st, size_t batch, Canvas& root, bool isRoot) {
        if (!obj.activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        for (auto& c : obj.components()) {
            Component* comp = c.get();
            if (!comp->alive() || !comp->enabled()) continue;
            if (!isRoot)
                if (auto* cv = dynamic_cast<Canvas*>(comp); cv && cv->overrideSorting()) batch = NewBatch(*cv, root);
            if (auto* g = dynamic_cast<CanvasGroup*>(comp)) st.alpha = g->ignoreParentGroups() ? g->alpha() : st.alpha * g->alpha();
            if (auto* rm = dynamic_cast<RectMask2D*>(comp)) {
                Rect r = rm->canvasRect();
                st.clipRect = st.clip ? Intersect(st.clipRect, r) : r;
                st.clip = true;
            }
            if (!graphic) graphic = dynamic_cast<Graphic*>(comp);
            if (!mask) mask = dynamic_cast<Mask*>(comp);
        }
        bool masking = mask && graphic && st.stencil < 8;
        if (graphic) {
            UIDrawRecord rec;
            rec.graphic = Ref<Graphic>(graphic);
            rec.alpha = st.alpha;
            rec.clip = st.clip || graphic->hasClipRect();
            if (graphic->hasClipRect()) rec.clipRect = st.clip ? Intersect(st.clipRect, graphic->clipRect()) : graphic->clipRect();
            else rec.clipRect = st.clipRect;
            bool culled = rec.clip && !WorldBounds(graphic->rectTransform()).Overlaps(rec.clipRect) &&
                          graphic->rectTransform().rect().width > 0;
            if (masking) {
                rec.stencil = UIStencil::Increment;
                rec.stencilRef = st.stencil;
                rec.colorWrite = mask->showMaskGraphic();
            } else if (st.stencil > 0 && graphic->maskable()) {
                rec.stencil = UIStencil::Equal;
                rec.stencilRef = st.stencil;
            }
            graphic->SetDrawState(depthCounters_[batch]++, culled);
            out[batch].records.push_back(rec);
        }
        VisitState childState = st;
        if (masking) childState.stencil = static_cast<uint8_t>(st.stencil + 1);
        Transform& t = obj.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), childState, batch, root, false);
        if (masking) {
            UIDrawRecord pop;
            pop.graphic = Ref<Graphic>(graphic);
            pop.alpha = st.alpha;
            pop.clip = false;
            pop.stencil = UIStencil::Decrement;
            pop.stencilRef = static_cast<uint8_t>(st.stencil + 1);
            pop.colorWrite = false;
            pop.hitTestable = false;
            out[batch].records.push_back(pop);
        }
    }
};

const bool kRegistered = (Engine::OnReset([] { D() = DrawState{}; }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::AfterGraphics, 0, [] { UIDrawLists::Build(); }),
                          true);

}  // namespace

namespace UIDrawLists {

void MarkDirty() { D().dirty = true; }

void EnsureFresh() {
    if (D().dirty) Build();
}

void Build() {
    Builder b;
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* r : roots) b.Root(*r);
    auto& batches = b.out;
    // Bottom to top: world and camera canvases under overlays, then layer, order, creation.
    std::vector<size_t> idx(batches.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t c) {
        const auto& x = batches[a];
        const auto& y = batches[c];
        if (x.overlay != y.overlay) return !x.overlay;
        if (x.sortingLayerID != y.sortingLayerID) return x.sortingLayerID < y.sortingLayerID;
        return x.sortingOrder < y.sortingOrder;
    });
    std::vector<UICanvasBatch> sorted;
    sorted.reserve(batches.size());
    for (size_t i : idx) {
        sorted.push_back(std::move(batches[i]));
        sorted.back().rank = static_cast<int>(sorted.size()) - 1;
    }
    D().batches = std::move(sorted);
    D().dirty = false;
}

const std::vector<UICanvasBatch>& Batches() { return D().batches; }

}  // namespace UIDrawLists
}  // namespace engine
