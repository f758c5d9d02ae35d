// Level 1's middle making steps: each fruit blended in turn, then the juices poured
// from the cups into the mould's three cavities.
#include "src/levels/level1/game_view_controller.h"
#include "src/levels/level1/making_helpers.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/templates.h"
#include "engine/io/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/bridge/ad_type.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/core/audio_manager.h"
#include "src/levels/level1/layer_clip.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"

namespace Level1 {

// ---- blending ----

void GameViewController::ShowMixer() {
    SceneObject* front = Child(mixer.get(), "Front");
    SceneObject* content = Child(mixer.get(), "Content");
    // Empty only before the first pour, because OnBowlHover moves the poured pieces under Front.
    // Later rounds skip this block, so the ad is asked for once and lnum keeps its count.
    if (front && front->transform().childCount() == 0) {
        engine::Log::Info("adsssssss");
        ++adsAsked;
        AdsManager::Instance().ShowAds(AdType::AdTypeInterstitialAds);
        lnum = 0;
        Show(bowlChild(), true);
        Show(board.get(), false);
        // Child i of Content gets the picture named after l[i]. OnTapMixerButton later picks the
        // child by lnum, so the two orders have to match.
        for (size_t i = 0; i < l.size(); ++i)
            if (auto* sr = Comp<engine::SpriteRenderer>(ChildAt(content, static_cast<int>(i))); sr && l[i])
                sr->sprite = LoadATexture("level1/liquid/mix_1_" + l[i]->name());
    }
    // Set again in each round, because OnBowlHover raises Front to 11 for the pour.
    if (auto* sr = Comp<engine::SpriteRenderer>(front)) sr->setSortingOrder(-11);
    Sfx("often/tool_in");
    // The lid takes its tap once the mixer has arrived; openLid jumps from where the lid stands at
    // that moment, so a tap during the slide would send it to the wrong place.
    TW::MoveX(mixer->transform(), 0.f, 0.6f).SetEase(engine::Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        SceneObject* lid = Child(mixer.get(), "Gaizi");
        ShowClickHand(Pos(lid));
        Enable<SpriteTouch>(lid, true);
    });
}

void GameViewController::openLid(SpriteTouch& s) {
    HideClickHand();
    // Switched off before the jump, so a second tap cannot start another one. ShowMixer switches
    // it on again for the next round.
    s.setEnabled(false);
    Transform& lid = s.transform();
    // A relative jump, 7 units to the left. OnBowlHover brings the lid back to a fixed local
    // point, so the exact landing place does not matter.
    TW::Jump(lid, lid.position() + Vec3{-7, 0, 0}, 2.f, 1, 0.5f).SetOwner(*this).OnComplete([this] {
        // The pieces are kept kinematic while the bowl slides in and is dragged; OnBowlHover
        // releases them just before the bowl tips.
        Kinematic(bowlChild(), true);
        BowlToMixer();
    });
}

void GameViewController::BowlToMixer() {
    Show(bowlChild(), true);
    Sfx("often/tool_in");
    // Bowl and mixer move apart over the same 0.4 s, to 1.5 and -1.4. Hover and drag are enabled
    // when the bowl has arrived, so the child cannot pull it against its own tween.
    TW::MoveX(bowl->transform(), 1.5f, 0.4f).SetEase(engine::Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        ShowMoveHand(Pos(bowl.get()), Pos(mixer.get()), 0.6f);
        Sfx("proj/9");
        Enable<SpriteDragHoverListener>(bowl.get(), true);
        Enable<SpriteDrag>(bowl.get(), true);
    });
    TW::MoveX(mixer->transform(), -1.4f, 0.4f).SetEase(engine::Ease::InOutBack);
}

