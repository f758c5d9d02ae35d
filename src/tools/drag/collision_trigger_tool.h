// CollisionTriggerTool: a tool icon dragged onto target areas. Its targets are 2D
// colliders that are live only while the tool is dragged; the drag engine reports what
// lies under the trigger by the "OnToolHover" and "OnToolHoverOut" messages, and the
// tool raises an event when it hovers a target, when it hovers no target, and every frame
// while it stays over a target. Owners read currentCollider and remove targets as they
// are done; a callback runs when the last one goes.
#pragma once
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "src/tools/base/base_tool.h"

class CollisionTriggerTool : public BaseTool {
public:
    bool sendHoverEvtOnce = false;
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    std::vector<engine::Ref<engine::Collider2D>> _colliders;
    engine::Ref<engine::Transform> collidersContainer;
    engine::Ref<engine::ParticleSystem> dragingParticle;
    engine::Ref<engine::ParticleSystem> hoverParticle;
    engine::Ref<engine::AudioSource> hoverAudio;
    int targetColliderCount = 0;
    int totalColliderCount = 0;

    engine::Collider2D* currentCollider() const { return m_currentCollider.get(); }
    engine::Event<>& onHoverCollisionsEvt() { return m_onHoverCollisions; }
    engine::Event<>& onHoverOutCollisionsEvt() { return m_onHoverOutCollisions; }
    engine::Event<>& onStayInCollisionsEvt() { return m_onStayInCollisions; }
    bool isStayInTarget() const { return m_isStayInTarget; }

    void AddCollider(engine::Collider2D* col, engine::SceneObject* indicator);
    void RemoveCurrentCollider(const std::function<void()>& completeCallBack, bool destory);
    void RemoveTargetCollider(engine::Collider2D* col, const std::function<void()>& completeCallBack, bool destory);

    void Start() override;
    void Update() override;
    void ResetStatus() override;
    void InitStatus() override {}
    void OnDragToolBegin(PGUIDrag& drag, PointerEvent e) override;
    void OnDragToolEnd(PGUIDrag& drag, PointerEvent e) override;
    virtual void OnToolHover(const ColliderList& hoverObjs);
    // Also when the tool is over colliders none of which is a target.
    virtual void OnToolHoverOut();
    // A drop over a target the tool is not already over is taken as reaching it.
    void OnToolDrop(const ColliderList& dropObjs);

    static void Messages(engine::MessageTable& t) {
        BaseTool::Messages(t);
        t.on("OnToolHover", &CollisionTriggerTool::OnToolHover);
        t.on("OnToolHoverOut", &CollisionTriggerTool::OnToolHoverOut);
        t.on("OnDrop", &CollisionTriggerTool::OnToolDrop);
    }

private:
    void SetTargetsEnabled(bool on);
    engine::Collider2D* FirstTarget(const ColliderList& found) const;
    int m_sendCount = 0;
    engine::Ref<engine::Collider2D> m_currentCollider;
    engine::Event<> m_onHoverCollisions, m_onHoverOutCollisions, m_onStayInCollisions;
    bool m_isStayInTarget = false;
};
