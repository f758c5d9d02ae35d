/*
 * Builds and caches the ordered batches of draw records for the active root canvases. Changes only
 * set dirty flags, on one root or on all; Build, run after the graphics pass or through
 * EnsureFresh, walks the object tree of the dirty roots with Builder, reuses the batches of the
 * others and sorts the lot. When nothing is dirty it just refreshes clip rectangles and culling,
 * since rectangles can move without a rebuild. All state sits in one DrawState, which an engine
 * reset replaces.
 */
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

// Starts dirty, so a root seen for the first time is built in the same Build call.
struct RootState {
    Ref<Canvas> canvas;
    bool dirty = true;
    bool overlay = true;  // drawn in the screen pass (its camera can come and go)
    int builds = 0;
};

bool DrawnAsOverlay(const Canvas& root) {
    if (root.renderMode() == RenderMode::WorldSpace) return false;
    // A canvas meant for a camera falls back to the screen pass while it has none.
    return root.renderMode() == RenderMode::ScreenSpaceOverlay || root.eventCamera() == nullptr;
}

// The pointers in `current` are only compared with the new list of roots, never followed, so they
// may outlive their canvases.
struct DrawState {
    bool allDirty = true;
    std::vector<UICanvasBatch> batches;
    std::vector<RootState> roots;  // every root canvas seen (live or not)
    std::vector<Canvas*> current;  // the active roots of the last build, in order
};
DrawState& D() {
    static DrawState d;
    return d;
}

// The pointer returned is into D().roots and holds only until that vector next grows or shrinks.
RootState* StateOf(const Canvas* root) {
    for (RootState& r : D().roots)
        if (r.canvas.get() == root) return &r;
    return nullptr;
}

// What an object inherits from those above it. Visit takes it by value, so a change made for one
// subtree does not reach its siblings.
struct VisitState {
    float alpha = 1.f;
    int clipNode = -1;
    uint8_t stencil = 0;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give an empty one, not a negative size: x ranges 0..10 and 20..30
    // give x0 = 20 and x1 = 10, which is raised to 20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Taking the extremes of all the corners keeps the box right for rotated or flipped rectangles.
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

// Clip rectangles of a batch's clip nodes (false: the node's mask is gone, it clips
// nothing of its own).
void ClipRects(const UICanvasBatch& batch, std::vector<Rect>& rects, std::vector<bool>& has) {
    rects.resize(batch.clipNodes.size());
    has.resize(batch.clipNodes.size());
    for (size_t i = 0; i < batch.clipNodes.size(); ++i) {
        const auto& node = batch.clipNodes[i];
        // One forward pass is enough because Visit adds a parent node before its children, so the
        // parent's entry is already final here.
        bool parentHas = node.parent >= 0 && has[static_cast<size_t>(node.parent)];
        Rect parent = parentHas ? rects[static_cast<size_t>(node.parent)] : Rect{};
        if (RectMask2D* m = node.mask.get()) {
            Rect r = m->canvasRect();
            rects[i] = parentHas ? Intersect(parent, r) : r;
            has[i] = true;
        } else {
            // With its own mask gone, the node passes on what its parent clips, so nodes below it
            // stay clipped by the masks further up.
            rects[i] = parent;
            has[i] = parentHas;
        }
    }
}

// Clip and culling of every record that clips, from the rectangles as they are now.
void RefreshClips(UICanvasBatch& batch) {
    // Scratch buffers kept between calls to save allocations; ClipRects resizes them and writes
    // every entry.
    static std::vector<Rect> rects;
    static std::vector<bool> has;
    ClipRects(batch, rects, has);
    for (UIDrawRecord& rec : batch.records) {
        if (rec.stencil == UIStencil::Decrement) continue;  // closing pass of a mask: never clipped
        Graphic* graphic = rec.graphic.get();
        if (!graphic) continue;
        bool inherited = rec.clipNode >= 0 && has[static_cast<size_t>(rec.clipNode)];
        Rect st = inherited ? rects[static_cast<size_t>(rec.clipNode)] : Rect{};
        rec.clip = inherited || graphic->hasClipRect();
        // The graphic's own clip rectangle narrows the inherited one and never widens it.
        if (graphic->hasClipRect()) rec.clipRect = inherited ? Intersect(st, graphic->clipRect()) : graphic->clipRect();
        else rec.clipRect = st;
        // Culled when the bounds lie wholly outside the clip. A graphic of zero width is not
        // culled.
        bool culled = rec.clip && !WorldBounds(graphic->rectTransform()).Overlaps(rec.clipRect) &&
                      graphic->rectTransform().rect().width > 0;
        graphic->SetDrawState(rec.depth, culled);
    }
}

class Builder {
public:
    std::vector<UICanvasBatch> out;