void GameViewController::OnBowlHover(SpriteDragHoverListener& s) {
    HideMoveHand();
    // The hover report is taken once; another one during the pour would start a second chain of
    // tweens on the bowl.
    s.setEnabled(false);
    engine::Ref<SpriteDrag> drag(s.dragger);
    // From here the tweens move the bowl, so the pointer must let go of it. The drag is properly
    // ended after the pour.
    if (drag) drag->PauseDragState();
    TW::Move(bowl->transform(), Vec3{-0.4f, 3.52f, 0}, 0.3f).SetOwner(*this).OnComplete([this, drag] {
        SceneObject* front = Child(mixer.get(), "Front");
        if (auto* sr = Comp<engine::SpriteRenderer>(front)) sr->setSortingOrder(11);
        SceneObject* holder = bowlChild();
        Kinematic(holder, false);
        // Passing true keeps the pieces where they are in the world while they change parent. They
        // then stay with the mixer when the bowl leaves, and OnTapMixerButton looks them up under
        // Front by the fruit's name.
        if (holder && front) holder->transform().SetParent(&front->transform(), true);
        TW::Rotate(bowl->transform(), Vec3{0, 0, 90}, 0.4f).SetOwner(*this).OnComplete([this, drag] {
            Sfx("proj/fruit_pour");
            // The bowl stays tipped for 1.3 s to let the pieces drop, then turns upright.
            TW::Rotate(bowl->transform(), Vec3{0, 0, 0}, 0.4f).SetDelay(1.3f).SetOwner(*this).OnComplete([this, drag] {
                if (drag) {
                    // Ends the drag paused at the start of the pour, then disables it so the
                    // emptied bowl cannot be picked up as it flies off. BowlToMixer enables it for
                    // the next fruit.
                    drag->EndDragAndBackPosition();
                    drag->setEnabled(false);
                }
                if (auto* p = Comp<engine::ParticleSystem>(Child(mixer.get(), "Part1"))) p->Play();
                Sfx("Magic/19.flower");
                TW::Move(bowl->transform(), Vec3{7, -0.2f, 0}, 0.6f)
                    .SetEase(engine::Ease::InBack)
                    .SetDelay(0.1f)
                    .SetOwner(*this)
                    .OnComplete([this] {
                        // Undoes the shift to -1.4 that made room for the bowl.
                        TW::MoveX(mixer->transform(), 0.f, 0.4f).SetOwner(*this).OnComplete([this] {
                            SceneObject* lid = Child(mixer.get(), "Gaizi");
                            if (!lid) return;
                            // The target is local to the mixer, so the lid lands on it wherever
                            // the mixer stands. The button is enabled after the landing, which
                            // keeps blending from starting with the lid off.
                            TW::LocalJump(lid->transform(), Vec3{-0.01f, 2.452f, 0}, 2.f, 1, 0.4f)
                                .SetOwner(*this)
                                .OnComplete([this] {
                                    SceneObject* button = Child(mixer.get(), "Button");
                                    ShowClickHand(Pos(button));
                                    Sfx("proj/10");
                                    Enable<SpriteTouch>(button, true);
                                });
                        });
                    });
            });
        });
    });
}

void GameViewController::OnTapMixerButton(SpriteTouch& s) {
    HideClickHand();
    Sfx("often/button");
    s.setEnabled(false);
    SceneObject* f = currentFruit();
    if (!f) return;
    // Copied, because the completion 8 s later needs the same name to hide the pieces.
    const std::string name = f->name();
    Show(Child(mixer.get(), "Quan"), true);
    if (SceneObject* mask = Child(mixer.get(), "Mask"))
        TW::LocalMoveY(mask->transform(), 0.074f, 4.f).SetEase(engine::Ease::InQuad);
    SceneObject* juice = ChildAt(Child(mixer.get(), "Content"), lnum);
    Show(juice, true);
    // The juice fades in and the pieces fade out over 8 s, the length of the shake below, whose
    // completion ends the blend. These durations have to change together.
    if (auto* sr = Comp<engine::SpriteRenderer>(juice)) TW::Fade(*sr, 1.f, 8.f).SetEase(engine::Ease::Linear);
    SceneObject* pieces = Child(Child(mixer.get(), "Front"), name);
    // This compares text, not numbers: "5" passes and "4" does not.
    if (name > "4") Kinematic(pieces, true);
    if (pieces)
        for (int i = 0; i < pieces->transform().childCount(); ++i)
            if (auto* sr = Comp<engine::SpriteRenderer>(ChildAt(pieces, i))) TW::Fade(*sr, 0.f, 8.f);
    // Started as a loop, so it plays until the shake's completion stops it by the same path.
    AudioManager::Instance().PlayMusic("proj/machine", 1.f, true, false);
    TW::ShakeScale(mixer->transform(), 8.f, 0.1f, 5, 50.f, false).SetOwner(*this).OnComplete([this, name] {
        Sfx("often/magic1");
        Show(Child(mixer.get(), "Quan"), false);
        if (auto* p = Comp<engine::ParticleSystem>(Child(mixer.get(), "Part1"))) p->Play();
        AudioManager::Instance().StopMusicByPath("proj/machine");
        Show(Child(Child(mixer.get(), "Front"), name), false);
        // Advanced before Next is offered, so the continuation sees how many are done. With three
        // entries in l it reads 1, then 2, each leading to another ShowMixer, and at 3 goes on to
        // CupToMould. The juice just made is therefore child lnum - 1.
        lnum += 1;
        NextStep(0.f, [this] {
            if (lnum == static_cast<int>(l.size())) {
                CupToMould();
                return;
            }
            Show(ChildAt(Child(mixer.get(), "Content"), lnum - 1), false);
            // Off to the left at its own height, so it slides in standing on the counter.
            mixer->transform().setPosition(Vec3{-7, mixer->transform().position().y, 0});
            ShowMixer();
        });
    });
}

