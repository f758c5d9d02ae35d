/*
 * Finds the layout root of a changed rectangle, queues it with the canvas update registry and runs
 * the layout when called back. A run makes four walks: measure and place horizontally, then the
 * same vertically. Measuring works from the children up, placing from the parents down. The pool
 * owns the queued rebuilders, and the registry is given references to them, so one must stay there
 * until its layout is complete or its root is gone.
 */
#include "engine/ui/layout_rebuilder.h"

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Returns references instead of plain pointers because the layout code called later may destroy a
// component; callers check each one before use.
template <class T>
std::vector<Ref<Component>> Enabled(const RectTransform& rt) {
    std::vector<Ref<Component>> out;
    for (auto& c : rt.gameObject().components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) out.emplace_back(c.get());
    return out;
}

// With group true only layout groups count; otherwise any controller does, fitters included.
bool HasEnabled(const RectTransform& rt, bool group) {
    for (auto& c : rt.gameObject().components()) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (group ? dynamic_cast<ILayoutGroup*>(c.get()) != nullptr : dynamic_cast<ILayoutController*>(c.get()) != nullptr)
            return true;
    }
    return false;
}

void Calculate(RectTransform& rt, bool horizontal) {
    if (!rt.gameObject().activeInHierarchy()) return;
    // Children are measured first because a group builds its totals from their sizes. Without an
    // enabled group the walk does not descend.
    if (HasEnabled(rt, true)) {
        for (int i = 0; i < rt.childCount(); ++i)
            if (auto* c = dynamic_cast<RectTransform*>(rt.GetChild(i))) Calculate(*c, horizontal);
    }
    for (auto& r : Enabled<ILayoutElement>(rt))
        if (Component* c = r.get()) {
            auto* e = dynamic_cast<ILayoutElement*>(c);
            Engine::SafeCall("layout input", [&] {
                if (horizontal) e->CalculateLayoutInputHorizontal(); else e->CalculateLayoutInputVertical();
            });
        }
}

void Control(RectTransform& rt, bool horizontal) {
    if (!rt.gameObject().activeInHierarchy()) return;
    auto controllers = Enabled<ILayoutController>(rt);
    // An object without an enabled controller ends the walk, so nothing below it is placed from
    // here.
    if (controllers.empty()) return;
    auto run = [&](bool selfPass) {
        for (auto& r : controllers)
            if (Component* c = r.get()) {
                auto* ctl = dynamic_cast<ILayoutController*>(c);
                bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
                if (self != selfPass) continue;
                Engine::SafeCall("layout", [&] {
                    if (horizontal) ctl->SetLayoutHorizontal(); else ctl->SetLayoutVertical();
                });
            }
    };
    // Self controllers run first, so the groups divide up the size the rectangle ends with.
    run(true);
    run(false);
    for (int i = 0; i < rt.childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(rt.GetChild(i))) Control(*c, horizontal);
}

// A queued request for one root. If the root is destroyed before the pass, the reference becomes
// null and Rebuild does nothing.
class Rebuilder : public CanvasElement {
public:
    explicit Rebuilder(RectTransform& rt) : root_(rt) {}
    void Rebuild(CanvasUpdate executing) override {
        if (executing != CanvasUpdate::Layout) return;
        if (RectTransform* rt = root_.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
    void LayoutComplete() override { done_ = true; }
    Transform* elementTransform() const override { return root_.get(); }
    const Object* elementOwner() const override { return root_.get(); }
    Ref<RectTransform> root_;
    bool done_ = false;
};

std::vector<std::unique_ptr<Rebuilder>>& Pool() {
    static std::vector<std::unique_ptr<Rebuilder>> p;
    return p;
}

const bool kRegistered = (Engine::OnReset([] { Pool().clear(); }), true);

}  // namespace

namespace LayoutRebuilder {

void MarkLayoutForRebuild(RectTransform& rect) {
    if (!rect.alive()) return;
    RectTransform* root = &rect;
    // Climbs while the direct parent has an enabled group. The first parent without one ends the
    // climb, even if a group stands higher up.
    for (auto* p = dynamic_cast<RectTransform*>(rect.parent()); p; p = dynamic_cast<RectTransform*>(p->parent())) {
        if (!HasEnabled(*p, true)) break;
        root = p;
    }
    // With no group above and no controller of its own, there is nothing to lay out.
    if (root == &rect && !HasEnabled(rect, false)) return;
    auto& pool = Pool();
    // Finished rebuilders are freed here and not in LayoutComplete, which runs on the object
    // itself.
    std::erase_if(pool, [](const std::unique_ptr<Rebuilder>& r) { return r->done_ || !r->root_; });
    // One pending rebuilder per root is enough, however many of its children change.
    for (auto& r : pool)
        if (r->root_.get() == root) return;
    pool.push_back(std::make_unique<Rebuilder>(*root));
    // A refused rebuilder must leave the pool, or the check above would block later requests for
    // this root.
    if (!CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*pool.back())) pool.pop_back();
}

// Vertical measuring comes after horizontal placing because a height can depend on the final
// width, as with wrapped text.
void ForceRebuildLayoutImmediate(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

}  // namespace LayoutRebuilder
}  // namespace engine
