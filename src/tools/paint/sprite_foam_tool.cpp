/*
 * Two sprite tools work on one set of blobs: SpriteFoamTool places them at grid points near the
 * dragged tip, and SpriteFoamCleanTool sweeps them away. The first keeps a dictionary with at most
 * one blob per point key; the second holds no blobs and acts through RemoveFoam and IsCleanOver of
 * its foamTool. Both attach to a SpriteDrag in Start, detach in OnDestroy and switch sprite, tips
 * and sounds from its actions. Finishing has two stages: m_isOver is set during the drag, then the
 * icon travels back and OnTweenBack raises onComplete.
 */
#include "src/tools/paint/sprite_foam_tool.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/tools/paint/foam_tool.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/paint/tool_sounds.h"

using engine::Vec2;
using engine::Vec3;

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* go = o.get()) go->SetActive(on);
}

// The renderer of the drag's target when it has one, else of the own object.
engine::SpriteRenderer* RendererOf(SpriteDrag* drag, const engine::Component& self) {
    if (drag)
        if (auto* t = drag->dragTarget.get())
            if (auto* r = t->gameObject().GetComponent<engine::SpriteRenderer>()) return r;
    return self.GetComponent<engine::SpriteRenderer>();
}

// World position of the working tip: the trigger point if set, else the drag target, else the
// dragged object itself.
Vec3 TipOf(SpriteDrag& drag) {
    if (auto* t = drag.triggerPos.get()) return t->position();
    if (auto* t = drag.dragTarget.get()) return t->position();
    return drag.transform().position();
}

}  // namespace

// ---------------------------------------------------------------- foam

int SpriteFoamTool::Total() const {
    // Zero without data, so callers test the total before dividing by it.
    return m_checkData && m_checkData->checkPoints ? static_cast<int>(m_checkData->checkPoints->size()) : 0;
}

void SpriteFoamTool::Start() {
    m_Drager = engine::Ref<SpriteDrag>(GetComponent<SpriteDrag>());
    if (auto* d = m_Drager.get()) {
        d->OnBeginDragAction.AddListener(this, &SpriteFoamTool::OnBeginDrag);
        d->OnDragAction.AddListener(this, &SpriteFoamTool::OnDrag);
        d->OnEndDragAction.AddListener(this, &SpriteFoamTool::OnEndDrag);
        d->OnTweenBackAction.AddListener(this, &SpriteFoamTool::OnTweenBack);
    }
    m_render = engine::Ref<engine::SpriteRenderer>(RendererOf(m_Drager.get(), *this));
    // The resting sprite is read here, before a drag can swap in the used one.
    if (auto* r = m_render.get()) m_default = r->sprite;
    // Comes last because Init switches dragging on through m_Drager.
    if (checkData) Init(checkData);
}

void SpriteFoamTool::OnDestroy() {
    // Takes back each listener added in Start, so the drag component does not call a destroyed
    // tool.
    if (auto* d = m_Drager.get()) {
        d->OnBeginDragAction.RemoveListener(this, &SpriteFoamTool::OnBeginDrag);
        d->OnDragAction.RemoveListener(this, &SpriteFoamTool::OnDrag);
        d->OnEndDragAction.RemoveListener(this, &SpriteFoamTool::OnEndDrag);
        d->OnTweenBackAction.RemoveListener(this, &SpriteFoamTool::OnTweenBack);
    }
}

void SpriteFoamTool::Init(std::shared_ptr<ScribbleCheckData> data) {
    m_checkData = std::move(data);
    // The points are copied, so later changes to the shared list do not reach this tool's zone.
    // Null data gives an empty zone.
    foamZonePoints = m_checkData && m_checkData->checkPoints ? *m_checkData->checkPoints : std::vector<Vec2>{};
    foamsDictionary.clear();
    m_isOver = false;
    if (auto* d = m_Drager.get()) d->setCanDrag(true);
}

void SpriteFoamTool::OnBeginDrag(SpriteDrag&) {
    paint_tools::PlayOnce(nullptr, startDragSoundPath);
    paint_tools::PlayChannel(nullptr, dragingToolSoundPath, true, true);
    paint_tools::PlayChannel(nullptr, startDragSoundTipPath, false, false);
    if (used)
        if (auto* r = m_render.get()) r->sprite = used;
    Show(tip, false);
    Show(draggingTip, true);
}

