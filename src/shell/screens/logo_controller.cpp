/*
 * Squashes the logo on a tap and uses the component's own enabled flag as the lock against further
 * taps until the sequence completes.
 */
#include "src/shell/screens/logo_controller.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"

void LogoController::Start() { m_sc = 1.f; }

void LogoController::OnPointerClick(engine::PointerEventData&) {
    if (!enabled()) return;
    setEnabled(false);
    engine::Transform& t = transform();
    engine::Ref<LogoController> self(this);
    engine::Sequence s = engine::Tweens::NewSequence();
    // With m_sc 1 the scale goes to (1.05, 0.95), then (0.95, 1.05), then back to (1, 1), 0.5 s in
    // all.
    s.Append(engine::Tweens::Scale(t, engine::Vec3{m_sc + 0.05f, m_sc - 0.05f, 1}, 0.15f));
    s.Append(engine::Tweens::Scale(t, engine::Vec3{m_sc - 0.05f, m_sc + 0.05f, 1}, 0.2f));
    s.Append(engine::Tweens::Scale(t, engine::Vec3{m_sc, m_sc, 1}, 0.15f));
    s.OnComplete([self] {
        if (auto* c = self.get()) c->setEnabled(true);
    });
    AudioManager::Instance().PlaySoundEffect("button", 1.f, 0.f);
}