// ---- pouring ----

namespace {

// The pop of the first cavity the cup can still pour into (the first pop when it knows of
// none).
SceneObject* EmptyPop(SceneObject* mould, const CollisionTriggerTool* cup) {
    if (!mould) return nullptr;
    if (cup)
        for (int i = 0; i < mould->transform().childCount(); ++i) {
            Transform* pop = mould->transform().GetChild(i);
            // CupHover takes a filled cavity out of the targets of every cup, so a collider still
            // listed here marks a pop that can be poured into.
            for (const auto& c : cup->_colliders)
                if (c && c->transform().IsChildOf(*pop)) return &pop->gameObject();
        }
    Transform* first = mould->transform().Find("1");
    return first ? &first->gameObject() : nullptr;
}

}  // namespace

void GameViewController::CupToMould() {
    if (SceneObject* desk = Child(Child(bg.get(), "Bg1"), "desk")) TW::LocalMoveY(desk->transform(), -3.68f, 0.1f);
    Show(mixer.get(), false);
    Show(chosenMould(), true);
    TW::MoveX(targetmould->transform(), 0.f, 0.4f).SetDelay(0.5f);
    for (size_t i = 0; i < l.size() && i < cups.size(); ++i) {
        SceneObject* cup = cups[i].get();
        if (!cup || !l[i]) continue;
        const std::string id = l[i]->name();
        // CupHover reads the id back from the fourth character of this name, so the prefix must
        // stay three letters long and the id one character: "Cup3" gives "3".
        cup->setName("Cup" + id);
        struct P { const char* child; const char* pic; };
        for (P p : {P{"Flow", "level1/liquid/mix_5_"}, P{"J1", "level1/liquid/mix_1_"}, P{"J2", "level1/liquid/mix_2_"}})
            if (auto* img = Comp<engine::UIImage>(Child(cup, p.child))) img->setSprite(LoadATexture(p.pic + id));
        // Cups follow one another by 0.2 s: the third starts at 0.4 s and arrives at 0.8 s. Its
        // sound is delayed by the same amount.
        const float d = 0.2f * static_cast<float>(i);
        Sfx("often/tool_in", d);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&cup->transform()))
            TW::AnchorPosX(*rt, posx[i], 0.4f).SetDelay(d);
    }
    // With three entries this waits 1.5 s, after the mould has arrived at 0.9 s and the last cup
    // at 0.8 s, so the hint reads their final positions.
    Later(0.5f * static_cast<float>(l.size()), [this] {
        Sfx("proj/11");
        SceneObject* cup0 = cups.empty() ? nullptr : cups[0].get();
        ShowMoveHand(Pos(cup0), Pos(Child(chosenMould(), "2")), 0.6f);
    });
}

