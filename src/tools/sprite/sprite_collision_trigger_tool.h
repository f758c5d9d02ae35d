// SpriteCollisionTriggerTool: a dragged sprite tool with its own target colliders,
// live only while it is dragged. When the first collider under its trigger belongs to
// one of the targets' objects it raises onHover (once until it has flown back, with
// sendHoverOnce).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/drag/drag_types.h"
#include "src/tools/drag/sprite_drag.h"

// The handlers are virtual, and the base versions do the switching of targets, sprites and sounds.
// An override that leaves out the base call loses that part.
class SpriteCollisionTriggerTool : public engine::Component {
public:
    // Shown during the drag. Null leaves the picture as it is.
    std::shared_ptr<engine::Sprite> usedSprite;
    engine::Ref<engine::SceneObject> shadow;
    // Entries may be empty and are skipped.
    std::vector<engine::Ref<engine::Collider2D>> cols;
    // Also selects how the hover sound is played: as an effect when true, as music when false.
    bool sendHoverOnce = false;
    engine::Ref<SpriteDrag> m_drag;
    // Set by each accepted hover, but it blocks further ones just when sendHoverOnce is on.
    bool m_isSendedHover = false;
    engine::Event<> m_onHover, m_onBeginDrag, m_onEndDrag;
    // Holds the accepted target from the hover until hover-out or the end of the drag.
    engine::Ref<engine::Collider2D> m_hoverCollider2D;
    engine::Ref<engine::SpriteRenderer> m_render;
    std::shared_ptr<engine::Sprite> m_default;
    // An empty path means that sound is skipped.
    std::string beginDragSoundPath, draggingSoundPath, hoverSoundPath, startDragSoundTipPath;
    engine::Ref<engine::ParticleSystem> dragingParticle;
    // tips is hidden when a drag begins and is not shown again by this class. draggingTips is
    // visible during the drag.
    engine::Ref<engine::Transform> tips, draggingTips;

    engine::Event<>& onHover() { return m_onHover; }
    engine::Event<>& onBeginDrag() { return m_onBeginDrag; }
    engine::Event<>& onEndDrag() { return m_onEndDrag; }
    engine::Collider2D* hoverCollider2D() const { return m_hoverCollider2D.get(); }
    const std::shared_ptr<engine::Sprite>& defaultSprite() const { return m_default; }

    void Start() override;
    void OnDisable() override;
    virtual void OnTweenBackAction(SpriteDrag& drag);
    virtual void OnToolHover(engine::SceneObject& dragged);
    virtual void OnToolHover(const ColliderList& under);
    virtual void OnToolHoverOut();
    virtual void OnBeginDragAction(SpriteDrag& drag);
    virtual void OnEndDragAction(SpriteDrag& drag);

    // Both overloads share one message name and differ by argument type. The casts are needed
    // because the plain address of an overloaded method is ambiguous.
    static void Messages(engine::MessageTable& t) {
        t.on("OnToolHover", static_cast<void (SpriteCollisionTriggerTool::*)(const ColliderList&)>(
                                &SpriteCollisionTriggerTool::OnToolHover));
        t.on("OnToolHover", static_cast<void (SpriteCollisionTriggerTool::*)(engine::SceneObject&)>(
                                &SpriteCollisionTriggerTool::OnToolHover));
        t.on("OnToolHoverOut", &SpriteCollisionTriggerTool::OnToolHoverOut);
    }

private:
    void EndStep();
    void SetTargets(bool on);
};
