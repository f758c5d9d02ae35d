/*
 * Lowers a liquid step by step while the button is held and OnCupTop has opened the zone, then
 * pops up a button. Update drives it all: above the limit it moves the liquid and its effects, at
 * the limit it hands over to AtTheBottom, which closes the zone so that the finish is not repeated
 * on every held update.
 */
#include "src/tools/sprite/tap_to_drink.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "src/core/audio_manager.h"
#include "src/ui/widgets/display_sprite_frames.h"

void TapTODrink::OnCupTop() {
    inZone = true;
    if (engine::SceneObject* h = handClickTip.get()) h->SetActive(false);
}

void TapTODrink::Update() {
    if (engine::Input::GetMouseButton(0) && inZone) {
        engine::Transform* liquid = moveTarget.get();
        if (liquid && liquid->localPosition().y > -3.6f) {
            if (engine::ParticleSystem* b = tapBubble.get(); b && !b->isPlaying()) {
                if (engine::Camera* cam = engine::Camera::main()) {
                    engine::Vec3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
                    b->transform().setPosition(w);
                }
                b->Play();
            }
            engine::Vec3 p = liquid->localPosition();
            // Each held update sinks the liquid by 0.02 * factor, so at factor 1 the way from 0 to
            // the limit of -3.6 takes about 180 updates.
            liquid->setLocalPosition({p.x, p.y - 0.02f * factor, 0});
            partDownRate -= 0.2f * speed;
            // Once the stream's maximum start speed is 0.1 or less it is no longer rewritten,
            // though partDownRate goes on falling.
            if (engine::ParticleSystem* s = ps.get(); s && s->main.startSpeed.max > 0.1f)
                s->main.startSpeed = engine::MinMaxFloat(partDownRate);
            if (engine::AudioSource* a = drinksound.get(); a && !a->isPlaying()) a->Play();
        } else if (liquid) {
            AtTheBottom();
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) inZone = false;
}

// Needs moveTarget to be set; Update calls this only after finding it.
void TapTODrink::AtTheBottom() {
    inZone = false;
    engine::Transform* liquid = moveTarget.get();
    // The rest position of -4 lies below the -3.6 limit, so a new hold comes straight back here
    // until something raises the liquid.
    liquid->setLocalPosition({liquid->localPosition().x, -4.f, 0});
    partDownRate = 20.f;
    engine::Transform* again = DrinkAgain.get();
    if (!again) return;
    if (again->childCount() > 0)
        if (auto* frames = again->GetChild(0)->gameObject().GetComponent<DisplaySpriteFrames>()) frames->displayIndex = 1;
    // The pop-up starts only from a button shrunk to almost nothing; popping_ keeps a second
    // sequence from starting before the first has enlarged it.
    if (again->localScale().x >= 0.1f || popping_) return;
    if (!isover) {
        isover = true;
        if (engine::AudioSource* a = drinksound.get()) a->Stop();
        AudioManager::Instance().PlaySoundEffect("sd/drinkwater2", 1.f, 0.1f);
    }
    popping_ = true;
    engine::Ref<engine::Transform> button = again;
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(*again, 1.2f, 0.3f));
    seq.Append(engine::Tweens::Scale(*again, 1.f, 0.15f));
    // The button may be destroyed during the 0.45 s of the two tweens, so it is read again through
    // the Ref.
    seq.SetOwner(*this).OnComplete([this, button] {
        if (engine::Transform* b = button.get())
            if (auto* btn = b->gameObject().GetComponent<engine::Button>()) btn->setEnabled(true);
        isover = false;
        popping_ = false;
        gameObject().SetActive(false);
    });
}
