// TriggerListener: on an object with a trigger collider, reports the enter, stay and
// exit contacts of a listed set of colliders, as events without arguments (callBack)
// and with (other object, own object) (callBack2O). Matching is by scene object: every
// listed collider on the other collider's object counts, once each. With triggerOnce
// each listed collider's entry is reported once for the life of the component.
#pragma once
#include <map>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_receiver2d.h"
#include "src/tools/sprite/plume_event_ext.h"

class TriggerListener : public engine::Component, public engine::Contact2DReceiver {
public:
    struct TriggerListenerCallBackO2 {
        PlumeEventExt2 onContactEnter, onContactStay, onContactExit;
    };
    struct TriggerListenerCallBack {
        engine::SceneEvent<> onContactEnter, onContactStay, onContactExit;
    };

    std::vector<engine::Ref<engine::Collider2D>> targetListenColliders;
    TriggerListenerCallBackO2 callBack2O;
    TriggerListenerCallBack callBack;
    bool triggerOnce = false;
    std::vector<engine::Ref<engine::Collider2D>> m_targetListenColliders;
    // Keyed by the collider's instance id (never reused, unlike an address); a mark
    // outlives the collider's removal from the list.
    std::map<int, bool> triggerStatus;

    // Colliders added before Start are kept: Start adds the scene's list after them.
    void addCollider(engine::Collider2D& col);
    void removeListenCollider(engine::Collider2D& col);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Listen(engine::Collider2D& col);
    // The listened colliders on `other`'s object, in list order.
    std::vector<engine::Collider2D*> Matches(engine::Collider2D& other) const;
};
