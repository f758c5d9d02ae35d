// Level 1's last making steps: the mould's lid, the sticks, the freezer and the
// choice of one of the three pops.
#include "src/levels/level1/game_view_controller.h"
#include "src/levels/level1/making_helpers.h"

#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"
#include "src/levels/level1/layer_clip.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/progress_indicator.h"

namespace Level1 {

// ---- lid, sticks, freezer ----

void GameViewController::TapLid(SpriteTouch& s) {
    // The touch and the collider both go off before the lid moves, so a second tap cannot start
    // this chain again.
    HideClickHand();
    s.setEnabled(false);
    Enable<engine::BoxCollider2D>(&s.gameObject(), false);
    Sfx("proj/star_lid");
    engine::Ref<SceneObject> lid(&s.gameObject());
    TW::LocalMove(s.transform(), Vec3{-0.052f, 1.49f, 0}, 0.6f).SetOwner(*this).OnComplete([this, lid] {
        Part(12, Pos(lid.get()));
        // The mould's colliders come on only once the lid has arrived; the true argument reaches
        // inactive children as well.
        if (SceneObject* m = chosenMould())
            for (auto* bc : m->GetComponentsInChildren<engine::BoxCollider2D>(true)) bc->setEnabled(true);
        Sfx("often/tool_in", 0.5f);
        SceneObject* s1 = Child(sticks.get(), "1");
        SceneObject* s2 = Child(sticks.get(), "2");
        SceneObject* s3 = Child(sticks.get(), "3");
        // The resting columns 0, -1.57 and 1.57 are the ones OnStickHover uses for sticks "1", "2"
        // and "3", so the two places must change together.
        if (s1) TW::LocalMoveX(s1->transform(), 0.f, 0.6f).SetDelay(0.5f);
        if (s2) TW::LocalMoveX(s2->transform(), -1.57f, 0.6f).SetDelay(0.7f);
        if (s3)
            TW::LocalMoveX(s3->transform(), 1.57f, 0.6f).SetDelay(0.2f).SetOwner(*this).OnComplete([this] {
                ShowMoveHand(Pos(Child(sticks.get(), "1")), Pos(chosenMould()), 0.6f);
                Sfx("proj/12");
            });
    });
}

// The stick's name, not the place where it was let go, picks the column. The stick first moves
// above its column at y 1.39 and then sinks to -0.7. Its drag and listener go off first, so one
// stick is not counted twice.
void GameViewController::OnStickHover(SpriteDragHoverListener& s) {
    SceneObject& st = s.gameObject();
    Enable<SpriteDrag>(&st, false);
    s.setEnabled(false);
    HideMoveHand();
    StickCounter += 1;
    const float x = st.name() == "2" ? -1.57f : st.name() == "3" ? 1.57f : 0.f;
    engine::Ref<SceneObject> sr(&st);
    TW::LocalMove(st.transform(), Vec3{x, 1.39f, 0}, 0.3f).SetOwner(*this).OnComplete([this, sr] {
        if (!sr) return;
        // The material changes while the stick is still above the mould, so the whole descent is
        // drawn with it.
        if (auto* r = sr->GetComponent<engine::SpriteRenderer>(); r && stickmask) r->setSharedMaterial(stickmask);
        Sfx("proj/stick");
        TW::LocalMoveY(sr->transform(), -0.7f, 0.5f).SetOwner(*this).OnComplete([this, sr] {
            Part(12, Pos(sr.get()), "Magic/place1");
            // A landing with fewer than three sticks taken ends here, after its own effect.
            if (StickCounter != 3) return;
            PlayAwardVo(false);
            // The sticks join the mould with their world pose kept, before ShowIceMachine shifts
            // the mould to x -7; from then on they travel with it. Unmould looks for them there
            // first.
            if (sticks && targetmould) sticks->transform().SetParent(&targetmould->transform(), true);
            NextStep(0.f, [this] { ShowIceMachine(); });
        });
    });
}

void GameViewController::ShowIceMachine() {
    gameObject().SendMessage("LoadBarTexture");
    if (SceneObject* desk = Child(Child(bg.get(), "Bg1"), "desk")) TW::LocalMoveY(desk->transform(), -2.6f, 0.1f);
    // The mould is put aside at once, without a tween, and waits there until the machine's door
    // has been opened.
    targetmould->transform().setPosition(Vec3{-7, 0, 0});
    Sfx("often/tool_in", 0.5f);
    TW::MoveX(iceMachine->transform(), 0.f, 0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.5f)
        .SetOwner(*this)
        .OnComplete([this] {
            ShowClickHand(Pos(iceMachine.get()));
            Sfx("proj/13");
            Enable<SpriteTouch>(iceMachine.get(), true);
        });
}

// One handler serves three taps and reads its state from the scene. With D1 showing and little
// fog, the door opens and the mould is fetched. With D1 hidden, the door shuts and freezing
// starts. With D1 showing and the fog above 0.1, the door opens and the pops come out.
void GameViewController::OnClickIceMachineButton(SpriteTouch& s) {
    // The touch stays off until the running step ends: OnMouldHover turns it on after the first
    // tap, the end of the fog fade after the second.
    s.setEnabled(false);
    Sfx("often/ovenopen");
    HideClickHand();
    SceneObject* d1 = Child(&s.gameObject(), "D1");
    SceneObject* d2 = Child(&s.gameObject(), "D2");
    SceneObject* fog = Child(&s.gameObject(), "Fog");
    auto* fogSr = Comp<engine::SpriteRenderer>(fog);
    engine::Ref<SpriteTouch> touch(&s);
    if (d1 && d1->activeSelf()) {
        Show(d1, false);
        Show(d2, true);
        // The fog's opacity is the record that freezing took place: the fade further down leaves
        // it at 1, which passes the 0.1 test on the next opening.
        if (fogSr && fogSr->color.a > 0.1f) {
            Unmould();
            return;
        }
        // The mould accepts a drag only after it has reached the middle, so the child's hand and
        // this tween never move it together.
        TW::Move(targetmould->transform(), Vec3{0, 0, 0}, 0.6f).SetOwner(*this).OnComplete([this] {
            ShowMoveHand(Pos(targetmould.get()), Pos(iceMachine.get()), 0.6f);
            Enable<engine::BoxCollider2D>(targetmould.get(), true);
            Enable<SpriteDrag>(targetmould.get(), true);
            Enable<SpriteDragHoverListener>(targetmould.get(), true);
        });
        return;
    }
    Show(d1, true);
    Show(d2, false);
    engine::ParticleSystem* p4 = extraParts.size() > 4 ? extraParts[4].get() : nullptr;
    if (p4) p4->Play();
    // The bar and the fog both take 6 s. The bar gets no action, because the end of the fade is
    // what lets the door be tapped again.
    ShowIndicator("icemachine", 6.f, nullptr);
    if (!fogSr) return;
    engine::Ref<engine::ParticleSystem> p4r(p4);
    TW::Fade(*fogSr, 1.f, 6.f).SetOwner(*this).OnComplete([this, p4r, touch] {
        if (p4r) p4r->Stop();
        ShowClickHand(Pos(iceMachine.get()));
        if (touch) touch->setEnabled(true);
    });
}

void GameViewController::OnMouldHover(SpriteDragHoverListener& s) {
    if (SpriteDrag* d = s.dragger.get()) d->setCanDrag(false);
    s.setEnabled(false);
    HideMoveHand();
    Transform& m = targetmould->transform();
    TW::Scale(m, 0.5f, 0.5f);
    TW::Move(m, Vec3{0.3f, -0.9f, 0}, 0.5f).SetOwner(*this).OnComplete([this] {
        // The mould gives up its collider and drag before the machine's touch comes on, so the
        // next tap is meant for the door alone.
        Enable<engine::BoxCollider2D>(targetmould.get(), false);
        Enable<SpriteDrag>(targetmould.get(), false);
        Part(12, Pos(iceMachine.get()), "Magic/place1");
        ShowClickHand(Pos(iceMachine.get()));
        Enable<SpriteTouch>(iceMachine.get(), true);
    });
}

void GameViewController::ShowIndicator(const std::string& name, float lasttime, std::function<void()> action) {
    AudioManager::Instance().PlayMusic("proj/ice", 1.f, true, false);
    ProgressIndicator* ind = iceIndicator.get();
    // Without a bar, a given action still runs after the same time, so the step that waits for it
    // goes on.
    if (!ind) {
        if (action) Later(lasttime, std::move(action));
        return;
    }
    ind->gameObject().SetActive(true);
    // The end of a showing shrinks the bar to 0, so a further showing has to restore its scale
    // first.
    ind->transform().setLocalScale(Vec3{1, 1, 1});
    ind->setProgress(name, 0.f);
    ind->showProgress(name);
    ind->progressFromTo(0.f, 1.f, lasttime);
    SceneObject* mark = ind->mark.get();
    Show(ChildAt(mark, 0), true);
    engine::Ref<ProgressIndicator> ref(ind);
    auto finish = [this, ref, action = std::move(action)] {
        AudioManager::Instance().StopMusicByPath("proj/ice");
        Sfx("often/magic");
        if (ref) TW::Scale(ref->transform(), 0.f, 0.3f);
        if (action) action();
    };
    // The mark's slide lasts exactly as long as the bar's filling and its end calls finish. A mark
    // without a RectTransform cannot slide that way, so a plain timer of the same length takes
    // over.
    auto* rt = mark ? dynamic_cast<engine::RectTransform*>(&mark->transform()) : nullptr;
    if (rt) TW::AnchorPosX(*rt, 400.f, lasttime).SetOwner(*this).OnComplete(finish);
    else Later(lasttime, finish);
}

// Strips the mould's covers, gives each stick to its pop, turns the juice layers into solid ones
// and lets the pops fly out under dec. The order matters: sticks must hang under their pops before
// the pops leave the mould.
void GameViewController::Unmould() {
    Show(Child(iceMachine.get(), "Fog"), false);
    Show(Child(targetmould.get(), "Mask"), false);
    Show(Child(targetmould.get(), "Lid"), false);
    SceneObject* m = chosenMould();
    Show(Child(m, "Bottom"), false);
    Show(Child(m, "Up"), false);
    SceneObject* stickRoot = Child(targetmould.get(), "Sticks");
    if (!stickRoot) stickRoot = sticks.get();
    // Stick and pop are matched by name, "1" to "1". The false argument keeps local values instead
    // of the world pose; the stick's local scale and position are set afresh further down.
    for (const char* n : {"1", "2", "3"})
        if (SceneObject* st = Child(stickRoot, n))
            if (SceneObject* pop = Child(m, n)) st->transform().SetParent(&pop->transform(), false);

    // The list holds the "Color" objects; the pop itself is the parent of each. Index k stands for
    // pop k + 1, which the later stick lookup and ChoseOnePop rely on, so all three pops need a
    // "Color" child.
    IcePops.clear();
    for (const char* n : {"1", "2", "3"}) {
        SceneObject* pop = Child(m, n);
        SceneObject* color = Child(pop, "Color");
        if (!color) continue;
        // The filled cavity stays with the mould.
        Show(ChildAt(pop, 0), false);
        TW::Scale(color->transform(), 0.5f, 0.1f);
        color->transform().setLocalEulerAngles(Vec3{0, 0, -180});
        color->transform().setLocalPosition(Vec3{0, 0, 0});
        Show(Child(pop, "Mouth"), false);
        IcePops.emplace_back(color);
        for (int i = 0; i < color->transform().childCount(); ++i) {
            SceneObject* layer = ChildAt(color, i);
            // The solid picture is found from the mould and the layer's own name: mould "2" with a
            // layer named "3" loads "level1/solid/icepop_2_3".
            if (auto* sr = layer->GetComponent<engine::SpriteRenderer>())
                sr->sprite = LoadATexture("level1/solid/icepop_" + mouldname + "_" + layer->name());
            if (auto* clip = layer->GetComponent<LayerClip>()) {
                // Left and right stay, the bottom drops to -3, and only the first layer's top
                // rises to 3. From {-2, -2, 2, -1}, layer 0 becomes {-2, -3, 2, 3} and a later one
                // {-2, -3, 2, -1}, so the later layers keep their fill level as the edge of a
                // stripe.
                clip->rect = Vec4{clip->rect.x, -3.f, clip->rect.z, i == 0 ? 3.f : clip->rect.w};
                clip->Apply();
            }
        }
    }
    // After 1.8 s the pops' 0.6 s flights are over, so the positions read here for the hint are
    // the resting ones.
    Later(1.8f, [this] {
        Show(Child(make.get(), "Tips"), true);
        BaseGameUIController* ui = levelUI();
        if (!ui || !ui->handClickTip || IcePops.empty() || !IcePops[0]) return;
        SceneObject& copy = engine::Instantiate(ui->handClickTip->gameObject(), &uiController->transform(), false);
        copy.transform().setPosition(Pos(IcePops[0].get()));
        copy.transform().setLocalEulerAngles(Vec3{0, 0, 0});
        copy.SetActive(true);
        handclone = &copy;
        auto seq = TW::NewSequence();
        // The hand starts on pop 0, so the round visits 1 and 2 and comes back to 0 before it
        // restarts.
        for (int k : {1, 2, 0}) {
            if (k >= static_cast<int>(IcePops.size()) || !IcePops[static_cast<size_t>(k)]) continue;
            // The one-second move of make serves as the pause between two quick hops of the hand.
            seq.Append(TW::Move(make->transform(), Vec3{0, 0, 0}, 1.f));
            seq.Append(TW::Move(copy.transform(), Pos(IcePops[static_cast<size_t>(k)].get()), 0.1f));
        }
        // The endless sequence is tied to make's transform, which is how ChoseOnePop can stop it
        // with a single kill.
        seq.SetLoops(-1, engine::LoopType::Restart).SetTarget(make->transform());
    });
    for (size_t k = 0; k < IcePops.size(); ++k) {
        if (!IcePops[k]) continue;
        Transform* popT = IcePops[k]->transform().parent();
        if (!popT) continue;
        SceneObject& pop = popT->gameObject();
        // The pop takes dec as parent and its local scale and position are reset, so all the pops
        // start their flight from dec's origin.
        pop.transform().SetParent(&dec->transform(), false);
        pop.transform().setLocalScale(Vec3{1, 1, 1});
        pop.transform().setLocalPosition(Vec3{0, 0, 0});
        if (SceneObject* st = Child(&pop, std::to_string(k + 1))) {
            st->transform().setLocalScale(Vec3{0.5f, 0.5f, 0.5f});
            st->transform().setLocalPosition(Vec3{0, -0.6f, 0});
            if (auto* r = st->GetComponent<engine::SpriteRenderer>()) {
                // The stick leaves the look it had inside the mould: the background's material
                // replaces the one given by OnStickHover.
                r->setSortingLayerName("Default");
                r->setSortingOrder(2);
                if (auto* bgr = Comp<engine::SpriteRenderer>(bg.get())) r->setSharedMaterial(bgr->sharedMaterial());
            }
        }
        Part(7, Vec3{0, 0, 0}, "Magic/magic_door");
        Sfx("proj/14");
        // Mould "3" has its own resting places, with the side pops higher: for k = 1 the pop goes
        // to (-1.5, 0.6, 0) instead of (-1.5, 0, 0).
        const Vec3 to = mouldname == "3" ? icepoppos2[k] : icepoppos[k];
        TW::Move(pop.transform(), to, 0.6f);
        TW::Rotate(pop.transform(), Vec3{0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
            .SetDelay(1.4f)
            .SetOwner(*this)
            .OnComplete([this] {
                // Each pop's spin ends here, at 1.4 + 0.5 = 1.9 s; the first to end shows the
                // buttons and the others find them active.
                SceneObject* buttons = Child(tools.get(), "IcePopButtons");
                if (buttons && !buttons->activeSelf()) buttons->SetActive(true);
            });
    }
}

// The button's name is the number of the wanted pop. The whole button group is hidden at once, so
// no second choice can follow; then the other pops vanish and the chosen one goes on to
// decorating.
void GameViewController::ChoseOnePop(engine::Button& b) {
    if (SceneObject* tips = Child(make.get(), "Tips")) {
        engine::Ref<SceneObject> tr(tips);
        TW::Scale(tips->transform(), 0.f, 0.3f).OnComplete([tr] {
            if (tr) tr->SetActive(false);
        });
    }
    HideMoveHand();
    HideClickHand();
    Show(handclone.get(), false);
    // The looping pop hint has done its work.
    if (make) TW::Kill(make->transform());
    Part(12, b.transform().position(), "often/star");
    if (Transform* p = b.transform().parent()) p->gameObject().SetActive(false);
    popid = b.gameObject().name();
    // IdOf turns "2" into 2, which matches index 1. Names without a leading number give 0, which
    // fits no pop, so the buttons have to be named "1" to "3".
    const int chosen = IdOf(popid);
    for (size_t i = 0; i < IcePops.size(); ++i) {
        if (!IcePops[i]) continue;
        Transform* popT = IcePops[i]->transform().parent();
        if (!popT) continue;
        // Flights and spins still running on the pop are ended first; otherwise they would pull
        // against the moves that follow.
        TW::Kill(*popT);
        if (static_cast<int>(i) + 1 == chosen) {
            // The hop on the spot takes 0.6 s, and the move to dec's origin waits exactly that
            // long. Decorating is therefore asked for after 1.2 s.
            TW::Jump(*popT, popT->position(), 0.5f, 1, 0.6f);
            TW::LocalMove(*popT, Vec3{0, 0, 0}, 0.6f).SetDelay(0.6f).SetOwner(*this).OnComplete([this] {
                NextStep(0.f, [this] { gameObject().SendMessage("StartDecorate"); });
            });
        } else {
            popT->gameObject().SetActive(false);
        }
    }
}

void GameViewController::ItemJumpIn(SceneObject& ob, Vec3 endpos) { TW::Jump(ob.transform(), endpos, 1.f, 1, 0.5f); }

}  // namespace Level1
