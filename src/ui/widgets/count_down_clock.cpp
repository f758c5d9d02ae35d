/*
 * Runs the countdown as a chain in which each step starts the next: the mask fades in, the clock
 * grows, its work animation plays, the clock shrinks and the event is raised. Show only makes the
 * clock in its hidden state; the caller then starts the chain with StartAnimation. The parts are
 * held as Refs and looked up again at each step, since they may be gone by then.
 */
#include "src/ui/widgets/count_down_clock.h"

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"

CountDownClock* CountDownClock::Show() {
    engine::SceneObject* canvas = engine::SceneObject::FindWithTag("Canvas");
    engine::TemplatePtr t = engine::Templates::Find(kTemplate);
    if (!canvas || !t) {
        // One message serves both failures: a missing template is named first, and the canvas is
        // blamed only when the template was found.
        engine::Log::Error(std::string("CountDownClock.Show: ") + (t ? "no object tagged \"Canvas\"" : "no template \"") +
                           (t ? "" : std::string(kTemplate) + "\""));
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(t, &canvas->transform(), false);
    obj.transform().setLocalScale({1, 1, 1});
    obj.transform().setLocalPosition({0, 0, 0});
    // A template without the component still leaves its new object under the canvas, and the
    // caller gets null.
    auto* clock = obj.GetComponent<CountDownClock>();
    if (!clock) engine::Log::Error("CountDownClock.Show: the template has no CountDownClock");
    return clock;
}

// Parts set in the scene are kept; only empty references are searched for. The clock then starts
// invisible, with the armature at scale 0 and the mask fully transparent, which are the values the
// tweens of StartAnimation grow from.
void CountDownClock::Awake() {
    if (!clockArmature)
        clockArmature = engine::Ref<engine::ArmatureAnimation>(GetComponentInChildren<engine::ArmatureAnimation>(true));
    if (!bgMask) {
        if (engine::Transform* m = transform().Find("Mask"))
            bgMask = engine::Ref<engine::UIImage>(m->gameObject().GetComponent<engine::UIImage>());
    }
    if (auto* arm = clockArmature.get()) {
        arm->transform().setLocalScale({0, 0, 0});
        arm->Play("1standby", 0);
    }
    if (auto* mask = bgMask.get()) mask->setColor({0, 0, 0, 0});
}

// Needs both parts, because the chain hangs on the tweens of the mask and the armature. The work
// animation begins after 0.5 s of dimming and 0.5 s of growing.
void CountDownClock::StartAnimation() {
    engine::UIImage* mask = bgMask.get();
    engine::ArmatureAnimation* arm = clockArmature.get();
    if (!mask || !arm) {
        engine::Log::Error("CountDownClock: the clock needs a \"Mask\" image and a skeletal animation");
        return;
    }
    engine::Tweens::Fade(*mask, 0.6f, 0.5f).SetOwner(*this).OnComplete([this] {
        engine::ArmatureAnimation* a = clockArmature.get();
        if (!a) return;
        engine::Tweens::Scale(a->transform(), 100.f, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .SetOwner(*this)
            .OnComplete([this] {
                engine::ArmatureAnimation* a2 = clockArmature.get();
                if (!a2) return;
                // The tweens are tied to this component by SetOwner; the animation callback has no
                // such owner, so it holds a Ref and checks it before calling back.
                engine::Ref<CountDownClock> self(this);
                a2->Play("2work", 1, [self] {
                    if (CountDownClock* c = self.get()) c->OnWorkDone();
                });
                AudioManager& audio = AudioManager::Instance();
                audio.PlayMusic(kSound, 1.f, true);
                // The background music is muted, not stopped, so OnWorkDone only has to raise its
                // volume again.
                audio.setBgMusicVolume(0);
            });
    });
}

void CountDownClock::OnWorkDone() {
    AudioManager& audio = AudioManager::Instance();
    audio.setBgMusicVolume(1);
    // Stops the sound by the same path that started it, so both calls must keep using kSound.
    audio.StopMusicByPath(kSound);
    engine::ArmatureAnimation* a = clockArmature.get();
    if (!a) return;
    engine::Tweens::Scale(a->transform(), 0.f, 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetOwner(*this)
        .OnComplete([this] {
            if (engine::UIImage* mask = bgMask.get()) engine::Tweens::Fade(*mask, 0.f, 0.5f);
            // Raised as the mask starts to fade, so listeners hear of the end about 0.5 s before
            // the dimming has cleared.
            OnCountDownDone.Invoke(*this);
        });
}