    void Root(Canvas& root) {
        // Batch 0 belongs to the root itself; Visit adds one for each nested canvas that overrides
        // sorting.
        size_t b = NewBatch(root, root);
        VisitState st;
        Visit(root.gameObject(), st, b, root, true);
        for (UICanvasBatch& batch : out) {
            // Every batch gets the full node list, since a nested canvas can be clipped by a mask
            // whose graphic is in another batch and clipNode indexes the shared list.
            batch.clipNodes = nodes_;
            if (batch.clipped) RefreshClips(batch);
        }
    }

private:
    std::vector<int> depthCounters_;
    std::vector<UICanvasBatch::ClipNode> nodes_;

    size_t NewBatch(Canvas& canvas, Canvas& root) {
        UICanvasBatch batch;
        batch.canvas = Ref<Canvas>(&canvas);
        batch.root = Ref<Canvas>(&root);
        batch.overlay = DrawnAsOverlay(root);
        batch.sortingLayerID = canvas.sortingLayerID();
        batch.sortingOrder = canvas.sortingOrder();
        out.push_back(std::move(batch));
        depthCounters_.push_back(0);
        // An index is returned, not a reference, because `out` may reallocate when a later batch
        // is added.
        return out.size() - 1;
    }

    void Visit(SceneObject& obj, VisitState st, size_t batch, Canvas& root, bool isRoot) {
        // Leaves out the whole subtree. A disabled component, by contrast, is skipped alone and
        // the children are still visited.
        if (!obj.activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        for (auto& c : obj.components()) {
            Component* comp = c.get();
            // The kind bits stand in for a type check, so the static_casts below are valid only
            // while a component sets just the bits of its real type.
            uint32_t kind = comp->kindBits() & UIKind::DrawListKinds;
            if (!kind || !comp->alive() || !comp->enabled()) continue;
            // From here this object and its children go to the new batch. The root is excluded as
            // it already has its own.
            if ((kind & UIKind::Canvas) && !isRoot)
                if (auto* cv = static_cast<Canvas*>(comp); cv->overrideSorting()) batch = NewBatch(*cv, root);
            if (kind & UIKind::CanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(comp);
                // Alphas multiply down the tree: 0.5 under 0.5 gives 0.25, unless the group
                // ignores its parents.
                st.alpha = g->ignoreParentGroups() ? g->alpha() : st.alpha * g->alpha();
            }
            if (kind & UIKind::RectMask2D) {
                // The new node points to the enclosing one. Records are made after this loop, so
                // the mask also clips a graphic on its own object, whatever the component order.
                nodes_.push_back({st.clipNode, Ref<RectMask2D>(static_cast<RectMask2D*>(comp))});
                st.clipNode = static_cast<int>(nodes_.size()) - 1;
            }
            if (!graphic && (kind & UIKind::Graphic)) graphic = static_cast<Graphic*>(comp);
            if (!mask && (kind & UIKind::Mask)) mask = static_cast<Mask*>(comp);
        }
        // A mask needs a graphic to supply its shape. At nesting level 8 no further level is
        // opened and the graphic is drawn as an ordinary one.
        bool masking = mask && graphic && st.stencil < 8;
        if (graphic) {
            UIDrawRecord rec;
            rec.graphic = Ref<Graphic>(graphic);
            rec.alpha = st.alpha;
            rec.clipNode = st.clipNode;
            if (st.clipNode >= 0 || graphic->hasClipRect()) out[batch].clipped = true;
            if (masking) {
                rec.stencil = UIStencil::Increment;
                // For an outermost mask the shape is drawn with ref 0, its maskable children test
                // for 1, and the closing record below uses 1 to undo it.
                rec.stencilRef = st.stencil;
                rec.colorWrite = mask->showMaskGraphic();
            } else if (st.stencil > 0 && graphic->maskable()) {
                rec.stencil = UIStencil::Equal;
                rec.stencilRef = st.stencil;
            }
            // Depth counts within the batch, in drawing order: parents before children.
            rec.depth = depthCounters_[batch]++;
            graphic->SetDrawState(rec.depth, false);
            out[batch].records.push_back(rec);
        }
        VisitState childState = st;
        if (masking) childState.stencil = static_cast<uint8_t>(st.stencil + 1);
        for (auto& child : obj.children()) Visit(*child, childState, batch, root, false);
        if (masking) {
            // The same graphic is drawn again after all its children to take its level off the
            // stencil. It writes no colour, takes no hits and uses up no depth number.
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

// The root canvas above `obj`: the top-most live, enabled canvas on it or above it.
Canvas* RootCanvasOf(const SceneObject& obj) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (Canvas* c = Canvas::On(*o); c && c->enabled()) root = c;
    return root;
}

// Static initialisation hooks this file into the engine: state is dropped on reset, Build runs
// after graphics are rebuilt, and a hierarchy change marks the root above the moved object.
const bool kRegistered = (Engine::OnReset([] { D() = DrawState{}; }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::AfterGraphics, 0, [] { UIDrawLists::Build(); }),
                          Transform::AddHierarchyListener([](Transform& t) { UIDrawLists::MarkDirty(t.gameObject()); }),
                          true);

}  // namespace

namespace UIDrawLists {

void MarkDirty() { D().allDirty = true; }

void MarkDirty(const SceneObject& obj) {
    // Everything will be rebuilt anyway, so the walk up the parents is saved.
    if (D().allDirty) return;
    Canvas* root = RootCanvasOf(obj);
    if (!root) return;
    if (RootState* r = StateOf(root)) r->dirty = true;
    // A canvas never built is built when it is first found among the roots.
}

void EnsureFresh() { Build(); }

void Build() {
    auto& d = D();
    static std::vector<Canvas*> roots;
    roots.clear();
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Comparing the lists catches roots that were added, removed, switched on or off, or
    // reordered, even if nobody called MarkDirty.
    bool stale = d.allDirty || roots != d.current;
    for (Canvas* r : roots) {
        RootState* rs = StateOf(r);
        if (!rs) {
            // Entries of destroyed canvases are dropped only when a new one is added, which keeps
            // the list from growing without end.
            std::erase_if(d.roots, [](const RootState& s) { return !s.canvas; });
            d.roots.push_back({Ref<Canvas>(r)});
            rs = &d.roots.back();
        }
        bool overlay = DrawnAsOverlay(*r);
        // Checked on each call because a camera can appear or vanish without marking the canvas;
        // the batches carry the overlay flag and must be rebuilt.
        if (overlay != rs->overlay) rs->dirty = true;
        rs->overlay = overlay;
        stale = stale || rs->dirty;
    }
    if (!stale) {
        for (UICanvasBatch& batch : d.batches)
            if (batch.clipped) RefreshClips(batch);
        return;
    }
    // Roots that are not drawn now build afresh when they come back.
    for (RootState& rs : d.roots)
        if (std::find(roots.begin(), roots.end(), rs.canvas.get()) == roots.end()) rs.dirty = true;

    // Batches of roots that are no longer active are not carried over and go away with `old`.
    std::vector<UICanvasBatch> old = std::move(d.batches);
    std::vector<UICanvasBatch> batches;
    for (Canvas* r : roots) {
        RootState& rs = *StateOf(r);
        if (d.allDirty || rs.dirty) {
            Builder b;
            b.Root(*r);
            for (auto& batch : b.out) batches.push_back(std::move(batch));
            rs.dirty = false;
            ++rs.builds;
        } else {
            // A root that is not dirty keeps its records; only their clipping is brought up to
            // date.
            for (UICanvasBatch& batch : old)
                if (batch.root.get() == r) {
                    if (batch.clipped) RefreshClips(batch);
                    batches.push_back(std::move(batch));
                }
        }
    }
    // Bottom to top: world and camera canvases under overlays, then layer, order, creation.
    std::vector<size_t> idx(batches.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // The sort must be stable: batches equal in all three keys keep the order of the roots and,
    // within a root, of the tree walk. Overlays come last, so they draw on top whatever their
    // sorting order.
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
        // The rank is the place in the final order, from 0 at the bottom, and is reassigned to
        // reused batches too.
        sorted.back().rank = static_cast<int>(sorted.size()) - 1;
    }
    d.batches = std::move(sorted);
    // Stored only after a full build, so the next call compares against the roots these batches
    // were made from.
    d.current = roots;
    d.allDirty = false;
}

const std::vector<UICanvasBatch>& Batches() { return D().batches; }

int BuildCount(const Canvas& root) {
    const RootState* r = StateOf(&root);
    // A root that was never built, or has no entry, counts as 0. Clip refreshes are not counted.
    return r ? r->builds : 0;
}

}  // namespace UIDrawLists
}  // namespace engine
