// SpriteDragTool: dress-up of a sprite dragged by the SpriteDrag on the same object: a
// picture for the dragged state, sounds, a particle effect, hints; the drag can be
// kept inside a zone (dragZone's bounds), and drag frames that move the sprite more
// than moveDistance raise onDragMove.
#pragma once
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/drag/sprite_drag.h"

class SpriteDragTool : public engine::Component {
public:
    engine::Ref<SpriteDrag> m_drag;
    std::shared_ptr<engine::Sprite> usedSprite;
    engine::Event<> m_onDragMove;
    std::string beginDragSoundPath, draggingSoundPath, hoverSoundPath, startDragSoundTipPath;
    engine::Ref<engine::ParticleSystem> dragingParticle;
    engine::Ref<engine::Transform> tips, draggingTips;
    engine::Ref<engine::Collider2D> dragZone;
    float moveDistance = 0.02f;
    engine::Vec2 m_dragPos;
    std::shared_ptr<engine::Sprite> m_defaultSprite;
    engine::Ref<engine::SpriteRenderer> m_sr;

    engine::Event<>& onDragMove() { return m_onDragMove; }

    void Start() override;
    void OnDisable() override;
    virtual void OnDragAction(SpriteDrag& drag);
    virtual void OnBeginDragAction(SpriteDrag& drag);
    virtual void OnEndDragAction(SpriteDrag& drag);

private:
    engine::Transform* Target() const;
};
