/*
 * Keeps the list of enabled canvases, answers which canvas in a hierarchy decides sorting and
 * camera, and fits root canvases to the screen. Placement runs before layout in each update pass,
 * and also straight after changes that affect it, such as enabling, reparenting or a new camera.
 * Changes to sorting, mode or hierarchy mark the draw lists dirty. A canvas counts as root when no
 * ancestor holds an active, enabled canvas, so enabling or disabling one changes the answer for
 * those below it; that is why both notify the whole subtree.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_draw_lists.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it is ready even when called during static
// initialisation. The entries are references that can go empty, and readers have to check them.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
Event<>& WillRender() {
    static Event<> e;
    return e;
}
void NotifyHierarchy(SceneObject& root) {
    // The behaviours are gathered before any callback runs, because a callback may destroy some of
    // them or change the hierarchy. A destroyed one then reads as null and is skipped.
    std::vector<Ref<UIBehaviour>> list;
    for (UIBehaviour* b : root.GetComponentsInChildren<UIBehaviour>(true)) list.emplace_back(b);
    for (auto& r : list)
        if (UIBehaviour* b = r.get()) Engine::SafeCall("OnCanvasHierarchyChanged", [b] { b->OnCanvasHierarchyChanged(); });
}
void PlaceRoots() {
    // AllCanvases returns a separate vector, so a canvas enabled or disabled during placement does
    // not disturb this loop.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isRootCanvas()) c->UpdateRootPlacement();
}
// The initialiser exists for its side effects: it registers the reset handler and the pass hooks
// during static initialisation. Order -100 puts both hooks ahead of those with a higher order at
// the same point.
const bool kRegistered = (Engine::OnReset([] {
                              Registry().clear();
                              WillRender().RemoveAllListeners();
                          }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::BeforeLayout, -100, [] { PlaceRoots(); }),
                          CanvasUpdateRegistry::AddPassHook(CanvasPassPoint::AfterGraphics, -100,
                                                            [] { WillRender().Invoke(); }),
                          true);
}  // namespace

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
    auto& r = Registry();
    // Dead references go first; the search after it then keeps a canvas from being listed twice.
    std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(r.begin(), r.end(), Ref<Canvas>(this)) == r.end()) r.emplace_back(this);
    RenderQueue::Register(*this, *this);
    // The root gets its size before the subtree is notified, so callbacks that read the rectangle
    // see the placed one.
    UpdateRootPlacement();
    NotifyHierarchy(gameObject());
    UIDrawLists::MarkDirty();
}

void Canvas::OnDisable() {
    RenderQueue::Unregister(*this);
    UIDrawLists::MarkDirty();
    // Leaves the list before notifying, so callbacks that ask for all canvases no longer find this
    // one.
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
    NotifyHierarchy(gameObject());
}

void Canvas::OnTransformParentChanged() {
    UIDrawLists::MarkDirty();
    UpdateRootPlacement();
    NotifyHierarchy(gameObject());
}

// Sorting and placement decide the order of every canvas's draw list.
void Canvas::setSortingOrder(int o) {
    if (o == sortingOrder_) return;
    sortingOrder_ = o;
    UIDrawLists::MarkDirty();
}
void Canvas::setSortingLayerID(int id) {
    if (id == sortingLayerID_) return;
    sortingLayerID_ = id;
    UIDrawLists::MarkDirty();
}
void Canvas::setOverrideSorting(bool o) {
    if (o == overrideSorting_) return;
    overrideSorting_ = o;
    UIDrawLists::MarkDirty();
}

void Canvas::setRenderMode(RenderMode m) {
    renderMode_ = m;
    UIDrawLists::MarkDirty();
    UpdateRootPlacement();
}

Camera* Canvas::worldCamera() const { return UICamera::FromComponent(worldCamera_.get()); }
void Canvas::setWorldCamera(Camera* cam) {
    worldCamera_.reset(cam ? UICamera::AsComponent(cam) : nullptr);
    UIDrawLists::MarkDirty();
    UpdateRootPlacement();
}
void Canvas::setPlaneDistance(float d) {
    planeDistance_ = d;
    UpdateRootPlacement();
}
void Canvas::setScaleFactor(float f) {
    // A zero or negative factor is ignored, since placement divides the screen size by it.
    if (f <= 0) return;
    scaleFactor_ = f;
    UpdateRootPlacement();
}

Canvas* Canvas::On(const SceneObject& obj) {
    for (auto& c : obj.components())
        if ((c->kindBits() & UIKind::Canvas) && c->alive()) return static_cast<Canvas*>(c.get());
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (Canvas* c = On(*o); c && c->isActiveAndEnabled()) return false;
    return true;
}

// Walks to the very top without stopping, so the highest active canvas wins. With no such ancestor
// the result is this canvas, even when it is disabled itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const SceneObject* o = gameObject().parent(); o; o = o->parent())
        if (Canvas* c = On(*o); c && c->isActiveAndEnabled()) root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    // The root's mode and camera count, not this canvas's own, so nested canvases map points as
    // their root does.
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera();
    if (cam && UICamera::Usable(*cam)) return cam;
    return nullptr;
}

// The walk begins at this canvas and stops at the first active one that overrides sorting or is a
// root. A nested canvas with order 5 under a root with order 2 yields 2, or 5 once it overrides
// sorting.
int Canvas::effectiveSortingOrder() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = On(t->gameObject()); c && c->isActiveAndEnabled())
            if (c->overrideSorting_ || c->isRootCanvas()) return c->sortingOrder_;
    return sortingOrder_;
}

int Canvas::effectiveSortingLayerID() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = On(t->gameObject()); c && c->isActiveAndEnabled())
            if (c->overrideSorting_ || c->isRootCanvas()) return c->sortingLayerID_;
    return sortingLayerID_;
}

void Canvas::UpdateRootPlacement() {
    if (!alive() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (cam && !UICamera::Usable(*cam)) cam = nullptr;
    Vec2 screen = cam ? UICamera::PixelSize(*cam) : Input::screenSize();
    if (screen.x <= 0 || screen.y <= 0) screen = Input::screenSize();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
        float f = scaler->ComputeScaleFactor(screen);
        // A factor of zero or less is dropped and the previous one stays, which keeps the division
        // below valid.
        if (f > 0) scaleFactor_ = f;
    }
    float s = scaleFactor_;
    // Size times scale gives back the screen: 1536 x 2272 pixels at factor 2 make a canvas of 768
    // x 1136 units.
    Vec2 size{screen.x / s, screen.y / s};
    // Each property is compared before it is written, so a pass in which nothing changed calls no
    // setter.
    if (!(rt->anchorMin() == Vec2{})) rt->setAnchorMin({});
    if (!(rt->anchorMax() == Vec2{})) rt->setAnchorMax({});
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->setPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->setSizeDelta(size);
    // The pivot is the centre, so the position is the middle of the screen in pixels.
    Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
    Quat rot;
    Vec3 scale{s, s, 1};
    if (cam) {
        rot = UICamera::Rotation(*cam);
        pos = UICamera::Position(*cam) + rot * Vec3::forward() * planeDistance_;
        // One canvas unit covers s pixels, and each pixel has a world size at the plane's
        // distance. With s 2 and 0.005 world units per pixel the scale is 0.01.
        float k = s * UICamera::WorldPerPixel(*cam, planeDistance_);
        scale = {k, k, k};
    }
    if (!(rt->localScale() == scale)) rt->setLocalScale(scale);
    if (!(rt->localPosition() == pos)) rt->setLocalPosition(pos);
    Quat cur = rt->localRotation();
    if (cur.x != rot.x || cur.y != rot.y || cur.z != rot.z || cur.w != rot.w) rt->setLocalRotation(rot);
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }
Event<>& Canvas::willRenderCanvases() { return WillRender(); }

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    for (auto& r : Registry())
        if (Canvas* c = r.get()) out.push_back(c);
    return out;
}

}  // namespace engine
