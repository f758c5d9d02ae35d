/*
 * Shows and hides hint objects in answer to messenger events, which it listens to only while
 * enabled. Each Show method looks at its stored reference first: a live object is reused, and an
 * empty one leads to Make, which instantiates the template. The references are weak in use, so a
 * hint destroyed elsewhere is made again on the next request. The tap and lean hints stay until
 * their Hide call, while the star and eating effects are particle systems that are played.
 */
#include "src/tools/sprite/game_indicatior.h"

#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"

// A missing template is logged and gives null. The caller's reference then stays empty, so its
// next request tries again.
engine::Transform* GameIndicatior::Make(const char* templateName, engine::Vec3 p) {
    engine::TemplatePtr t = engine::Templates::Find(templateName);
    if (!t) {
        engine::Log::Warning(std::string("GameIndicatior: no template \"") + templateName + "\"");
        return nullptr;
    }
    auto& obj = engine::Instantiate(t, &transform());
    // Position and scale are set after parenting, so the template's own values for them do not
    // matter.
    obj.transform().setPosition(p);
    obj.transform().setLocalScale({1, 1, 1});
    return &obj.transform();
}

void GameIndicatior::ShowTap(engine::Vec3 p) {
    if (engine::Transform* t = tapIndicator.get()) {
        t->gameObject().SetActive(true);
        t->setPosition(p);
        return;
    }
    tapIndicator = Make("TapIndicator", p);
}

void GameIndicatior::HideTap() {
    if (engine::Transform* t = tapIndicator.get()) t->gameObject().SetActive(false);
}

void GameIndicatior::ShowLean(engine::Vec3 p, bool directionRight) {
    engine::Transform* t = leanIndicator.get();
    if (t) {
        t->gameObject().SetActive(true);
        t->setPosition(p);
    } else {
        leanIndicator = Make("LeanIndicator", p);
        t = leanIndicator.get();
        // Without an object there is nothing to rotate or mirror.
        if (!t) return;
    }
    // The right-hand sign swings between -10 and 10 degrees, the left-hand one between 10 and 30.
    float start = directionRight ? -10.f : 10.f;
    t->setLocalEulerAngles({0, 0, start});
    // Swings +20 degrees from its start angle and back, for as long as it is shown.
    engine::Tweens::LocalRotate(*t, {0, 0, start + 20.f}, 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Vec3 s = t->localScale();
    // Only the sign of x carries the mirroring. It is set on each call because the same object
    // serves both directions.
    s.x = directionRight ? -1.f : 1.f;
    t->setLocalScale(s);
}

void GameIndicatior::HideLean() {
    engine::Transform* t = leanIndicator.get();
    if (!t) return;
    // The swing loops without end, so it has to be killed here; hiding the object is not what ends
    // it.
    engine::Tweens::Kill(*t);
    t->gameObject().SetActive(false);
}

void GameIndicatior::ShowStar(engine::Vec3 p) {
    // The sound plays before the template is looked up, so it is heard even when no star can be
    // made.
    AudioManager::Instance().PlaySoundEffect("Sounds/Magic zing", 1.f, 0.f);
    engine::ParticleSystem* ps = starParticle.get();
    if (ps) {
        ps->gameObject().SetActive(true);
        ps->transform().setPosition(p);
    } else if (engine::Transform* t = Make("PGUIStar", p)) {
        ps = t->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
        // The particle system is stored rather than the template's root, so later calls activate
        // and move that object alone.
        starParticle = ps;
    }
    // Runs for a new and a reused burst alike, and is skipped when the template or its particle
    // system is missing.
    if (ps) ps->Play();
}

void GameIndicatior::ShowEatParticle(engine::Vec3 p) {
    engine::ParticleSystem* ps = eatParticle.get();
    if (!ps) {
        // Made once here; the template starts playing by itself.
        if (engine::Transform* t = Make("EatParticle", p))
            eatParticle = t->gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
        return;
    }
    // A request during a running effect is dropped entirely: the effect neither restarts nor moves
    // to the new position.
    if (ps->isPlaying()) return;
    // Leftover particles are cleared so that the replay begins empty.
    ps->Clear();
    ps->Play();
    ps->transform().setPosition(p);
}

void GameIndicatior::OnEnable() {
    Messenger::AddListener(EVENT_SHOW_TAP, this, &GameIndicatior::ShowTap);
    Messenger::AddListener(EVENT_HIDE_TAP, this, &GameIndicatior::HideTap);
    Messenger::AddListener(EVENT_SHOW_LEAN, this, &GameIndicatior::ShowLean);
    Messenger::AddListener(EVENT_HIDE_LEAN, this, &GameIndicatior::HideLean);
    Messenger::AddListener(EVENT_SHOW_STAR, this, &GameIndicatior::ShowStar);
    Messenger::AddListener(EVENT_SHOW_EAT_PARTICLE, this, &GameIndicatior::ShowEatParticle);
}

// Mirrors OnEnable pair by pair. A listener added there needs its removal here, or it would stay
// registered while disabled and be added again on the next enable.
void GameIndicatior::OnDisable() {
    Messenger::RemoveListener(EVENT_SHOW_TAP, this, &GameIndicatior::ShowTap);
    Messenger::RemoveListener(EVENT_HIDE_TAP, this, &GameIndicatior::HideTap);
    Messenger::RemoveListener(EVENT_SHOW_LEAN, this, &GameIndicatior::ShowLean);
    Messenger::RemoveListener(EVENT_HIDE_LEAN, this, &GameIndicatior::HideLean);
    Messenger::RemoveListener(EVENT_SHOW_STAR, this, &GameIndicatior::ShowStar);
    Messenger::RemoveListener(EVENT_SHOW_EAT_PARTICLE, this, &GameIndicatior::ShowEatParticle);
}
