/*
 * Ties target colliders, sprites, sounds and hints to the phases of a SpriteDrag. Start switches
 * the targets off, subscribes to the drag and keeps the resting sprite. A begun drag switches the
 * targets on, and hover messages then record the collider and raise the event. EndStep undoes the
 * dragged look on release or disable, while the shadow and the one-time hover flag wait for the
 * flight back.
 */
#include "src/tools/sprite/sprite_collision_trigger_tool.h"

#include "src/core/audio_manager.h"

void SpriteCollisionTriggerTool::SetTargets(bool on) {
    for (auto& c : cols)
        if (engine::Collider2D* col = c.get()) col->setEnabled(on);
}

void SpriteCollisionTriggerTool::Start() {
    // Done before the drag is looked up, so the targets are off even when the component is
    // missing.
    SetTargets(false);
    m_drag = GetComponent<SpriteDrag>();
    SpriteDrag* d = m_drag.get();
    if (!d) {
        engine::Log::Warning("SpriteCollisionTriggerTool: no SpriteDrag on " + gameObject().name());
        return;
    }
    d->OnBeginDragAction.AddListener(this, &SpriteCollisionTriggerTool::OnBeginDragAction);
    d->OnEndDragAction.AddListener(this, &SpriteCollisionTriggerTool::OnEndDragAction);
    d->sendHoverEvent = true;
    // These names have to match the ones registered in Messages, since the drag reaches the
    // handlers by name.
    d->onHoverMethodName = "OnToolHover";
    d->onHoverOutMethodName = "OnToolHoverOut";
    d->OnTweenBackAction.AddListener(this, &SpriteCollisionTriggerTool::OnTweenBackAction);
    // Fills in the drag's own field, so that the renderer is taken from the object that is really
    // moved.
    if (!d->dragTarget) d->dragTarget = &d->transform();
    m_render = d->dragTarget->GetComponent<engine::SpriteRenderer>();
    // Taken once. EndStep puts this sprite back even if another one was assigned between drags.
    if (engine::SpriteRenderer* r = m_render.get()) m_default = r->sprite;
}

void SpriteCollisionTriggerTool::OnBeginDragAction(SpriteDrag&) {
    if (auto* ps = dragingParticle.get()) ps->Play();
    if (auto* dt = draggingTips.get()) dt->gameObject().SetActive(true);
    if (auto* tp = tips.get()) tp->gameObject().SetActive(false);
    AudioManager& audio = AudioManager::Instance();
    if (!beginDragSoundPath.empty()) audio.PlaySoundEffect(beginDragSoundPath, 1.f);
    if (!draggingSoundPath.empty()) audio.PlayMusic(draggingSoundPath, 1.f, true);
    if (!startDragSoundTipPath.empty()) audio.PlayMusic(startDragSoundTipPath, 1.f, false);
    SetTargets(true);
    if (engine::SceneObject* s = shadow.get()) s->SetActive(false);
    if (engine::SpriteRenderer* r = m_render.get(); r && usedSprite) r->sprite = usedSprite;
    m_onBeginDrag.Invoke();
}

// Does nothing on purpose: the collider list form does the work, and this one gives the
// single-object message a base handler that subclasses can override.
void SpriteCollisionTriggerTool::OnToolHover(engine::SceneObject&) {}

void SpriteCollisionTriggerTool::OnToolHover(const ColliderList& under) {
    if (sendHoverOnce && m_isSendedHover) return;
    if (under.empty() || !under.front()) return;
    // Just the front collider counts, so a target lying second in the list is ignored. The match
    // is by object, so another collider on a target's object is accepted too.
    engine::Collider2D* first = under.front();
    bool isTarget = false;
    for (auto& c : cols)
        if (engine::Collider2D* col = c.get(); col && &col->gameObject() == &first->gameObject()) isTarget = true;
    if (!isTarget) return;
    if (!hoverSoundPath.empty()) {
        // A one-time hover plays a short effect. A repeating one plays as music, which has to be
        // stopped by path when the hover or the drag ends.
        if (sendHoverOnce) AudioManager::Instance().PlaySoundEffect(hoverSoundPath, 1.f);
        else AudioManager::Instance().PlayMusic(hoverSoundPath, 1.f, true);
    }
    // Set before the event so that handlers can read hoverCollider2D().
    m_hoverCollider2D = first;
    m_onHover.Invoke();
    m_isSendedHover = true;
}

void SpriteCollisionTriggerTool::OnToolHoverOut() {
    if (AudioManager* audio = AudioManager::m_instance(); audio && !hoverSoundPath.empty())
        audio->StopMusicByPath(hoverSoundPath);
    m_hoverCollider2D = nullptr;
}

// Shared by release and disable, so m_onEndDrag is raised on disabling as well.
void SpriteCollisionTriggerTool::EndStep() {
    if (auto* ps = dragingParticle.get()) ps->Stop();
    if (auto* dt = draggingTips.get()) dt->gameObject().SetActive(false);
    if (AudioManager* audio = AudioManager::m_instance()) {
        if (!hoverSoundPath.empty()) audio->StopMusicByPath(hoverSoundPath);
        if (!draggingSoundPath.empty()) audio->StopMusicByPath(draggingSoundPath);
    }
    SetTargets(false);
    // A virtual call, so a subclass's own hover-out handling also runs at the end of a drag.
    OnToolHoverOut();
    if (engine::SpriteRenderer* r = m_render.get()) r->sprite = m_default;
    m_hoverCollider2D = nullptr;
    m_onEndDrag.Invoke();
}

void SpriteCollisionTriggerTool::OnEndDragAction(SpriteDrag&) { EndStep(); }

void SpriteCollisionTriggerTool::OnDisable() {
    EndStep();
    // A disabled tool may not get its flight back, so the one-time hover is re-armed here.
    m_isSendedHover = false;
}

// Until this runs the shadow stays hidden, and a tool caught again in flight cannot raise a second
// one-time hover.
void SpriteCollisionTriggerTool::OnTweenBackAction(SpriteDrag&) {
    if (auto* dt = draggingTips.get()) dt->gameObject().SetActive(false);
    if (engine::SceneObject* s = shadow.get()) s->SetActive(true);
    m_isSendedHover = false;
}
