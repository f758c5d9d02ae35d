/*
 * Scatters falling pieces on each tap and moves every piece until it rests or is destroyed. OnTap
 * copies the template child, gives the copy a speed component with a random start speed and starts
 * a coroutine that loads its picture. From then on the piece runs by itself. The stage field picks
 * the parent, the position and the slowing range, while Update is just a frame counter for the tap
 * hint.
 */
#include "src/tools/sprite/sprinkle_drap.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "src/core/audio_manager.h"
#include "src/tools/sprite/change_skin.h"

namespace {

// The z is cleared again after the conversion so that pieces and effect lie in the plane z 0.
// Without a main camera the raw screen position is returned.
engine::Vec3 PointerWorld() {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 s = engine::Input::mousePosition();
    s.z = 0;
    engine::Vec3 w = cam ? cam->ScreenToWorldPoint(s) : s;
    w.z = 0;
    return w;
}

}  // namespace

// Gives null when there are too few children, so callers have to check.
engine::Transform* SprinkleDrap::Child(int i) const {
    return transform().childCount() > i ? transform().GetChild(i) : nullptr;
}

engine::Transform* SprinkleDrap::AtDecParent() const { return transform().Find("AtDecParent"); }

void SprinkleDrap::Awake() {
    if (!hidehand) hidehand = engine::SceneObject::Find("HandClickTip");
}

void SprinkleDrap::Start() {
    // Read before any tap moves the effect to the finger. OnTap uses this x for pieces thrown
    // before the decorating stage.
    if (engine::ParticleSystem* ps = partic.get()) pos = ps->transform().position();
}

void SprinkleDrap::IsInDec() {
    stage = 1;
    if (engine::Transform* p = sParent.get()) p->gameObject().SetActive(false);
    if (engine::Transform* at = AtDecParent()) at->gameObject().SetActive(true);
}

void SprinkleDrap::OnTap() {
    AudioManager::Instance().PlaySoundEffect("UI/shiny", 1.f);
    if (engine::SceneObject* h = hidehand.get(); h && h->activeSelf()) h->SetActive(false);
    engine::Vec3 finger = PointerWorld();
    // An effect still playing is left where it is, so quick taps do not pull a running burst to a
    // new place.
    if (engine::ParticleSystem* ps = partic.get(); ps && !ps->isPlaying()) {
        ps->transform().setPosition(finger);
        ps->Play();
    }
    engine::Transform* templ = Child(0);
    // The limit is drawn anew on every pass, so the counts are not equally likely: five passes are
    // certain, a sixth needs a draw of 6 or 7, and a seventh needs a 7.
    for (int i = 0; i < engine::Random::Range(5, 8); ++i) {
        if (!templ) break;
        engine::Transform* parent = stage == 1 ? Child(2) : sParent.get();
        // While decorating, the cap counts the pieces where they go (the area at child 2).
        engine::Transform* capped = stage == 1 ? parent : AtDecParent();
        // Checked for each piece: a decorating tap that starts at 98 adds two and skips the rest.
        // Without a transform to count, no cap applies.
        if (capped && capped->childCount() >= kMaxPieces) continue;
        float dx = engine::Random::Range(-0.5f, 0.5f) * xOffsetScale;
        float dy = engine::Random::Range(-0.2f, 0.2f);
        int a = engine::Random::Range(-90, 90);
        engine::Vec3 p = stage == 1 ? engine::Vec3{finger.x + dx, finger.y + dy, 0}
                                    : engine::Vec3{pos.x + dx, finger.y + dy, 0};
        auto& piece = engine::Instantiate(templ->gameObject(), parent, false);
        piece.SetActive(true);
        piece.transform().setPosition(p);
        piece.transform().setEulerAngles({0, 0, static_cast<float>(-a)});
        auto& sp = piece.AddComponent<speed>();
        sp.sudu = engine::Random::Range(1.5f, 2.5f);
        if (stage == 1) {
            // speed::Start draws factor from this range, so it has to be set before that runs. At
            // 60 frames per second a start speed of 2 drops below 0.1 after about 1.2 s with
            // factor 0.96 and about 2.5 s with 0.98.
            sp.minspeed = minspeed;
            sp.maxspeed = maxspeed;
        }
        // Picks one of three pictures per piece: with num 2 and a draw of 3 the name is path
        // followed by "2_3".
        std::string picture = path + std::to_string(num) + "_" + std::to_string(engine::Random::Range(1, 4));
        StartCoroutine(ChangeSkin::LoadTexture(ChangeSkin::ResourceType::Resources, picture,
                                               piece.GetComponent<engine::SpriteRenderer>(), nullptr));
    }
}

void SprinkleDrap::Update() {
    if (!readytoshowfinger) return;
    // Advances by a fixed amount per frame, so the delay follows the frame rate and not the clock.
    timecounter += 0.02f;
    if (timecounter > 0.5f) {
        timecounter = 0;
        engine::Transform* area = Child(2);
        // A missing area counts as empty. The flag is cleared below whether or not the hint was
        // shown, so each lift of the finger leads to one check.
        if (engine::SceneObject* h = hidehand.get(); h && (!area || area->childCount() <= 8)) h->SetActive(true);
        readytoshowfinger = false;
    }
}

void speed::Start() { factor = engine::Random::Range(minspeed, maxspeed); }

void speed::Update() {
    // A piece at rest stays put: a contact may still give it a speed, but it then just fades in
    // place.
    if (isEnd) return;
    // The slowing is by `factor` every sixtieth of a second, whatever the frame rate: on a
    // slow frame the pieces would otherwise fall far past the treat they land on.
    sudu *= std::pow(factor, engine::Time::deltaTime() * 60.f);
    // Repeated multiplying only brings the speed nearer to zero, so this cut-off is what ends the
    // fall.
    if (sudu < 0.1f) {
        sudu = 0;
        isEnd = true;
    }
    engine::Vec3 p = transform().position();
    p.y -= sudu * engine::Time::deltaTime();
    p.z = 0;
    transform().setPosition(p);
    if (p.y <= -6.f) engine::Destroy(gameObject());
}

void speed::FadeAndDestroy() {
    // Entering and leaving the area both lead here, and the flag keeps the second call from
    // starting another fade.
    if (fading_) return;
    fading_ = true;
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (!r) {
        engine::Destroy(gameObject());
        return;
    }
    // Update may destroy the piece at the lower limit during the 0.5 s fade. The Ref is then empty
    // and the callback does nothing.
    engine::Ref<engine::SceneObject> self(&gameObject());
    engine::Tweens::Fade(*r, 0.f, 0.5f).OnComplete([self] {
        if (engine::SceneObject* o = self.get()) engine::Destroy(*o);
    });
}

void speed::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().name() != "AtDecParent") return;
    // Replaces the current speed, so the piece goes on falling at a known pace while it fades.
    sudu = 1.f;
    FadeAndDestroy();
}

void speed::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() != "AtDecParent") return;
    sudu = 0.5f;
    FadeAndDestroy();
}
