/*
 * Queues UI elements that need a rebuild and runs them once per pass, layout first and graphics
 * after. Elements register themselves; PerformUpdate, called from the Late phase or directly, runs
 * the early hooks, both queues and then the late hooks. Each queue is emptied as its run begins,
 * so an element has to register again for a later pass. The two rebuilding flags block re-entry
 * and refuse registrations for the queue being run.
 */
#include "engine/ui/canvas_update_registry.h"

#include <algorithm>
#include <vector>

#include "engine/core/core.h"

namespace engine {
namespace {

struct Entry {
    CanvasElement* element;
    // Shared with the owner, so an entry can tell that the owner is gone without touching the
    // element pointer, which may dangle by then.
    std::shared_ptr<LifeToken> life;
    bool alive() const { return life && life->alive; }
};

struct RegistryState {
    std::vector<Entry> layout, graphic;
    bool rebuildingLayout = false, rebuildingGraphics = false;
};

struct PassHook {
    int order;
    std::function<void()> fn;
};
std::vector<PassHook>& Hooks(CanvasPassPoint p) {
    static std::vector<PassHook> before, after;
    return p == CanvasPassPoint::BeforeLayout ? before : after;
}
void RunHooks(CanvasPassPoint p) {
    for (auto& h : Hooks(p)) Engine::SafeCall("canvas pass", h.fn);
}

RegistryState& R() {
    static RegistryState r;
    return r;
}

bool Add(std::vector<Entry>& list, CanvasElement& e) {
    // The liveness test matters when a new element sits at the address of a destroyed one: the
    // dead entry must not block it.
    for (auto& x : list)
        if (x.element == &e && x.alive()) return false;
    const Object* owner = e.elementOwner();
    if (!IsAlive(owner)) return false;
    list.push_back({&e, owner->life()});
    return true;
}

// Counts the element's transform and its ancestors: a top-level element gives 1, its child 2.
int Depth(const Entry& e) {
    int d = 0;
    for (Transform* t = e.element->elementTransform(); t; t = t->parent()) ++d;
    return d;
}

void Run(std::vector<Entry>& list, CanvasUpdate from, CanvasUpdate to, bool sortByDepth,
         void (CanvasElement::*complete)()) {
    std::vector<Entry> work;
    // Taking the entries out leaves the loops below on a list of their own, which callbacks cannot
    // change by registering or unregistering.
    work.swap(list);
    std::erase_if(work, [](const Entry& e) { return !e.alive(); });
    if (sortByDepth) {
        std::vector<std::pair<int, size_t>> order;
        for (size_t i = 0; i < work.size(); ++i) order.push_back({Depth(work[i]), i});
        // Parents are rebuilt before their children. Sorting depth and index pairs computes each
        // depth once, and the stable sort keeps registration order among equals: depths 3, 1, 3
        // run as second, first, third.
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Entry> sorted;
        for (auto& o : order) sorted.push_back(work[o.second]);
        work.swap(sorted);
    }
    // The stage is the outer loop, so the whole list finishes one stage before the next begins.
    // Liveness is tested before each call because an earlier rebuild may have destroyed the
    // element.
    for (int stage = static_cast<int>(from); stage <= static_cast<int>(to); ++stage)
        for (size_t i = 0; i < work.size(); ++i)
            if (work[i].alive()) {
                CanvasElement* el = work[i].element;
                Engine::SafeCall("canvas rebuild", [el, stage] { el->Rebuild(static_cast<CanvasUpdate>(stage)); });
            }
    // Completion callbacks wait until the last stage has run for the whole list.
    for (auto& e : work)
        if (e.alive()) {
            CanvasElement* el = e.element;
            Engine::SafeCall("canvas rebuild complete", [el, complete] { (el->*complete)(); });
        }
}

const bool kRegistered = (Engine::AddHook(Phase::Late, [] { CanvasUpdateRegistry::PerformUpdate(); }, 100),
                          Engine::OnReset([] { R() = RegistryState{}; }),
                          true);

}  // namespace

namespace CanvasUpdateRegistry {

bool RegisterCanvasElementForLayoutRebuild(CanvasElement& e) {
    // False means not queued, here as well as for a duplicate or a dead owner. A graphic
    // registration made during layout is accepted and still runs in the same pass.
    if (R().rebuildingLayout) return false;
    return Add(R().layout, e);
}

bool RegisterCanvasElementForGraphicRebuild(CanvasElement& e) {
    if (R().rebuildingGraphics) return false;
    return Add(R().graphic, e);
}

void UnRegisterCanvasElementForRebuild(CanvasElement& e) {
    for (auto* list : {&R().layout, &R().graphic})
        std::erase_if(*list, [&](const Entry& x) { return x.element == &e; });
}

bool IsRebuildingLayout() { return R().rebuildingLayout; }
bool IsRebuildingGraphics() { return R().rebuildingGraphics; }

bool AddPassHook(CanvasPassPoint point, int order, std::function<void()> fn) {
    auto& v = Hooks(point);
    v.push_back({order, std::move(fn)});
    // Lower orders run first, and hooks of equal order keep the order in which they were added.
    std::stable_sort(v.begin(), v.end(), [](const PassHook& a, const PassHook& b) { return a.order < b.order; });
    return true;
}

void PerformUpdate() {
    auto& r = R();
    if (r.rebuildingLayout || r.rebuildingGraphics) return;  // re-entered from a rebuild
    RunHooks(CanvasPassPoint::BeforeLayout);
    r.rebuildingLayout = true;
    Run(r.layout, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout, true, &CanvasElement::LayoutComplete);
    r.rebuildingLayout = false;
    r.rebuildingGraphics = true;
    Run(r.graphic, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender, false, &CanvasElement::GraphicUpdateComplete);
    // Cleared before the late hooks, so elements they register are accepted and wait for the next
    // pass.
    r.rebuildingGraphics = false;
    RunHooks(CanvasPassPoint::AfterGraphics);
}

}  // namespace CanvasUpdateRegistry
}  // namespace engine
