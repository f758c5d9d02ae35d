/*
 * Runs the eat scene as a loop around one button. EatingScence opens the stage behind a blocker
 * and GrowAndPulse brings the button in; tapToEatButton shrinks it and switches the tool on; the
 * tool calls Eating, which restores the treat and, through EatAgainReady, brings the button back
 * for another round. Restart leaves the loop for the map. Delayed steps hold a Ref to the scene
 * and stop when it is gone, since tweens and delays can outlast it.
 */
#include "src/levels/eating/eat_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/core/saturating_count.h"
#include "src/core/unlock_manager.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/ui/base_view.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/widgets/display_sprite_frames.h"

namespace eating {

namespace {

constexpr const char* kBlock = "BlockLayer2";

void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }

// The handle can be empty, so callers test the result before using the page.
GamePageManager* Page() { return GamePageManager::gamePageInstance.get(); }

BaseGameUIController* UI() {
    GamePageManager* p = Page();
    return p ? p->baseGameUIController.get() : nullptr;
}

engine::SceneObject* FirstChild(engine::SceneObject* o) {
    if (!o || o->transform().childCount() == 0) return nullptr;
    return &o->transform().GetChild(0)->gameObject();
}

void SetActive(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void EatScene::StartEatingScence() { StartCoroutine(EatingScence()); }

// The blocker stays up from here until the button has fully grown: with the default policy 0.5 +
// 0.2 + 0.2 + 1 = 1.9 s, in Level 5 2.9 s. Input before that could reach a half-built stage.
engine::Routine EatScene::EatingScence() {
    opened_ = true;
    if (beforeOpening) beforeOpening();
    BlockLayer::Show(kBlock);
    if (policy.countPlayTime) {
        engine::PlayerPrefs::SetInt("myplaytime", SaturatingIncrement(rateus()));
        engine::PlayerPrefs::Save();
    }
    co_await engine::WaitSeconds(policy.openingWait);
    SetActive(eatPicPop.get(), true);
    co_await engine::WaitSeconds(0.2f);
    if (engine::SceneObject* button = tapToEat.get()) {
        button->SetActive(true);
        // Scale 0 makes the growth start from nothing; without the reset the button grows from
        // whatever scale the scene gave it.
        if (policy.openingResetsButton) {
            SetActive(FirstChild(button), true);
            button->transform().setLocalScale(engine::Vec3{0, 0, 0});
        }
    }
    co_await engine::WaitSeconds(0.2f);
    // No wait separates the put-away from showing the edible picture, so the stage is not left
    // empty for a frame between them.
    if (putAway) putAway();
    SetActive(eatPic.get(), true);  // the edible picture takes the stage
    const std::string voice = policy.voicePrefix + "taptoeat";
    // Stopping the voice first keeps a line that is still playing from overlapping itself.
    AudioManager::Instance().StopSoundEffect(voice);
    Sfx(voice);
    engine::Ref<EatScene> self(this);
    GrowAndPulse(1.f, [self] {
        if (!self) return;
        SetActive(self->eatPicPop.get(), false);
        BlockLayer::Remove(0.f);
    });
}

// Grows the button for 1 s, calls `done`, and leaves it pulsing without end. `legSeconds` is one
// way of the pulse, so 1.5 makes a full swing of 3 s.
void EatScene::GrowAndPulse(float legSeconds, std::function<void()> done) {
    engine::SceneObject* button = tapToEat.get();
    if (!button) {
        // `done` must run even without a button, because the opening relies on it to remove the
        // blocker.
        if (done) done();
        return;
    }
    engine::Ref<engine::Transform> t(&button->transform());
    const float pulse = policy.pulseScale;
    engine::Tweens::Scale(button->transform(), policy.buttonScale, 1.f)
        .OnComplete([t, pulse, legSeconds, done = std::move(done)] {
            if (t)
                engine::Tweens::Scale(*t, pulse, legSeconds).SetLoops(-1, engine::LoopType::Yoyo);
            if (done) done();
        })
        .SetOwner(*this);
}

// The tool goes on only after the 1 s shrink, so the press on the button is not itself taken as a
// bite.
void EatScene::tapToEatButton() {
    if (beforeTap) beforeTap();
    SetActive(botton.get(), true);
    engine::SceneObject* button = tapToEat.get();
    if (!button) return;
    SetActive(FirstChild(button), false);
    engine::Ref<EatScene> self(this);
    engine::Ref<engine::SceneObject> b(button);
    engine::Tweens::Scale(button->transform(), 0.f, 1.f).OnComplete([self, b] {
        if (b) {
            // The pulse loops forever, so it has to be killed here; otherwise it would keep
            // scaling the hidden button and disturb the growth of the next round.
            engine::Tweens::Kill(b->transform());
            b->SetActive(false);
        }
        Sfx("UI/button_close");
        if (!self) return;
        self->SetToolActive(true);
        if (self->onToolOn) self->onToolOn();
    });
}

void EatScene::SetToolActive(bool on) { SetActive(FirstChild(eatPic.get()), on); }

void EatScene::ShowButtonReset() {
    engine::SceneObject* button = tapToEat.get();
    if (!button) return;
    button->SetActive(true);
    SetActive(FirstChild(button), true);
    button->transform().setLocalScale(engine::Vec3{0, 0, 0});
}

// The reset must come before GrowAndPulse, which grows from the current scale. The tool is
// switched off so that presses do not bite until the button is tapped again.
void EatScene::EatAgainReady() {
    ShowButtonReset();
    SetToolActive(false);
    GrowAndPulse(1.5f, nullptr);
    engine::SceneObject* button = tapToEat.get();
    if (button) {
        if (policy.tableEnding) {
            if (GamePageManager* p = Page()) p->PlayQuanpingsmallParticleAt(*button, false);
        } else if (engine::ParticleSystem* ps = tool_full.get()) {
            ps->transform().setPosition(button->transform().position());
            ps->Play();
        }
    }
    Sfx("UI/shiny");
    // Frame 1 is the eat-again look; it is set while the button is still at scale 0, so the change
    // is not seen.
    if (button)
        if (auto* frames = button->GetComponent<DisplaySpriteFrames>()) frames->displayIndex = 1;
}

// Called by the eating tool once enough is eaten. The canvas is cleared at once to remove the last
// crumbs, and the rest is spread over 1.5 s.
void EatScene::Eating(RenderTexturePainter& completeName) {
    engine::Ref<EatScene> self(this);
    BaseGameUIController* ui = UI();
    if (!policy.tableEnding && ui)
        ui->ShowNextStepBtn([self] {
            if (self) self->Restart();
        });
    BlockLayer::Show(kBlock);
    BlockLayer::Remove(1.f);
    completeName.ClearCanvas();
    SetActive(botton.get(), false);
    Sfx(policy.voicePrefix + "eatagain");
    if (GamePageManager* p = Page())
        if (engine::ParticleSystem* full = p->quanpingParticle.get()) {
            full->transform().setPosition(engine::Vec3{0, 0, 0});
            full->Play();
        }
    BlockLayer::Show(kBlock);
    // Both parts are needed: if only the picture came back, the checker would keep its old
    // progress and the first new bite would end the treat again.
    auto whole = [self] {
        if (!self) return;
        if (engine::SceneObject* pic = self->eatPic.get()) {
            if (auto* checker = pic->GetComponent<PaintCompleteChecker>()) checker->Reset();
            if (auto* canvas = pic->GetComponent<RenderTexturePainter>()) canvas->ResetCanvas();
        }
    };
    // The button starts growing at 1 s and is full at 2 s, while the treat is whole at 1 + 0.5 =
    // 1.5 s, so the picture is ready before the button has finished growing.
    StartCoroutine(BaseView::DelayCallBack(1.f, [self, whole] {
        if (!self) return;
        self->StartCoroutine(BaseView::DelayCallBack(0.5f, whole));
        BlockLayer::Remove(0.f);
        if (self->policy.tableEnding)
            if (BaseGameUIController* u = UI())
                u->ShowNextStepBtn([self] {
                    if (self) self->Restart();
                });
        self->EatAgainReady();
    }));
}

// Both endings count the play and the completed level before returning; they differ in the load
// delay, 0 against 1 s, and in "lockNum", which the table ending alone writes.
void EatScene::Restart() {
    if (policy.tableEnding) {
        Loading::Create("MapPage", 0.f);
        engine::PlayerPrefs::SetInt("lockNum", 5);
        engine::PlayerPrefs::Save();
        AddPlayLvTimes();
        Sfx("UI/button_close");
        UnlockManager::instance().SaveLvCompleteCount();
        return;
    }
    AddPlayLvTimes();
    Sfx("UI/button_close");
    UnlockManager::instance().SaveLvCompleteCount();
    Loading::Create("MapPage", 1.f);
}

void EatScene::AddPlayLvTimes() {
    engine::PlayerPrefs::SetInt("play_lv_times", SaturatingIncrement(GetPlayLvTimes()));
    engine::PlayerPrefs::Save();
}

int EatScene::GetPlayLvTimes() const { return engine::PlayerPrefs::GetInt("play_lv_times", 0); }

// Returns the opening count, despite its name; a count not stored yet reads as 0, so the first
// opening saves 1.
int EatScene::rateus() const { return engine::PlayerPrefs::GetInt("myplaytime", 0); }

void EatScene::PlayAgain() {
    Loading::Create(policy.levelScene, 1.2f);
    engine::PlayerPrefs::SetInt("lockNum", 0);
}

// The particle is moved before it is activated, so it does not start at its old place.
void EatScene::HideParticleShow(engine::SceneObject& parti, engine::Transform& t) {
    parti.transform().setPosition(t.position());
    parti.SetActive(true);
}

}  // namespace eating
