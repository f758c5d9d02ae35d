/*
 * Runs Level 2's making chain: milk, cream and cocoa are cooked and stirred, poured over chocolate
 * pieces, moulded and frozen, and the finished pop goes on to decorating. A typical handler
 * withdraws the hint and the input that called it, plays tweens whose completions start one
 * another, and ends by showing the next hint and enabling the next input. The order of steps
 * therefore lives in those completions, and breaking one link stops the level there. Counters such
 * as hovertime, barknum and stickercount, and the saved lid places, carry state from one call to
 * the next.
 */
#include "src/levels/level2/level2_view.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "src/core/audio_manager.h"
#include "src/levels/icepop/step_helpers.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/progress_indicator.h"

namespace Level2 {

using engine::Ease;
using engine::RotateMode;
using engine::Transform;
using engine::Vec3;
namespace T = engine::Tweens;
using namespace IcePop::steps;

namespace {

// Null in gives null out, so the result of a failed child lookup can be passed straight in; the
// other small helpers here work the same way.
engine::UIImage* Image(Transform* t) { return t ? t->gameObject().GetComponent<engine::UIImage>() : nullptr; }

// White at the given opacity (clamped: the stirring formulas run past the ends).
void SetAlpha(Transform* t, float a) {
    if (auto* r = Renderer(t)) r->color = engine::Color{1, 1, 1, std::clamp(a, 0.f, 1.f)};
}

CollisionTriggerTool* Tool(Transform* t) { return t ? t->gameObject().GetComponent<CollisionTriggerTool>() : nullptr; }

// Opening and closing a tool's drag is how the steps hand control to the child and take it back.
void DragOn(Transform* t, bool on) {
    if (auto* tool = Tool(t)) tool->SetDragEnable(on);
}

void RaycastOn(Transform* t) {
    if (auto* img = Image(t)) img->setRaycastTarget(true);
}

void PlayParticle(Transform* t) {
    if (!t) return;
    if (auto* ps = t->gameObject().GetComponent<engine::ParticleSystem>()) ps->Play();
}

void StopParticle(Transform* t) {
    if (!t) return;
    if (auto* ps = t->gameObject().GetComponent<engine::ParticleSystem>()) ps->Stop();
}

// The z angle of a tween target, as an absolute angle.
Vec3 Z(float deg) { return Vec3{0, 0, deg}; }

}  // namespace

void GameViewController::Awake() {
    IcePopViewController::Awake();
    Transform* c = container ? &container->transform() : nullptr;
    make = FindPart(c, "Make");
    bowl2 = FindPart(make.get(), "Bowl2");
    bowl = FindPart(make.get(), "Bowl");
    machine = FindPart(make.get(), "Machine");
    pot = FindPart(make.get(), "Pot");
    bark = FindPart(make.get(), "ChocolateBark");
    mould = FindPart(make.get(), "Mould");
    frozer = FindPart(make.get(), "Frozer");
    if (Transform* d = FindPart(c, "Dec")) dec = &d->gameObject();
    Transform* d = dec ? &dec->transform() : nullptr;
    if (Transform* co = Child(d, "Coating")) coating = &co->gameObject();
    icepop = FindPart(d, "IcePop");
    bowknot = Child(d, "BowKnot");
    ear = Child(d, "Ear");
    eyes = Child(d, "Eyes");
    horn = Child(d, "Horn");
    hair = Child(d, "Hair");
    tools = FindPart(uiController.get(), "Tools");
    milk = FindPart(tools.get(), "Milk");
    heavymilk = FindPart(tools.get(), "HeavyMilk");
    spoon = FindPart(tools.get(), "Spoon");
    spoon2 = FindPart(tools.get(), "Spoon2");
    vanilla = FindPart(tools.get(), "Vanilla");
    bowl3 = FindPart(tools.get(), "Bowl3");
    bigsnow = FindPart(tools.get(), "BigSnow");
    particles = FindPart(c, "Particles");
    tool_full = FindPart(particles.get(), "Tool_Full");
    if (Transform* s = FindPart(particles.get(), "Tool_Small")) tool_small = s->gameObject().GetComponent<engine::ParticleSystem>();
    // A stirring let go midway: the spoon goes home and the hint leads to the spoon again.
    if (PGUIDrag* d = spoon2 ? spoon2->gameObject().GetComponent<PGUIDrag>() : nullptr) {
        // The drag may outlive the view, so the listener holds it by Ref. It fires as the spoon's
        // way home starts, not when it ends, so the hint changes at once.
        engine::Ref<GameViewController> self(this);
        d->OnTweenStartAction.AddListener([self](PGUIDrag&) {
            if (self) self->StirLetGo();
        });
    }
}

void GameViewController::StartGame() {
    // Decorating wires its bars now and may load their pictures from the start.
    StartDecoratingHooks(scribTools);
    // The dec stage skips making. FrozenDoorSwitch ends in the same StartDec, so decorating is
    // entered alike by both routes.
    switch (stage) {
        case Phase::begin: StartMake(); break;
        case Phase::dec: StartDec(); break;
        case Phase::eat: break;  // nothing starts: the eat scene is reached through decorating only
    }
}

void GameViewController::Pop(Transform* item, engine::ParticleSystem* ps, float changesize,
                             const std::string& sound) {
    if (item) ItemScaleChange(&item->gameObject(), ps, changesize, sound);
}

void GameViewController::StartDec() {
    // The bow knot can be dragged about on the pop from now on.
    EnableComponent<engine::BoxCollider2D>(bowknot.get(), true);
    gameObject().SendMessage("StartDecorate");
}

// ---------------------------------------------------------------- milk, cream and cocoa

void GameViewController::StartMake() {
    // Each arrival starts the next: the machine is in place after 1 + 0.8 s, the pot after 0.6 s
    // more and the milk after another 0.6 s. Only then, at 3 s, can the child drag.
    T::MoveX(*machine, 0, 0.8f).SetEase(Ease::InOutBack).SetDelay(1).SetOwner(*this).OnComplete([this] {
        T::Jump(*pot, Vec3{-0.36f, 0.43f, 0}, 1, 1, 0.6f).SetOwner(*this).OnComplete([this] {
            Sound("often/tool_in");
            T::LocalMoveX(*milk, 161, 0.6f).SetEase(Ease::InOutBack).SetOwner(*this).OnComplete([this] {
                Sound("proj/15");
                ShowMoveHand(milk->position(), pot->position(), 0.6f);
                DragOn(milk.get(), true);
            });
        });
    });
}

// The drag is closed before the first tween, because the child's hand and the tween would
// otherwise both move the carton.
void GameViewController::OnMilkHover(CollisionTriggerTool& t) {
    HideMoveHand();
    t.SetDragEnable(false);
    T::LocalMove(*milk, Vec3{161, 271, 0}, 0.4f).SetOwner(*this).OnComplete([this] {
        PlayParticle(milk->GetChild(0));
        Sound("proj/add_water");
        T::LocalRotate(*milk, Z(61), 0.4f).SetOwner(*this).OnComplete([this] {
            Pop(pot.get(), nullptr, 0.05f, "often/tool_done");
            // The milk takes 2 s to appear in the pot, and the stream is stopped when it has.
            if (auto* r = Renderer(Child(pot.get(), "Milk")))
                T::Fade(*r, 1, 2).SetOwner(*this).OnComplete([this] { StopParticle(milk->GetChild(0)); });
            // The 2 s delay keeps the carton tilted for as long as the milk rises; then it turns
            // back while it leaves.
            T::LocalRotate(*milk, Z(1), 0.4f).SetDelay(2);
            T::LocalMove(*milk, Vec3{900, 201, 0}, 0.4f).SetDelay(2).SetOwner(*this).OnComplete([this] {
                Sound("often/tool_in");
                // The cream can be dragged only after it has stopped, so the hint starts from its
                // resting place.
                T::LocalMoveX(*heavymilk, 161, 0.8f).SetOwner(*this).OnComplete([this] {
                    ShowMoveHand(heavymilk->position(), pot->position(), 0.5f);
                    DragOn(heavymilk.get(), true);
                });
            });
        });
    });
}

// The cream adds no layer of its own to the pot: the Milk layer is moved to y 0.2 over the 2 s of
// pouring. Meanwhile the carton changes from its Full picture to its Empty one.
void GameViewController::OnHeavyMilkHover(CollisionTriggerTool& t) {
    HideMoveHand();
    t.SetDragEnable(false);
    T::LocalMove(*heavymilk, Vec3{168, 319, 0}, 0.4f).SetOwner(*this).OnComplete([this] {
        Sound("proj/add_water");
        T::LocalRotate(*heavymilk, Z(80), 0.4f).SetOwner(*this).OnComplete([this] {
            Show(Child(heavymilk.get(), "Content"), true);
            Pop(pot.get(), nullptr, 0.05f, "often/tool_done");
            PlayAwardVo(false);
            if (Transform* m = Child(pot.get(), "Milk")) T::LocalMoveY(*m, 0.2f, 2);
            // Content shows only during the pouring; it goes when the Empty picture is fully
            // there.
            if (auto* empty = Image(Child(heavymilk.get(), "Empty")))
                T::Fade(*empty, 1, 2).SetEase(Ease::OutQuad).SetOwner(*this).OnComplete(
                    [this] { Show(Child(heavymilk.get(), "Content"), false); });
            if (auto* full = Image(Child(heavymilk.get(), "Full"))) T::Fade(*full, 0, 2);
            T::LocalRotate(*heavymilk, Z(1), 0.4f).SetDelay(2);
            T::LocalMove(*heavymilk, Vec3{900, 201, 0}, 0.6f)
                .SetDelay(2)
                .SetEase(Ease::InBack)
                .SetOwner(*this)
                .OnComplete([this] {
                    Sound("often/tool_in");
                    // Spoon and cocoa bowl come in together. The hint waits for the bowl, whose
                    // 0.8 s is longer than the spoon's 0.6 s, so both stand still when their
                    // positions are read.
                    T::LocalJump(*spoon, Vec3{25, 263, 0}, 1, 1, 0.6f);
                    T::MoveX(*bowl, 1.8f, 0.8f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete([this] {
                        ShowMoveHand(spoon->position(), bowl->position(), 0.5f);
                        DragOn(spoon.get(), true);
                    });
                });
        });
    });
}

// Serves both halves of the cocoa step. Whether the spoonful object is active is the whole state:
// empty at the bowl scoops, full over the pot tips.
void GameViewController::OnCocoHover(CollisionTriggerTool& t) {
    Transform* spoonful = spoon->childCount() > 0 ? spoon->GetChild(0) : nullptr;
    if (!spoonful) return;
    // The spoon scoops only at the cocoa bowl and tips only over the pot: an empty spoon
    // over the pot (or a full one anywhere else) is simply carried on.
    engine::Collider2D* current = t.currentCollider();
    // A target other than the cocoa bowl counts as the pot here; no name is checked.
    const bool atBowl = current && bowl && &current->transform() == bowl.get();
    const bool full = spoonful->gameObject().activeSelf();
    // The two flags must differ to go on. At the bowl with a full spoon it is true == true, over
    // the pot with an empty one false == false, and both return with the drag still open.
    if (!current || atBowl == full) return;
    HideMoveHand();
    t.SetDragEnable(false);
    if (!full) {
        // Scooping: the bowl reports no more.
        t.RemoveCurrentCollider(nullptr, false);
        T::LocalMove(*spoon, Vec3{202, 236, 0}, 0.3f).SetOwner(*this).OnComplete([this] {
            // Showing the spoonful is what makes the next hover take the tipping branch.
            Show(spoon->GetChild(0), true);
            T::LocalMoveX(*spoon, 100, 0.5f).SetDelay(0.2f).SetOwner(*this).OnComplete([this] {
                DragOn(spoon.get(), true);
                ShowMoveHand(spoon->position(), pot->position(), 0.5f);
                // The spoon's picture has to accept pointer hits for the second drag to begin.
                RaycastOn(spoon.get());
            });
        });
        return;
    }
    // Full: tip the cocoa into the pot.
    T::LocalMove(*spoon, Vec3{10, 139, 0}, 0.6f).SetOwner(*this).OnComplete([this] {
        Sound("proj/add_powder");
        T::LocalRotate(*spoon, Z(-40), 0.4f).SetOwner(*this).OnComplete([this] {
            // The spoonful fades in the same 0.6 s in which the cocoa heap in the pot grows to
            // full size, so the powder seems to pass from one to the other.
            if (auto* img = Image(spoon->GetChild(0))) T::Fade(*img, 0, 0.6f);
            Transform* coco = Child(pot.get(), "Coco");
            if (!coco) return;
            T::Scale(*coco, 1.f, 0.6f).SetOwner(*this).OnComplete([this] {
                Show(spoon->GetChild(0), false);
                Pop(pot.get(), nullptr, 0.05f, "often/tool_done");
                // Spoon first, then bowl, then the button: the machine can be switched on only
                // when both have left the scene.
                T::LocalMoveX(*spoon, 700, 0.6f).SetDelay(1).SetEase(Ease::InBack).SetOwner(*this).OnComplete([this] {
                    T::MoveX(*bowl, 7, 0.5f).SetEase(Ease::InBack).SetOwner(*this).OnComplete([this] {
                        Transform* button = Child(machine.get(), "Button");
                        if (!button) return;
                        ShowClickHand(button->position());
                        Sound("proj/16");
                        EnableComponent<SpriteTouch>(button, true);
                    });
                });
            });
        });
    });
}

// ---------------------------------------------------------------- cooker and stirring

void GameViewController::OnTapmahcineButton(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    PlayAwardVo(false);
    // The boiling goes on through the whole pot stirring; StirPot stops it by this same path.
    AudioManager::Instance().PlayMusic("proj/boil", 1, true, false);
    Sound("proj/button");
    Transform* button = &s.transform();
    ActiveParticleShow(Extra(4), button->position(), "");
    Show(Child(machine.get(), "Quan"), true);
    PlayParticle(Child(machine.get(), "Steam"));
    // FastBeyond360 makes the knob turn the full 270 degrees clockwise. The shortest way to that
    // angle would be 90 degrees the other way.
    T::LocalRotate(*button, Z(-270), 0.6f, RotateMode::FastBeyond360).SetOwner(*this).OnComplete([this] {
        Sound("often/tool_in");
        T::LocalMoveX(*spoon2, 61, 0.6f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete([this] {
            ShowMoveHand(spoon2->position(), pot->position(), 0.6f);
            Sound("proj/17");
            DragOn(spoon2.get(), true);
            ShowStirBar();
        });
    });
}

void GameViewController::OnSpoon2Hover(CollisionTriggerTool& t) {
    // A report without a current target names no stirring: it is not counted.
    engine::Collider2D* current = t.currentCollider();
    if (!current) return;
    // The same spoon stirs twice in the level, and the name of the object under it tells which
    // stirring this is. Other names are taken as the pot.
    if (current->gameObject().name() == "Bowl2")
        StirBowl(t);
    else
        StirPot(t);
}

void GameViewController::ShowStirBar() {
    ProgressIndicator* bar = indicator.get();
    if (!bar) return;
    bar->gameObject().SetActive(true);
    bar->transform().setLocalScale({1, 1, 1});
    bar->setProgress(kStirKey, 0);  // registers the key
    bar->setProgress(kStirKey, 0);  // and makes it the one shown
    bar->showProgress(kStirKey);
}

// Called on every stirring report. The path hint itself marks that stirring has begun: while it
// shows, the call does nothing.
void GameViewController::StirStarts(Transform* over) {
    // The first stroke: the drag hint gives way to the stirring one over the target.
    if (pathHand() || !over) return;
    HideMoveHand();
    ShowPathHand(over->position());
}

void GameViewController::StirLetGo() {
    // Until the child takes the spoon to the pot or bowl again, the drag hint shows
    // where the next stroke is taken; the first stroke brings the stirring hint back.
    if (!pathHand()) return;
    HidePathHand();
    ReplayMoveHand();
}

// Each report adds 0.02, so about 200 of them finish the pot. Cocoa and milk fade out over the
// first half and the mixture fades in over the whole: at hovertime 1 they stand at 0.5 and 0.25,
// and from 2 on the old layers are clamped to 0.
void GameViewController::StirPot(CollisionTriggerTool& t) {
    StirStarts(Child(pot.get(), "PotTarget"));
    hovertime += 0.02f;
    // A quarter of hovertime gives the bar its share, from 0 up to 1 at the end value 4.
    if (indicator) indicator->m_tempAddPercent = hovertime * 0.25f;
    if (hovertime < 4.f) {
        SetAlpha(Child(pot.get(), "Coco"), 1.f - 0.5f * hovertime);
        SetAlpha(Child(pot.get(), "Milk"), 1.f - 0.5f * hovertime);
        SetAlpha(Child(pot.get(), "Done"), 0.25f * hovertime);
        return;
    }
    // StirBowl counts with the same field, so it must be cleared before that stirring comes.
    hovertime = 0;
    t.SetDragEnable(false);
    HideMoveHand();
    HidePathHand();
    Pop(pot.get(), Extra(2), 0, "often/choose");
    T::MoveX(*spoon2, 7, 0.6f).SetDelay(0.3f).SetEase(Ease::InBack).SetOwner(*this).OnComplete([this] {
        // The boiling stops once the spoon has left, and the next step starts only after that.
        AudioManager::Instance().StopMusicByPath("proj/boil");
        NextStep(0, [this] { MakeChocolate(); });
    });
}

// Works like StirPot but adds only 0.01 a report, so it takes about 400. It goes through stages:
// up to 2 the water layer appears, up to 3 the unmixed layers are gone and the first later frame
// shows, up to 4 the next frame shows.
void GameViewController::StirBowl(CollisionTriggerTool& t) {
    StirStarts(Child(bowl2.get(), "Bowl2"));
    hovertime += 0.01f;
    if (indicator) indicator->m_tempAddPercent = hovertime * 0.25f;
    Transform* water = Child(bowl2.get(), "Water");
    if (hovertime < 2.f) {
        SetAlpha(water, 0.5f * hovertime);
        return;
    }
    auto* frames = water ? water->gameObject().GetComponent<DisplaySpriteFrames>() : nullptr;
    if (hovertime < 3.f) {
        // From 2 on this is 0 or less, which SetAlpha clamps to 0, so the pieces, the vanilla and
        // the poured layer are invisible from the first report of this stage.
        const float a = 1.f - 0.5f * hovertime;
        SetAlpha(Child(bowl2.get(), "Pot"), a);
        // The pieces are found here because OnBarkTap moved each one under Content.
        if (Transform* content = Child(bowl2.get(), "Content"))
            for (int i = 0; i < content->childCount(); ++i) SetAlpha(content->GetChild(i), a);
        SetAlpha(Child(bowl2.get(), "Vanilla"), a);
        if (frames) frames->displayIndex = 1;
        return;
    }
    // Between 3 and 4 only the frame changes; the drag stays open until the count is full.
    if (hovertime < 4.f) {
        if (frames) frames->displayIndex = 2;
        return;
    }
    hovertime = 0;
    t.SetDragEnable(false);
    HideMoveHand();
    HidePathHand();
    Pop(pot.get(), nullptr, 0.05f, "often/tool_done");
    T::MoveX(*spoon2, 7, 0.6f).SetDelay(0.3f).SetEase(Ease::InBack).SetOwner(*this).OnComplete([this] {
        NextStep(0, [this] { Moulding(); });
    });
}

// ---------------------------------------------------------------- bark, vanilla, pouring

void GameViewController::MakeChocolate() {
    Show(Child(machine.get(), "Steam"), false);
    Show(Child(machine.get(), "Quan"), false);
    Show(machine.get(), false);
    // The pot is moved aside but stays active, since it comes back to be poured after the vanilla.
    T::MoveX(*pot, -7, 0.1f).SetOwner(*this).OnComplete([this] {
        Sound("often/tool_in");
        T::MoveX(*bowl2, 0, 0.6f).SetEase(Ease::OutBack);
        T::MoveX(*bark, 0, 0.6f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete([this] {
            ShowClickHand(bark->position());
            Sound("proj/18");
            // All the pieces take taps from now on, in whatever order the child likes; OnBarkTap
            // counts them.
            for (int i = 0; i < bark->childCount(); ++i) EnableComponent<SpriteTouch>(bark->GetChild(i), true);
        });
    });
}

// Turns a tapped piece from a part of the bark into a loose body that falls. Its own touch goes
// off first, so each piece counts once.
void GameViewController::OnBarkTap(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    Transform* piece = &s.transform();
    // The world pose is kept, so the piece does not jump when it changes parents.
    if (Transform* content = Child(bowl2.get(), "Content")) piece->SetParent(content, true);
    Sound("proj/tap");
    ActiveParticleShow(Extra(5), piece->position(), "");
    // A kinematic body ignores gravity; from here on the piece falls.
    if (auto* body = piece->gameObject().GetComponent<engine::Rigidbody2D>()) body->setIsKinematic(false);
    if (auto* box = piece->gameObject().GetComponent<engine::BoxCollider2D>()) {
        // The box gets the size of a single loose piece and stops being a trigger, so the piece
        // comes to rest on other colliders instead of passing through them.
        box->setSize(engine::Vec2{0.37f, 0.39f});
        box->setIsTrigger(false);
    }
    ActiveParticleShow(Extra(3), piece->position(), "");
    T::PunchScale(*piece, Vec3{-0.1f, -0.1f, -0.1f}, 0.4f, 10, 1).SetOwner(*this).OnComplete([this] {
        // Counting waits for the 0.4 s punch, so the vanilla is offered after the last piece's
        // effect has played. The test is met again by further pieces, which OfferVanilla's own
        // flag absorbs.
        barknum += 1;
        if (barknum >= kBarkPieces) OfferVanilla();
    });
}

void GameViewController::OfferVanilla() {
    // The bottle comes once: a second slide-in would pour again after the pot was poured.
    if (vanillaOffered_) return;
    vanillaOffered_ = true;
    PlayAwardVo(false);
    Pop(bowl2.get(), nullptr, 0.05f, "often/tool_done");
    Sound("often/tool_in");
    T::LocalMoveX(*vanilla, 194, 0.6f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete(
        [this] { ShowMoveHand(vanilla->position(), bowl2->position(), 0.6f); });
}

// The bottle tilts, lets three drops fall one after another, and goes off; then the pot is brought
// back for pouring.
void GameViewController::OnVanillaHover(CollisionTriggerTool& t) {
    HideMoveHand();
    t.SetDragEnable(false);
    T::LocalMove(*vanilla, Vec3{144, 117, 0}, 0.3f).SetOwner(*this).OnComplete([this] {
        T::LocalRotate(*vanilla, Z(70), 0.3f).SetOwner(*this).OnComplete([this] {
            // The vanilla layer takes 1.4 s to appear, which is when the last drop ends: 0.6 s
            // delay plus 0.8 s of falling.
            if (auto* r = Renderer(Child(bowl2.get(), "Vanilla"))) T::Fade(*r, 1, 1.4f);
            const char* names[] = {"2", "3", "4"};
            for (int i = 0; i < 3; ++i) {
                Transform* drop = Child(vanilla.get(), names[i]);
                if (!drop) continue;
                Show(drop, true);
                // The drops start at 0, 0.3 and 0.6 s, and each one's sound is delayed by the same
                // amount.
                const float delay = 0.3f * i;
                Sound("proj/add_color", delay);
                engine::Ref<Transform> dr(drop);
                auto fall = T::MoveY(*drop, -1.5f, 0.8f).SetDelay(delay).SetOwner(*this);
                // The first two drops merely hide at the end of their fall. Only the third carries
                // the chain on, so the bottle leaves once.
                if (i < 2) {
                    fall.OnComplete([dr] { Show(dr.get(), false); });
                    continue;
                }
                fall.OnComplete([this, dr] {
                    Show(dr.get(), false);
                    Pop(bowl2.get(), nullptr, 0.05f, "often/tool_done");
                    T::LocalRotate(*vanilla, Z(0), 0.6f);
                    T::MoveX(*vanilla, 7, 0.6f).SetOwner(*this).OnComplete([this] {
                        // The pot returns from x -7, where MakeChocolate left it.
                        T::Jump(*pot, Vec3{-0.17f, 2.39f, 0}, 1, 1, 0.6f).SetOwner(*this).OnComplete([this] {
                            ShowMoveHand(pot->position(), bowl2->position(), 0.6f);
                            Sound("proj/19");
                            EnableComponent<SpriteDrag>(pot.get(), true);
                        });
                    });
                });
            }
        });
    });
}

// Pours the pot's contents into the bowl and then brings the spoon back for the second stirring.
void GameViewController::OnpotHover(SpriteDragHoverListener& s) {
    // The bowl's front is drawn higher in the order while the pot pours, and goes back to -4 after
    // the pot has left.
    SetOrder(Child(bowl2.get(), "Front"), 10);
    if (s.dragger) s.dragger->setCanDrag(false);
    HideMoveHand();
    T::Move(*pot, Vec3{-1.41f, 1.82f, 0}, 0.5f).SetOwner(*this).OnComplete([this] {
        PlayParticle(Child(pot.get(), "Part"));
        AudioManager::Instance().PlayMusic("proj/add_water", 1, true, false);
        T::Rotate(*pot, Z(-15), 0.4f).SetOwner(*this).OnComplete([this] {
            // The mixture fades out of the pot over the same 3 s in which it fades into the bowl.
            if (auto* done = Renderer(Child(pot.get(), "Done"))) T::Fade(*done, 0, 3);
            auto* choc = Renderer(Child(bowl2.get(), "Pot"));
            if (!choc) return;
            T::Fade(*choc, 1, 3).SetOwner(*this).OnComplete([this] {
                StopParticle(Child(pot.get(), "Part"));
                Pop(bowl2.get(), nullptr, 0.05f, "often/tool_done");
                PlayAwardVo(false);
                // The pouring music stops once the pot is upright again, after a short wait and
                // the turn back.
                T::Rotate(*pot, Z(0), 0.2f).SetDelay(0.2f).SetOwner(*this).OnComplete([this] {
                    AudioManager::Instance().StopMusicByPath("proj/add_water");
                    T::MoveX(*pot, 7, 0.5f).SetEase(Ease::InBack).SetOwner(*this).OnComplete([this] {
                        SetOrder(Child(bowl2.get(), "Front"), -4);
                        // The second stirring must count from zero.
                        hovertime = 0;
                        T::MoveX(*spoon2, 1, 0.6f).SetOwner(*this).OnComplete([this] {
                            // Both stirrings share one progress key, which still holds the full
                            // value from the pot; without the reset the bar would come back
                            // already filled.
                            if (indicator) indicator->resetProgress(kStirKey);
                            ShowMoveHand(spoon2->position(), bowl2->position(), 0.6f);
                            Sound("proj/20");
                            DragOn(spoon2.get(), true);
                            RaycastOn(spoon2.get());
                            ShowStirBar();
                        });
                    });
                });
            });
        });
    });
}

// ---------------------------------------------------------------- mould and lids

void GameViewController::Moulding() {
    Show(bowl2.get(), false);
    Sound("often/tool_in");
    // The mould takes taps only after it has slid in, so the lids' places are not read while it
    // moves.
    T::MoveX(*mould, 0, 0.6f).SetEase(Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        if (Transform* bottom = Child(mould.get(), "Bottom")) ShowClickHand(bottom->position());
        EnableComponent<engine::CircleCollider2D>(mould.get(), true);
        EnableComponent<SpriteTouch>(mould.get(), true);
    });
}

void GameViewController::OnTapMould(SpriteTouch& s) {
    HideClickHand();
    s.setEnabled(false);
    Transform* lids[3] = {Child(mould.get(), "1/Head"), Child(mould.get(), "2/Head"), Child(mould.get(), "3/Head")};
    if (!lids[0] || !lids[1] || !lids[2]) return;
    // The lids' resting places are saved before they jump away. OnBowl3Hover and OnTapMouldHead
    // bring the lids back from these values, so reading them any later would lose the closed
    // position.
    p1 = lids[0]->localPosition();
    p2 = lids[1]->localPosition();
    p3 = lids[2]->localPosition();
    Sound("proj/lid_out", 0.1f);
    T::Jump(*lids[0], Vec3{-7, 0, 0}, 1, 1, 0.6f);
    T::Jump(*lids[1], Vec3{-7, 0, 0}, 1, 1, 0.6f);
    // All three jumps last 0.6 s, so the end of the third stands for the end of all.
    T::Jump(*lids[2], Vec3{-7, 0, 0}, 1, 1, 0.6f).SetOwner(*this).OnComplete([this] {
        T::LocalMoveX(*bowl3, 40, 0.6f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete([this] {
            if (Transform* bottom = Child(mould.get(), "Bottom")) ShowMoveHand(bowl3->position(), bottom->position(), 0.6f);
            DragOn(bowl3.get(), true);
        });
    });
}

// Fills the three cavities in a row from one bowl. For each, the bowl moves over, the slot's
// liquid fades in for 2 s and the water in the bowl gets smaller; the third pouring empties it.
void GameViewController::OnBowl3Hover(CollisionTriggerTool& c) {
    HideMoveHand();
    c.SetDragEnable(false);
    Transform* water = Child(bowl3.get(), "Water");
    if (!water) return;
    // Slot "2" leads to the child "2/Water". The lambda is copied from completion to completion,
    // because this function has returned long before the last slot is filled.
    auto fillSlot = [this](const char* slot) {
        if (auto* r = Renderer(Child(mould.get(), std::string(slot) + "/Water"))) T::Fade(*r, 1, 2);
    };
    T::LocalMove(*bowl3, Vec3{51, 128, 0}, 0.4f).SetOwner(*this).OnComplete([this, fillSlot] {
        PlayParticle(Child(bowl3.get(), "Part"));
        Sound("proj/add_water");
        // The bowl is tilted once and stays at 50 degrees while it moves between cavities; it
        // turns back after the last one.
        T::LocalRotate(*bowl3, Z(50), 0.3f).SetOwner(*this).OnComplete([this, fillSlot] {
            fillSlot("1");
            // The shrinking takes the same 2 s as the slot's filling, and its end sends the bowl
            // to the next cavity.
            T::Scale(*Child(bowl3.get(), "Water"), Vec3{0.9f, 0.8f, 0.9f}, 2).SetOwner(*this).OnComplete([this, fillSlot] {
                T::LocalMove(*bowl3, Vec3{168, 148, 0}, 0.4f).SetOwner(*this).OnComplete([this, fillSlot] {
                    Sound("proj/add_water");
                    fillSlot("2");
                    T::Scale(*Child(bowl3.get(), "Water"), Vec3{0.8f, 0.5f, 0.8f}, 2).SetOwner(*this).OnComplete([this,
                                                                                                                fillSlot] {
                        T::LocalMove(*bowl3, Vec3{243, 168, 0}, 0.4f).SetOwner(*this).OnComplete([this, fillSlot] {
                            Sound("proj/add_water");
                            fillSlot("3");
                            auto* img = Image(Child(bowl3.get(), "Water"));
                            if (!img) return;
                            // For the last cavity the water fades instead of shrinking, so nothing
                            // is left in the bowl.
                            T::Fade(*img, 0, 2).SetEase(Ease::InQuad).SetOwner(*this).OnComplete([this] {
                                StopParticle(Child(bowl3.get(), "Part"));
                                PlayAwardVo(false);
                                Pop(mould.get(), nullptr, 0.05f, "often/tool_done");
                                T::LocalRotate(*bowl3, Z(0), 0.5f);
                                T::MoveX(*bowl3, 7, 0.6f).SetDelay(0.5f).SetEase(Ease::InBack).SetOwner(*this).OnComplete(
                                    [this] {
                                        Transform* l1 = Child(mould.get(), "1/Head");
                                        Transform* l2 = Child(mould.get(), "2/Head");
                                        Transform* l3 = Child(mould.get(), "3/Head");
                                        if (!l1 || !l2 || !l3) return;
                                        // The lids come back one unit above their saved places and
                                        // wait there to be closed.
                                        const Vec3 up{0, 1, 0};
                                        T::LocalMove(*l1, p1 + up, 0.6f);
                                        T::LocalMove(*l2, p2 + up, 0.6f);
                                        T::LocalMove(*l3, p3 + up, 0.6f).SetOwner(*this).OnComplete([this] {
                                            Transform* lid2 = Child(mould.get(), "2/Head");
                                            Transform* bottom = Child(mould.get(), "Bottom");
                                            if (lid2 && bottom) ShowMoveHand(lid2->position(), bottom->position(), 0.6f);
                                            // Only the middle lid can be dragged; it acts for all
                                            // three.
                                            EnableComponent<SpriteDrag>(lid2, true);
                                        });
                                    });
                            });
                        });
                    });
                });
            });
        });
    });
}

// The drop of the one draggable lid closes the whole mould: all three lids go to the places saved
// by OnTapMould, whatever spot the child let go at.
void GameViewController::OnTapMouldHead(SpriteDragHoverListener& s) {
    if (s.dragger) s.dragger->setCanDrag(false);
    EnableComponent<SpriteDrag>(&s.transform(), false);
    HideMoveHand();
    Sound("proj/lid_in", 0.1f);
    Transform* l1 = Child(mould.get(), "1/Head");
    Transform* l2 = Child(mould.get(), "2/Head");
    Transform* l3 = Child(mould.get(), "3/Head");
    if (!l1 || !l2 || !l3) return;
    T::LocalMove(*l1, p1, 0.5f);
    T::LocalMove(*l2, p2, 0.5f);
    T::LocalMove(*l3, p3, 0.5f).SetOwner(*this).OnComplete([this] {
        Pop(mould.get(), nullptr, 0.05f, "often/tool_done");
        if (!sticks[0] || !sticks[1] || !sticks[2]) return;
        // The columns 0.126, 0.082 and 0.093 appear again in OnStickHover and have to agree with
        // it.
        T::LocalMoveX(*sticks[0], 0.126f, 0.4f);
        T::LocalMoveX(*sticks[1], 0.082f, 0.4f).SetDelay(0.2f);
        // The last stick starts at 0.4 s and stops at 0.8 s, so its end means that all three are
        // ready to be taken.
        T::LocalMoveX(*sticks[2], 0.093f, 0.4f).SetDelay(0.4f).SetOwner(*this).OnComplete([this] {
            if (Transform* slot = Child(mould.get(), "1")) ShowMoveHand(sticks[0]->position(), slot->position(), 0.6f);
            Sound("proj/12");
            for (auto& st : sticks) EnableComponent<SpriteDrag>(st.get(), true);
        });
    });
}

// ---------------------------------------------------------------- sticks and freezer

void GameViewController::OnStickHover(SpriteDragHoverListener& s) {
    HideMoveHand();
    if (s.dragger) s.dragger->setCanDrag(false);
    Transform* stick = &s.transform();
    EnableComponent<SpriteDrag>(stick, false);
    // Counting happens on arrival, before the stick has sunk in. A stick whose name has no column
    // is counted too, though it does not move.
    stickercount += 1;
    const std::string name = stick->gameObject().name();
    const std::map<std::string, float> columns{{"1", 0.126f}, {"2", 0.082f}, {"3", 0.093f}};
    auto col = columns.find(name);
    if (col != columns.end()) {
        engine::Ref<Transform> st(stick);
        // The stick goes above its column first and then sinks straight down from 2.34 to 0.73.
        T::LocalMove(*stick, Vec3{col->second, 2.34f, 0}, 0.3f).SetOwner(*this).OnComplete([this, st, name] {
            if (!st) return;
            Sound("proj/stick");
            T::LocalMoveY(*st, 0.73f, 0.6f).SetOwner(*this).OnComplete([this, name] {
                Transform* slot = Child(mould.get(), name);
                if (!slot) return;
                T::PunchScale(*slot, Vec3{0.1f, 0.1f, 0.1f}, 0.8f, 1, 0);
                // The effect shows at the second child of the slot's first child where there is
                // one, otherwise at the slot itself. The sound follows the stick's name: "2" plays
                // "Magic/place2".
                Transform* mark = slot->childCount() > 0 && slot->GetChild(0)->childCount() > 1
                                      ? slot->GetChild(0)->GetChild(1)
                                      : slot;
                ActiveParticleShow(tool_small.get(), mark->position(), "Magic/place" + name);
            });
        });
    }
    if (stickercount != 3) return;
    // Boxes go off below the mould's children, inactive ones included. The circle collider on the
    // mould itself is left on.
    for (int i = 0; i < mould->childCount(); ++i)
        for (auto* box : mould->GetChild(i)->gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
            box->setEnabled(false);
    PlayAwardVo(false);
    // The 2 s delay covers the third stick's way in: 0.3 s across, 0.6 s down and the 0.8 s punch
    // make 1.7 s.
    T::MoveX(*mould, -7, 0.6f).SetDelay(2).SetEase(Ease::InOutBack).SetOwner(*this).OnComplete([this] {
        T::MoveX(*frozer, 0, 0.6f).SetEase(Ease::OutBack).SetOwner(*this).OnComplete([this] {
            if (Transform* door = Child(frozer.get(), "Door1")) ShowClickHand(door->position());
            EnableComponent<SpriteTouch>(frozer.get(), true);
        });
    });
}

// One handler serves three taps, told apart by what is active. Door1 and the big snowflake both
// showing is the first opening, Door1 hidden means shut and freeze, and Door1 showing without the
// snowflake means that the pop is ready.
void GameViewController::FrozenDoorSwitch(SpriteTouch& s) {
    HideClickHand();
    Sound("often/ovenopen");
    // The door takes no taps while a step runs; OnMouldHover enables it after the first opening,
    // the end of the freezing after the second tap.
    s.setEnabled(false);
    Transform* door1 = Child(frozer.get(), "Door1");
    Transform* door2 = Child(frozer.get(), "Door2");
    if (!door1 || !bigsnow) return;
    engine::Ref<SpriteTouch> touch(&s);
    if (door1->gameObject().activeSelf()) {
        Show(door1, false);
        Show(door2, true);
        if (bigsnow->gameObject().activeSelf()) {
            // The first opening: the mould comes to be put in.
            T::Move(*mould, Vec3{0, 1, 0}, 0.6f).SetOwner(*this).OnComplete([this] {
                ShowMoveHand(mould->position(), frozer->position(), 0.6f);
                EnableComponent<SpriteDrag>(mould.get(), true);
            });
            return;
        }
        // Frozen: the pop comes out.
        HideClickHand();
        Show(mould.get(), false);
        if (!icepop) return;
        Show(icepop.get(), true);
        icepop->setPosition(Vec3{0, -0.3f, 0});
        // With the shortest way, -360 degrees would be no turn at all; FastBeyond360 gives one
        // full spin.
        T::Rotate(*icepop, Z(-360), 0.6f, RotateMode::FastBeyond360);
        T::Scale(*icepop, 1.f, 0.6f).SetOwner(*this).OnComplete([this] {
            Sound("kid/cool");
            Pop(mould.get(), Extra(2), 0, "often/choose");
            // Decorating starts after the pop has grown to full size.
            NextStep(0, [this] { StartDec(); });
        });
        return;
    }
    // Open: the door shuts and the mould freezes.
    Show(door1, true);
    Show(door2, false);
    Sound("proj/ft");
    // The bar gets no action: the snowflake's tweens decide when the door can be opened.
    ShowIndicator(kFreezingKey, kFreezingSeconds, nullptr);
    // The snowflake grows slightly too far, to 2.1, and settles at 2. The whole chain takes 1 +
    // 0.5 s here, 4 s of turning and 0.5 s of shrinking, 6 s in all.
    T::Scale(*bigsnow, 2.1f, 1).SetOwner(*this).OnComplete([this, touch] {
        AudioManager::Instance().PlayMusic("often/snowflake", 1, true, false);
        T::Scale(*bigsnow, 2.f, 0.5f).SetOwner(*this).OnComplete([this, touch] {
            ActiveParticleShow(Extra(0), bigsnow->position(), "");
            for (const char* frost : {"2", "3", "4", "5"})
                if (auto* r = Renderer(Child(frozer.get(), frost))) T::Fade(*r, 1, 4);
            // Four turns of one second each last as long as the 4 s in which the frost pictures
            // appear.
            T::LocalRotate(*bigsnow, Z(360), 1, RotateMode::FastBeyond360)
                .SetLoops(4, engine::LoopType::Restart)
                .SetOwner(*this)
                .OnComplete([this, touch] {
                    AudioManager::Instance().StopMusicByPath("often/snowflake");
                    if (auto* snow = Extra(0)) snow->Stop();
                    T::Scale(*bigsnow, 0.f, 0.5f).SetOwner(*this).OnComplete([this, touch] {
                        // Hiding the snowflake is what sends the next opening into the branch that
                        // brings out the pop.
                        Show(bigsnow.get(), false);
                        ShowClickHand(frozer->position());
                        if (touch) touch->setEnabled(true);
                    });
                });
        });
    });
}

// Puts the mould into the freezer and gives the door its touch back.
void GameViewController::OnMouldHover(SpriteDragHoverListener& s) {
    if (s.dragger) s.dragger->setCanDrag(false);
    EnableComponent<SpriteDrag>(mould.get(), false);
    // In the freezer it takes no taps: they belong to the door in front of it.
    EnableComponent<engine::CircleCollider2D>(mould.get(), false);
    EnableComponent<SpriteTouch>(mould.get(), false);
    HideMoveHand();
    T::Move(*mould, Vec3{0.29f, -0.77f, 0}, 0.6f);
    // The shrinking ends at 0.5 + 0.3 = 0.8 s, after the 0.6 s move, so its completion finds the
    // mould in its final place.
    T::Scale(*mould, 0.55f, 0.3f).SetDelay(0.5f).SetOwner(*this).OnComplete([this] {
        ActiveParticleShow(tool_small.get(), mould->position(), "Magic/place1");
        ShowClickHand(frozer->position());
        EnableComponent<SpriteTouch>(frozer.get(), true);
    });
}

// ---------------------------------------------------------------- scene events

void GameViewController::StartPart(Transform& parent) {
    // Systems already playing are left alone, so a repeated event does not restart them. The
    // position is likewise set only just before a start.
    if (auto* c = cream.get())
        if (!c->isPlaying()) c->Play();
    if (auto* ps = p.get())
        if (!ps->isPlaying()) {
            ps->transform().setPosition(parent.position());
            ps->Play();
        }
}

// Stopping an idle system is skipped, so this may follow a start or come without one.
void GameViewController::StopPart(Transform&) {
    if (auto* ps = p.get())
        if (ps->isPlaying()) ps->Stop();
    if (auto* c = cream.get())
        if (c->isPlaying()) c->Stop();
}

// The kill goes by transform, so a one-off move running on it ends together with the loop.
void GameViewController::KillLoopMove(Transform& trans) { T::Kill(trans); }

}  // namespace Level2
