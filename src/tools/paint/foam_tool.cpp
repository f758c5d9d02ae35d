/*
 * Lays and removes foam blobs on a fixed set of grid points. foamsDictionary is the shared record:
 * a point with an entry is covered, and the number of entries drives both progress and completion.
 * AddFoam fills entries as the icon is dragged, and RemoveFoam, called by the shower, takes them
 * out. Entries go at once while their blobs are still shrinking, so counts never wait for an
 * animation.
 */
#include "src/tools/paint/foam_tool.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "src/core/messenger.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/pen_point.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/paint/tool_sounds.h"

using engine::Vec2;
using engine::Vec3;

// Laying and removing both build the key from the same stored grid point, never from the blob's
// randomly shifted position, so a lookup finds the entry that was made.
std::string FoamTool::Key(Vec2 g) { return FloatKeyText(g.x) + "-" + FloatKeyText(g.y); }

void FoamTool::Start() {
    BaseTool::Start();
    // This is a copy, so later changes to the shared points don't reach it until Start runs again.
    if (checkData && checkData->checkPoints) foamZonePoints = *checkData->checkPoints;
    if (m_groupStyle) foamsDictionary.clear();
}

void FoamTool::OnDragTool(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragTool(drag, e);
    if (auto tip = paint_tools::TipWorld(drag)) AddFoam(*tip);
}

void FoamTool::AddFoam(Vec3 worldPos) {
    auto* container = foamAddContainer.get();
    if (!container || !foamPrefab || !checkData) return;
    engine::Ref<FoamTool> self(this);
    const Vec3 local = container->InverseTransformPoint(worldPos);
    const Vec2 p{local.x, local.y};
    // Reach of the tip in container units: a gridSize.x of 50 gives 0.5. A point at exactly that
    // distance is not hit.
    const float hit = checkData->gridSize.x * 0.01f;
    const float total = static_cast<float>(checkData->checkPoints ? checkData->checkPoints->size() : 0);
    for (const Vec2& g : foamZonePoints) {
        const std::string key = Key(g);
        if (foamsDictionary.count(key) || !(Vec2::Distance(p, g) < hit)) continue;

        auto& blob = engine::Instantiate(foamPrefab, container);
        // The prefab's size has to be read before the scale is set to zero, since the growth
        // target is built from it.
        const float baseSize = blob.transform().localScale().x;
        blob.transform().setLocalScale({0, 0, 0});
        const float n = static_cast<float>(container->childCount());
        // Depth follows the number of children, so with three in the container z is -0.03; this
        // keeps overlapping blobs from all lying in one plane.
        blob.transform().setLocalPosition({g.x + engine::Random::Range(-randomOffset, randomOffset),
                                           g.y + engine::Random::Range(-randomOffset, randomOffset), -n * 0.01f});
        const float s = baseSize + engine::Random::Range(-randomScale, randomScale);
        auto grow = engine::Tweens::Scale(blob.transform(), s, 0.3f);
        if (!m_groupStyle) {
            // The blob may be rinsed off before it has finished growing, so the callback holds a
            // weak reference. The change is relative: the scale swings between s and 1.2 times s.
            engine::Ref<engine::Transform> bt(&blob.transform());
            grow.OnComplete([bt, s] {
                if (auto* t = bt.get())
                    engine::Tweens::Scale(*t, s * 0.2f, 1.f)
                        .SetRelative()
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo);
            });
        }
        // The entry must be stored before foamCount is read below, or the new blob would be
        // missing from the progress.
        foamsDictionary[key] = engine::Ref<engine::SceneObject>(&blob);
        paint_tools::PlayOnce(addFoamSound, addFoamSoundPath);

        const float c = static_cast<float>(foamCount());
        if (showProgress && total > 0.f) {
            Messenger::DispatchEvent("event_show_progress_indicator", gameObject().name());
            // Dividing by the rate makes the bar full at the completion threshold: 38 of 80 points
            // at 0.95 gives 0.475 / 0.95 = 0.5.
            Messenger::DispatchEvent("event_set_progress_indicator_progress", gameObject().name(),
                                     c / total / addFoamCompleteRate);
            if (!self) return;
        }
        if (!m_isComplete && total > 0.f && c / total >= addFoamCompleteRate) {
            // Set before the event, so a listener that lays more foam can't raise it twice. The
            // return follows because a listener may have destroyed this tool; other points near
            // the tip wait for the next drag step.
            m_isComplete = true;
            onAddComplete.Invoke();
            return;
        }
    }
}

