/*
 * Dresses up a dragged sprite and watches how far it moves. Start subscribes three handlers to the
 * SpriteDrag: the first saves the sprite and the starting position, the second clamps and measures
 * on drag events, and the third restores the look. m_dragPos carries the last position from one
 * call to the next.
 */
#include "src/tools/sprite/sprite_drag_tool.h"

#include <algorithm>

#include "src/core/audio_manager.h"

engine::Transform* SpriteDragTool::Target() const {
    SpriteDrag* d = m_drag.get();
    if (!d) return nullptr;
    // Resolved on every call, so a dragTarget assigned after Start is respected.
    return d->dragTarget ? d->dragTarget.get() : &d->transform();
}

void SpriteDragTool::Start() {
    m_drag = GetComponent<SpriteDrag>();
    SpriteDrag* d = m_drag.get();
    if (!d) {
        engine::Log::Warning("SpriteDragTool: no SpriteDrag on " + gameObject().name());
        return;
    }
    d->OnBeginDragAction.AddListener(this, &SpriteDragTool::OnBeginDragAction);
    d->OnEndDragAction.AddListener(this, &SpriteDragTool::OnEndDragAction);
    d->OnDragAction.AddListener(this, &SpriteDragTool::OnDragAction);
}

void SpriteDragTool::OnBeginDragAction(SpriteDrag&) {
    engine::Transform* t = Target();
    m_sr = t ? t->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (engine::SpriteRenderer* sr = m_sr.get()) {
        // Saved at each pick-up, so a sprite changed between drags is the one that comes back.
        m_defaultSprite = sr->sprite;
        if (usedSprite) sr->sprite = usedSprite;
    }
    if (auto* ps = dragingParticle.get()) ps->Play();
    if (auto* dt = draggingTips.get()) dt->gameObject().SetActive(true);
    if (auto* tp = tips.get()) tp->gameObject().SetActive(false);
    AudioManager& audio = AudioManager::Instance();
    if (!beginDragSoundPath.empty()) audio.PlaySoundEffect(beginDragSoundPath, 1.f);
    if (!draggingSoundPath.empty()) audio.PlayMusic(draggingSoundPath, 1.f, true);
    if (!startDragSoundTipPath.empty()) audio.PlayMusic(startDragSoundTipPath, 1.f, false);
    // Gives the first drag event a starting point. Otherwise it would be measured from the end of
    // the previous drag.
    if (t) m_dragPos = {t->position().x, t->position().y};
}

void SpriteDragTool::OnDragAction(SpriteDrag&) {
    engine::Transform* t = Target();
    if (!t) return;
    engine::Vec3 p = t->position();
    if (engine::Collider2D* zone = dragZone.get()) {
        engine::Bounds b = zone->bounds();
        engine::Vec3 mn = b.min(), mx = b.max();
        // Limits the transform's position, not the sprite's outline, so the picture may reach over
        // the edge. With a zone from -2 to 2 an x of 3 becomes 2.
        p.x = std::clamp(p.x, mn.x, mx.x);
        p.y = std::clamp(p.y, mn.y, mx.y);
        t->setPosition(p);
    }
    engine::Vec2 now{p.x, p.y};
    // Measured after the clamp, so pushing against the zone's edge is no movement. The comparison
    // is with the previous drag event: steps of 0.01 do not add up to pass the default 0.02.
    if (engine::Vec2::Distance(now, m_dragPos) > moveDistance) m_onDragMove.Invoke();
    m_dragPos = now;
}

void SpriteDragTool::OnEndDragAction(SpriteDrag&) {
    // Without a usedSprite nothing was swapped, so a sprite set by other code during the drag is
    // kept.
    if (engine::SpriteRenderer* sr = m_sr.get(); sr && usedSprite) sr->sprite = m_defaultSprite;
    if (auto* ps = dragingParticle.get()) ps->Stop();
    if (auto* dt = draggingTips.get()) dt->gameObject().SetActive(false);
    if (AudioManager* audio = AudioManager::m_instance()) {
        if (!hoverSoundPath.empty()) audio->StopMusicByPath(hoverSoundPath);
        if (!draggingSoundPath.empty()) audio->StopMusicByPath(draggingSoundPath);
    }
}

void SpriteDragTool::OnDisable() {
    // Disabling in mid-drag takes the normal ending, so the effect, hint and sounds do not stay
    // on.
    if (SpriteDrag* d = m_drag.get()) OnEndDragAction(*d);
}