// Each report moves the pour one step on: the first opens the stream and adds a juice layer, the
// following ones raise that layer, and the one that passes FillLevel closes the cavity. The state
// between reports lives in ishover, tishen, checkname and the active flag of Flow.
void GameViewController::CupHover(CollisionTriggerTool& c) {
    engine::Collider2D* col = c.currentCollider();
    if (!col) return;  // the cavity left the cup's targets since the report
    SceneObject& cavity = col->gameObject();
    Transform* popT = cavity.transform().parent();
    SceneObject* color = popT ? Child(&popT->gameObject(), "Color") : nullptr;
    SceneObject* cup = &c.gameObject();
    SceneObject* flow = Child(cup, "Flow");
    SceneObject* drops = Child(cup, "Part");
    const std::string& cupName = cup->name();
    const std::string id = cupName.size() > 3 ? cupName.substr(3, 1) : std::string("1");
    if (!color) return;
    // A hidden Flow means this cup is not pouring yet. Coming back after a broken-off pour also
    // enters here and adds a further layer on top of what was poured before.
    if (flow && !flow->activeSelf()) {
        Sfx("proj/juice");
        HideMoveHand();
        TiltCup(c, true);
        Show(flow, true);
        Show(drops, true);
        if (auto* ps = Comp<engine::ParticleSystem>(drops)) ps->Play();
        checkname = cavity.name();
        auto tpl = engine::Resources::Load<engine::Template>("ColorPic");
        if (!tpl) return;
        SceneObject& layer = engine::Instantiate(*tpl, &color->transform(), false);
        layer.transform().setPosition(color->transform().position());
        layer.transform().setLocalEulerAngles(Vec3{0, 0, 0});
        // The newest layer sits at index 0, which puts the one before it at index 1, where it is
        // read below.
        layer.transform().SetAsFirstSibling();
        layer.setName(id);
        auto* sr = layer.GetComponent<engine::SpriteRenderer>();
        LayerClip& clip = layer.AddComponent<LayerClip>();
        clip.origin = color->transform().position();
        // The count includes the new layer. The first gets sorting order -4, the second -5, so
        // newer juice lies behind older juice. As it also starts from the previous clip rect, just
        // the part that grows beyond the older layers shows.
        const int layers = color->transform().childCount();
        if (layers > 1)
            if (auto* prev = Comp<LayerClip>(ChildAt(color, 1))) clip.rect = prev->rect;
        if (sr) {
            sr->sprite = LoadATexture("level1/liquid/mix_3_" + id + "_" + mouldname);
            // Each layer gets its own copy of the material, because the clip is applied through
            // it; with a shared one, raising this layer would move the others too. The clip takes
            // the material after the copy is set.
            if (mat) sr->setSharedMaterial(engine::Material::Copy(*mat));
            clip.material = sr->sharedMaterial();
            sr->setSortingOrder(-layers - 3);
        }
        clip.Apply();
        tishen = &layer;
        ishover = true;
    }
    if (flow && flow->activeSelf()) AimStream(c, cavity);
    // The cup has slid to another cavity in mid-pour. This report just stops the stream; the next
    // one finds Flow hidden and starts a new pour there. Cavities are told apart by name, so their
    // names must differ.
    if (cavity.name() != checkname) {
        TiltCup(c, false);
        Show(flow, false);
        if (auto* ps = Comp<engine::ParticleSystem>(drops)) ps->Stop();
        ishover = false;
        return;
    }
    if (!ishover || !tishen) return;
    LayerClip* clip = tishen->GetComponent<LayerClip>();
    if (!clip) return;
    // The level rises by a fixed step per report and not by elapsed time: a rise of 0.5 takes
    // about 25 reports, so the rate of reports sets the speed.
    clip->rect.w += 0.02f;
    clip->Apply();
    if (!(clip->rect.w > FillLevel(mouldname))) return;

    ishover = false;
    Cupcount += 1;
    auto* cavSr = cavity.GetComponent<engine::SpriteRenderer>();
    // The full cavity in the mould's own shape.
    if (cavSr) cavSr->sprite = LoadATexture("level1/liquid/mix_4_" + id + "_" + mouldname);
    // The cup cannot be dragged while the full cavity fades in; done gives the drag back.
    c.SetDragEnable(false);
    TiltCup(c, false);
    Show(drops, false);
    // The stream stops with the pour (it stayed on the cup as it flew back).
    Show(flow, false);
    // The cavity is removed from every cup, not just this one, so it cannot be filled and counted
    // in Cupcount a second time.
    for (auto& cr : cups)
        if (auto* tool = Comp<CollisionTriggerTool>(cr.get())) tool->RemoveTargetCollider(col, nullptr, false);
    engine::Ref<SceneObject> cav(&cavity);
    engine::Ref<CollisionTriggerTool> tool(&c);
    // Runs after the fade, or at once when the cavity has no renderer. The cavity and the tool are
    // held by Ref, because up to 0.4 s may pass.
    auto done = [this, cav, tool] {
        ActiveParticleShow(tool_small.get(), Pos(cav.get()), "");
        Sfx("proj/star_juice");
        if (tool) {
            if (PGUIDrag* d = tool->drager()) d->BackPosition();
            tool->SetDragEnable(true);
            tool->transform().setLocalEulerAngles(Vec3{0, 0, 0});
        }
        // Cupcount counts finished cavities, so pours broken off halfway do not bring the end
        // closer.
        if (Cupcount == 3) {
            PlayAwardVo(false);
            MouldingFinish();
        } else {
            // Once the cup is back in its place, the hint goes from there to a cavity that
            // is still empty.
            const float back = tool && tool->drager() ? tool->drager()->backDuring : 0.f;
            Later(back + 0.05f, [this] {
                SceneObject* cup0 = cups.empty() ? nullptr : cups[0].get();
                ShowMoveHand(Pos(cup0), Pos(EmptyPop(chosenMould(), Comp<CollisionTriggerTool>(cup0))), 0.6f);
            });
        }
    };
    if (cavSr) TW::Fade(*cavSr, 1.f, 0.4f).SetOwner(*this).OnComplete(done);
    else done();
}

