/*
 * Collects the graphics under a screen point for one canvas and keeps a list of the enabled
 * raycasters. Enabling adds an instance to the registry, disabling removes it, and All() hands out
 * those still active. Raycast refreshes the shared draw lists, turns the point into a ray, then
 * runs cheap flag checks before the rectangle test and the virtual filter test. Hits are appended
 * unsorted, carrying the batch keys needed to order them.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_draw_lists.h"

namespace engine {

namespace {
std::vector<Ref<GraphicRaycaster>>& Registry() {
    static std::vector<Ref<GraphicRaycaster>> r;
    return r;
}
// The comma expression makes static initialisation install the reset hook, which empties the
// registry.
const bool kRegistered = (Engine::OnReset([] { Registry().clear(); }), true);
}  // namespace

void GraphicRaycaster::OnEnable() {
    EnsureRectTransform(gameObject());
    auto& r = Registry();
    std::erase_if(r, [](auto& x) { return !x; });
    if (std::find(r.begin(), r.end(), Ref<GraphicRaycaster>(this)) == r.end()) r.emplace_back(this);
}
void GraphicRaycaster::OnDisable() {
    std::erase_if(Registry(), [this](auto& x) { return !x || x.get() == this; });
}

// Returns a fresh vector of non-owning pointers, so the registry can change while a caller walks
// the result.
std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    std::vector<GraphicRaycaster*> out;
    for (auto& r : Registry())
        if (GraphicRaycaster* g = r.get(); g && g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled()) return;
    UIDrawLists::EnsureFresh();
    bool root = own->isRootCanvas();
    const Camera* cam = own->eventCamera();
    Vec3 rayOrigin, rayDir;
    RectTransformUtility::ScreenPointToRay(cam, data.position, rayOrigin, rayDir);
    for (const UICanvasBatch& batch : UIDrawLists::Batches()) {
        // A root canvas answers for every batch under its root; a nested one only for its own.
        if (root ? batch.root.get() != own : batch.canvas.get() != own) continue;
        for (auto it = batch.records.rbegin(); it != batch.records.rend(); ++it) {
            if (!it->hitTestable) continue;
            Graphic* g = it->graphic.get();
            if (!g || !g->raycastTarget() || g->depth() < 0 || g->culled() || !g->isActiveAndEnabled()) continue;
            if (!g->RayHitsRect(rayOrigin, rayDir)) continue;
            const RectTransform& rt = g->rectTransform();
            if (ignoreReversedGraphics) {
                Vec3 fwd = rt.rotation() * Vec3::forward();
                // A graphic facing the viewer has its forward along the ray; edge-on (zero) counts
                // as reversed.
                if (Vec3::Dot(fwd, rayDir) <= 0) continue;
            }
            if (!g->Raycast(data.position, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<SceneObject>(&g->gameObject());
            r.canvas = Ref<Canvas>(own);
            Vec3 n = rt.rotation() * Vec3::forward();
            float denom = Vec3::Dot(n, rayDir);
            // Ray and plane intersection: origin z -10, plane z 5 and direction (0, 0, 1) give t =
            // 15. A near-parallel ray takes 0, avoiding the division.
            float t = std::fabs(denom) > 1e-6f ? Vec3::Dot(rt.position() - rayOrigin, n) / denom : 0.f;
            r.worldPosition = rayOrigin + rayDir * t;
            r.distance = cam ? t : 0.f;
            r.worldNormal = n * -1.f;
            r.depth = g->depth();
            r.sortingLayer = batch.sortingLayerID;
            r.sortingOrder = batch.sortingOrder;
            r.rank = batch.rank;
            r.screenPosition = data.position;
            results.push_back(r);
        }
    }
}

}  // namespace engine