void SpriteFoamTool::OnDrag(SpriteDrag& drag) {
    if (m_isOver) return;
    auto* container = foamAddContainer.get();
    if (!container || !foamPrefab || !m_checkData) return;
    engine::Ref<SpriteFoamTool> self(this);
    // The grid points are in the container's local units, so the tip is brought into that space
    // before distances are taken.
    const Vec3 local = container->InverseTransformPoint(TipOf(drag));
    const Vec2 p{local.x, local.y};
    // 100 pixels make a unit: a spacing of 32 pixels gives a reach of 0.32. Only the x spacing
    // counts.
    const float hit = m_checkData->gridSize.x * 0.01f;
    const float total = static_cast<float>(Total());
    for (const Vec2& g : foamZonePoints) {
        const std::string key = FoamTool::Key(g);
        // A point that already has a blob is passed over, so rubbing the same place adds nothing.
        // The tip must be nearer than the reach, not just at it.
        if (foamsDictionary.count(key) || !(Vec2::Distance(p, g) < hit)) continue;
        auto& blob = engine::Instantiate(foamPrefab, container);
        // The prefab's own size is read before the scale is zeroed; the tween grows the blob back
        // to about that size.
        const float baseSize = blob.transform().localScale().x;
        blob.transform().setLocalScale({0, 0, 0});
        const float n = static_cast<float>(container->childCount());
        // The offset moves only the picture, as the dictionary and the distance test keep using
        // the grid point. Depth follows the child count: with 10 children z is -0.1, with 11 it is
        // -0.11.
        blob.transform().setLocalPosition({g.x + engine::Random::Range(-randomOffset, randomOffset),
                                           g.y + engine::Random::Range(-randomOffset, randomOffset), -n * 0.01f});
        engine::Tweens::Scale(blob.transform(), baseSize + engine::Random::Range(-randomScale, randomScale), 0.3f);
        // Entered before the completion test, so the new blob counts towards it.
        foamsDictionary[key] = engine::Ref<engine::SceneObject>(&blob);
        paint_tools::PlayOnce(nullptr, addFoamSoundPath);
        // Reaching the rate is enough here: with 40 points and a rate of 0.75, the 30th blob
        // finishes the foam.
        if (total > 0.f && foamCount() / total >= addFoamCompleteRate) {
            paint_tools::StopChannelByPath(dragingToolSoundPath);
            // Set before the drag is ended, because OnTweenBack reads it to decide whether to
            // raise onComplete.
            m_isOver = true;
            if (auto* r = m_render.get()) r->sprite = m_default;
            Show(draggingTip, false);
            // End the drag before switching dragging off: a switched-off drag engine has
            // no drag left to end and would never return.
            drag.EndDragAndBackPosition();
            drag.setCanDrag(false);
            drag.transform().setLocalScale({1, 1, 1});
            // The finishing blob leaves without an onProgress call; the end is reported by
            // onComplete after the icon's return.
            return;
        }
    }
    // The added share makes the value reach 1 at the completion rate instead of at full cover.
    // With a rate of 0.75, 20 of 40 blobs report 0.5 + 0.25 = 0.75, and 30 would give 1.
    if (onProgress && total > 0.f) onProgress(foamCount() / total + (1.f - addFoamCompleteRate));
}

void SpriteFoamTool::OnEndDrag(SpriteDrag&) {
    paint_tools::StopChannelByPath(dragingToolSoundPath);
    if (auto* r = m_render.get()) r->sprite = m_default;
    Show(draggingTip, false);
}

void SpriteFoamTool::OnTweenBack(SpriteDrag& drag) {
    engine::Ref<SpriteFoamTool> self(this);
    if (m_isOver) drag.setCanDrag(false);  // the return switches dragging back on
    if (m_isOver && onComplete) onComplete();
    // onComplete may destroy this tool, so the sprite is restored only if it still exists.
    if (!self) return;
    if (auto* r = m_render.get()) r->sprite = m_default;
}

// The radius is in the container's local units, not in pixels or world units. SpriteFoamCleanTool
// calls this on each drag step.
void SpriteFoamTool::RemoveFoam(Vec3 worldPos, float radius) {
    auto* container = foamAddContainer.get();
    if (!container) return;
    const Vec3 local = container->InverseTransformPoint(worldPos);
    const Vec2 p{local.x, local.y};
    for (const Vec2& g : foamZonePoints) {
        auto it = foamsDictionary.find(FoamTool::Key(g));
        if (it == foamsDictionary.end() || !(Vec2::Distance(p, g) < radius)) continue;
        if (auto* blob = it->second.get()) {
            paint_tools::PlayOnce(nullptr, removeFoamSoundPath);
            // The blob can be destroyed by others while it shrinks, so the callback tests a Ref.
            engine::Ref<engine::SceneObject> ref(blob);
            engine::Tweens::Scale(blob->transform(), 0.f, 0.25f).OnComplete([ref] {
                if (auto* o = ref.get()) engine::Destroy(*o);
            });
        }
        // The entry goes at once, not when the shrinking ends, so the blob stops counting and the
        // next drag step does not start a second tween on it. The loop walks foamZonePoints, so
        // erasing here does not disturb it.
        foamsDictionary.erase(it);
    }
    const int total = Total();
    // Here progress is the share already removed: 10 blobs left of 40 report 0.75. It is reported
    // even when this call removed nothing.
    if (onProgress && total > 0) onProgress(1.f - static_cast<float>(foamCount()) / static_cast<float>(total));
}