void GameViewController::TiltCup(CollisionTriggerTool& c, bool pouring) {
    TW::LocalRotate(c.transform(), Vec3{0, 0, pouring ? kPourTilt : 0.f}, 0.15f).SetOwner(*this);
}

// The stream falls straight from the cup's spout (the cup's own point) to the middle
// of the cavity, where its drops splash.
void GameViewController::AimStream(CollisionTriggerTool& c, SceneObject& cavity) {
    SceneObject* cup = &c.gameObject();
    const Vec3 spout = cup->transform().position();
    // Limits the stream to between 0.4 and 4 units. A spout at y 3 over a cavity at 0.5 gives 2.5,
    // a Flow height of 250; a cavity level with the spout or above it still gives 40.
    const float drop = std::clamp(spout.y - cavity.transform().position().y, 0.4f, 4.f);
    SceneObject* flow = Child(cup, "Flow");
    if (auto* rt = flow ? dynamic_cast<engine::RectTransform*>(&flow->transform()) : nullptr)
        rt->setSizeDelta({rt->sizeDelta().x, drop * 100.f});
    if (SceneObject* drops = Child(cup, "Part")) drops->transform().setPosition(Vec3{spout.x, spout.y - drop, spout.z});
}

// Leaving in mid-pour keeps the layer and its level, and the next pour into that cavity goes on
// from there. After a finished pour Flow is already hidden, so this returns at once.
void GameViewController::CupOutHover(CollisionTriggerTool& c) {
    SceneObject* flow = Child(&c.gameObject(), "Flow");
    if (!flow || !flow->activeSelf()) return;
    TiltCup(c, false);
    Show(flow, false);
    Show(Child(&c.gameObject(), "Part"), false);
    ishover = false;
}

void GameViewController::MouldingFinish() {
    // The cups leave 0.2 s apart; a third one starts at 0.4 s and is gone at 1.0 s. The lid and
    // its sound wait 0.9 s, so the lid comes in as the last cup leaves.
    for (size_t i = 0; i < cups.size(); ++i)
        if (SceneObject* cup = cups[i].get())
            TW::MoveY(cup->transform(), 7.f, 0.6f).SetDelay(0.2f * static_cast<float>(i));
    Sfx("often/tool_in", 0.9f);
    SceneObject* lid = Child(targetmould.get(), "Lid");
    if (!lid) return;
    // The lid takes its tap once it has arrived and its hint shows.
    Enable<SpriteTouch>(lid, false);
    engine::Ref<SceneObject> lr(lid);
    // The lid's x is local to the mould, so it fits wherever the mould stands.
    TW::LocalMoveX(lid->transform(), -0.052f, 0.6f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.9f)
        .SetOwner(*this)
        .OnComplete([this, lr] {
            if (!lr) return;
            ShowClickHand(Pos(lr.get()));
            Enable<SpriteTouch>(lr.get(), true);
        });
}

}  // namespace Level1
