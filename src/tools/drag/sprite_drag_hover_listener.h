// SpriteDragHoverListener: sits beside a SpriteDrag and turns the drag's hover,
// hover-out and drop messages into events about a list of wanted targets (picked up,
// entered, stayed over, left, dropped on a target or on nothing), and shows an
// indicator beside each target while the object is dragged.
#pragma once
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/physics/collider2d.h"
#include "src/tools/drag/drag_types.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/sprite/plume_event_ext.h"

class SpriteDragHoverListener : public engine::Component {
public:
    using Event1 = PlumeEventExt1;
    using Event2 = PlumeEventExt2;
    struct HoveCallBack {
        Event2 OnHoverInEvent;    // (dragged, target): still over the same target
        Event1 OnHoverOutEvent;   // (dragged): over no target
        Event1 OnPickEvent;       // (dragged): the drag began
        Event1 OnDropEvent;       // (dragged): a drop, before anything else
        Event2 OnHoverEnterEvent; // (dragged, target): over a new target
        Event2 OnHoverExitEvent;  // (dragged, target): left the target
        Event2 OnDropInEvent;     // (dragged, target): dropped on a target
        Event1 OnDropOutEvent;    // (dragged): dropped on nothing at all
    };

    HoveCallBack callBack;
    std::vector<engine::Ref<engine::Collider2D>> specifiedTargets;
    std::vector<engine::Ref<engine::Transform>> specifiedTargetIndicators;
    engine::Ref<SpriteDrag> dragger;

    int RemovedSpecifiedTargetCount() const { return removedSpecifiedTargetCount; }
    void AddSpecifiedTarget(engine::Collider2D* target, engine::Transform* indicator);
    void RemoveSpecifiedTarget(engine::SceneObject& obj, bool destory);
    void RemoveSpecifiedTarget(engine::Collider2D* target, bool destory);
    int targetCount() const { return static_cast<int>(specifiedTargets.size()); }
    void HideTargetIndicator(engine::Collider2D* target);
    void HideTargetIndicator(engine::SceneObject& obj);
    void SetIndicatorVisiable(bool visible);
    bool IsSpecifiedTarget(const engine::Collider2D* col) const;
    void StopDragState() {}
    void BackPosition() {}

    void Awake() override;
    void Start() override;

    void OnHover(const ColliderList& found);
    void OnHoverObject(engine::SceneObject&) {}
    void OnHoverOut();
    void OnDrop(const ColliderList& found);
    void OnDropObject(engine::SceneObject&) {}

    static void Messages(engine::MessageTable& t) {
        t.on("OnHover", &SpriteDragHoverListener::OnHover);
        t.on("OnHover", &SpriteDragHoverListener::OnHoverObject);
        t.on("OnHoverOut", &SpriteDragHoverListener::OnHoverOut);
        t.on("OnDrop", &SpriteDragHoverListener::OnDrop);
        t.on("OnDrop", &SpriteDragHoverListener::OnDropObject);
    }

private:
    void OnPick(SpriteDrag& drag);
    engine::Collider2D* FirstTarget(const ColliderList& found) const;
    engine::SceneObject& Dragged();
    std::map<const engine::Collider2D*, engine::Ref<engine::Transform>> _specifiedTargetsIndicator;
    engine::Ref<engine::Collider2D> _hoveringCollider;
    int removedSpecifiedTargetCount = 0;
};