// ---------------------------------------------------------------- shower

void SpriteFoamCleanTool::Start() {
    m_drag = engine::Ref<SpriteDrag>(GetComponent<SpriteDrag>());
    if (auto* d = m_drag.get()) {
        d->OnTweenBackAction.AddListener(this, &SpriteFoamCleanTool::OnTweenBack);
        d->OnDragAction.AddListener(this, &SpriteFoamCleanTool::OnDragAction);
        d->OnBeginDragAction.AddListener(this, &SpriteFoamCleanTool::OnBeginDragAction);
        d->OnEndDragAction.AddListener(this, &SpriteFoamCleanTool::OnEndDragAction);
    }
    // Needs m_drag from above, since the drag's target is searched for a renderer first.
    m_render = engine::Ref<engine::SpriteRenderer>(RendererOf(m_drag.get(), *this));
    if (auto* r = m_render.get()) m_default = r->sprite;
}

void SpriteFoamCleanTool::OnDestroy() {
    if (auto* d = m_drag.get()) {
        d->OnTweenBackAction.RemoveListener(this, &SpriteFoamCleanTool::OnTweenBack);
        d->OnDragAction.RemoveListener(this, &SpriteFoamCleanTool::OnDragAction);
        d->OnBeginDragAction.RemoveListener(this, &SpriteFoamCleanTool::OnBeginDragAction);
        d->OnEndDragAction.RemoveListener(this, &SpriteFoamCleanTool::OnEndDragAction);
    }
}

void SpriteFoamCleanTool::OnBeginDragAction(SpriteDrag&) {
    if (used)
        if (auto* r = m_render.get()) r->sprite = used;
    Show(tip, false);
    Show(draggingTip, true);
    if (auto* p = dragParticle.get()) p->Play();
    paint_tools::PlayOnce(nullptr, startDragSoundPath);
    paint_tools::PlayChannel(nullptr, dragingToolSoundPath, true, false);
    paint_tools::PlayChannel(nullptr, startDragSoundTipPath, false, false);
}

void SpriteFoamCleanTool::OnDragAction(SpriteDrag& drag) {
    auto& t = drag.transform();
    Vec3 lp = t.localPosition();
    // The icon is held at or below maxY in its parent's space, and this is done before TipOf reads
    // the position used for removing foam.
    if (lp.y > maxY) {
        lp.y = maxY;
        t.setLocalPosition(lp);
    }
    auto* foam = foamTool.get();
    if (!foam) return;
    foam->RemoveFoam(TipOf(drag), triggerRadius);
    // Asked after the removal, so the step that takes the last blob also finishes the tool.
    if (foam->IsCleanOver()) Over();
}

void SpriteFoamCleanTool::Over() {
    paint_tools::StopChannelByPath(dragingToolSoundPath);
    // As in SpriteFoamTool, this must be set before the drag ends, or the return could finish
    // without onComplete.
    m_isOver = true;
    if (auto* d = m_drag.get()) {
        d->EndDragAndBackPosition();  // before switching off, as SpriteFoamTool
        d->setCanDrag(false);
    }
    // No method of this class adds a collider again, so finishing is final for this object.
    if (auto* c = GetComponent<engine::Collider2D>()) engine::Destroy(*c);
    if (auto* p = dragParticle.get()) p->Stop();
    Show(tip, false);
    Show(draggingTip, false);
}

void SpriteFoamCleanTool::OnEndDragAction(SpriteDrag&) {
    paint_tools::StopChannelByPath(dragingToolSoundPath);
    Show(draggingTip, false);
    if (auto* p = dragParticle.get()) p->Stop();
}

void SpriteFoamCleanTool::OnTweenBack(SpriteDrag& drag) {
    engine::Ref<SpriteFoamCleanTool> self(this);
    // Over has already switched dragging off, but the return switches it on again.
    if (m_isOver) drag.setCanDrag(false);
    if (m_isOver && onComplete) onComplete();
    if (!self) return;
    // The used sprite stays on during the way back; SpriteFoamTool already changes it when the
    // drag ends.
    if (auto* r = m_render.get()) r->sprite = m_default;
}