void FoamTool::RemoveAnimation(engine::SceneObject& blob) {
    paint_tools::PlayOnce(removeFoamSound, removeFoamSoundPath);
    engine::Ref<engine::SceneObject> ref(&blob);
    auto& t = blob.transform();
    if (!m_groupStyle) engine::Tweens::MoveY(t, -0.3f, 0.3f).SetRelative();
    engine::Tweens::Scale(t, 0.f, m_groupStyle ? 0.25f : 0.3f).OnComplete([ref] {
        if (auto* o = ref.get()) engine::Destroy(*o);
    });
}

void FoamTool::RemoveFoam(Vec3 worldPos, float radius) {
    auto* container = foamAddContainer.get();
    if (!container) return;
    const Vec3 local = container->InverseTransformPoint(worldPos);
    const Vec2 p{local.x, local.y};
    for (const Vec2& g : foamZonePoints) {
        auto it = foamsDictionary.find(Key(g));
        if (it == foamsDictionary.end() || !(Vec2::Distance(p, g) < radius)) continue;
        // A removeRate of 30 needs a roll above 70. A miss leaves the blob in place for a later
        // step to try again.
        if (!m_groupStyle && !(engine::Random::Range(0, 100) > 100 - removeRate)) continue;
        if (auto* blob = it->second.get()) RemoveAnimation(*blob);
        // Frees the point at once, so it can take new foam and the shower's count right after this
        // call is already lower.
        foamsDictionary.erase(it);
    }
}

void FoamTool::OnDragToolEnd(PGUIDrag& drag, PointerEvent e) {
    BaseTool::OnDragToolEnd(drag, e);
    if (showProgress) Messenger::DispatchEvent("event_hide_progress_indicator");
}

void FoamTool::OnDisable() {
    if (auto* d = m_drag.get()) OnDragToolEnd(*d, nullptr);
}

void FoamTool::ResetStatus() {
    paint_tools::StopChannelByPath(dragingToolSoundPath);
    if (dragingToolSound) paint_tools::StopChannelById(m_dragingToolSoundId);
    if (auto* img = tool_default_Image.get(); img && m_tool_default_sprite) img->setSprite(m_tool_default_sprite);
    // With keepStatus the sounds and the icon are reset, but blobs and entries stay together, so
    // the count remains true.
    if (keepStatus) return;
    if (auto* container = foamAddContainer.get()) {
        // Walking by index works because RemoveAnimation destroys a blob when its tween ends, not
        // during this loop.
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* child = container->GetChild(i)) RemoveAnimation(child->gameObject());
    }
    if (dynamic_cast<FoamTool*>(currentTool.get())) currentTool = nullptr;
    ClearFoamData();
}

void FoamTool::DisableCurrentFoamTool() {
    auto* cur = dynamic_cast<FoamTool*>(currentTool.get());
    if (!cur) return;
    cur->ResetAnim();
    currentTool = nullptr;
    if (cur->tool_used_sprite)
        if (auto* img = cur->tool_default_Image.get()) img->setSprite(cur->m_tool_default_sprite);
}

void FoamGroupTool::ResetStatus() {
    // Done here first because the base reset returns early when keepStatus is set.
    ResetAnim();
    FoamTool::ResetStatus();
}
