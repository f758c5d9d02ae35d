/*
 * Runs the making of the pop as a chain in which the end of one tween, a touch or the Next button
 * starts the following step. StartGame enters the chain at the current stage. A pour is described
 * by IsPress, pressid, targetMouth and tishen together: OnTastTouchDown sets and clears them, and
 * Fill, run from Update, raises the layer while they are set. After the pour, touches and drags
 * are enabled just when their object has arrived and disabled as soon as they are used, which
 * keeps the steps in order.
 */
#include "src/levels/level3/level3_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "src/core/audio_manager.h"
#include "src/levels/icepop/step_helpers.h"
#include "src/levels/level3/juice_layer.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace Level3 {

using engine::Ease;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
namespace T = engine::Tweens;
using namespace IcePop::steps;

namespace {

engine::ParticleSystem* Particle(Transform* t) { return t ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr; }

// The dispensers' "Press" picture uses frame 0 while pouring and frame 1 once the pour has
// stopped.
void ShowFrame(Transform* t, int frame) {
    if (auto* f = t ? t->gameObject().GetComponent<DisplaySpriteFrames>() : nullptr) f->displayIndex = frame;
}

// Without a renderer or material the answer is all zeros, which reads as a height of 0.
Vec4 RectOf(Transform* layer) {
    auto* r = Renderer(layer);
    auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->GetVector("_Rect") : Vec4{};
}

// Refresh is called here so that the picture is cut to the new height at once instead of at the
// next LateUpdate.
void SetRect(Transform* layer, Vec4 v) {
    auto* r = Renderer(layer);
    if (auto m = r ? r->sharedMaterial() : nullptr) m->SetVector("_Rect", v);
    if (auto* j = layer ? layer->gameObject().GetComponent<JuiceLayer>() : nullptr) j->Refresh();
}

}  // namespace

// A shelf fruit and its piece under "Drop" are paired by object name alone, so renaming one of
// them breaks the pair.
Transform* GameViewController::Piece(const std::string& fruit) const { return Child(cup.get(), "Drop/" + fruit); }

// The lookups go from the outside in: cup is searched for under make, the shelf and the machine
// under tools, and tool_full under particles, so the order of these lines matters.
void GameViewController::Awake() {
    IcePopViewController::Awake();
    Transform* c = container ? &container->transform() : nullptr;
    make = FindPart(c, "Make");
    cup = FindPart(make.get(), "Cup");
    fruitIcon = FindPart(make.get(), "FruitIcon");
    if (Transform* ice = FindPart(make.get(), "IceMachine")) iceMachine = &ice->gameObject();
    if (Transform* d = FindPart(c, "Dec")) dec = &d->gameObject();
    Transform* d = dec ? &dec->transform() : nullptr;
    if (Transform* co = Child(d, "Coating")) coating = &co->gameObject();
    if (Transform* st = Child(d, "Stick")) stick = &st->gameObject();
    tools = FindPart(uiController.get(), "Tools");
    fruitShelf = FindPart(tools.get(), "FruitShelf");
    machine = FindPart(tools.get(), "Machine");
    particles = FindPart(c, "Particles");
    tool_full = FindPart(particles.get(), "Tool_Full");
    // Spelled so in this level's scene, apart from the page's "tool_small".
    if (Transform* s = FindPart(particles.get(), "Tool_Smal")) tool_small = s->gameObject().GetComponent<engine::ParticleSystem>();
}

void GameViewController::StartGame() {
    StartDecoratingHooks(scribTools);
    // Without this template NewLayer returns null, and Fill then has no layer to raise.
    colorPic2_ = engine::Templates::Find("ColorPic2");
    if (!colorPic2_) engine::Log::Error("Level3: the template \"ColorPic2\" is missing");
    switch (stage) {
        case Phase::begin: StartCoroutine(StartMake()); break;
        case Phase::decra: StartDec(); break;
        case Phase::eat: gameObject().SendMessage("EatingScence"); break;
    }
}

void GameViewController::StartDec() { gameObject().SendMessage("StartDecorate"); }

// ---------------------------------------------------------------- opening and fruits

engine::Routine GameViewController::StartMake() {
    // As a trigger the mould's box does not hold back the falling fruit pieces. LidClose makes it
    // solid again, after StickIn has frozen the pieces in place.
    if (auto* box = cup ? cup->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr) box->setIsTrigger(true);
    if (bg) {
        Transform& b = bg->transform();
        b.setLocalScale({1.5f, 1.5f, 1.5f});
        T::Scale(b, 1.f, 1).SetOwner(*this).OnComplete([this] {
            Sound("proj/5");
            T::Jump(*cup, Vec3{0, -1.18f, 0}, 1, 1, 0.6f).SetOwner(*this).OnComplete([this] {
                if (!fruitShelf) return;
                for (int i = 0; i < fruitShelf->childCount(); ++i) {
                    Transform* fruit = fruitShelf->GetChild(i);
                    fruit->gameObject().SetActive(true);
                    // From() reverses the move: the fruit starts at y = 6 and comes down to the
                    // place it has in the scene.
                    T::MoveY(*fruit, 6, 0.8f).From().SetEase(Ease::Linear);
                    auto* touch = fruit->gameObject().GetComponent<UITouchScale>();
                    if (!touch) continue;
                    // Clearing first keeps one click from running the handler twice if the fruit
                    // already had a listener.
                    touch->onTouchClick.RemoveAllListeners();
                    engine::Ref<GameViewController> self(this);
                    engine::Ref<Transform> fr(fruit);
                    touch->onTouchClick.AddListener([self, fr] {
                        if (self && fr) self->FruitsShlefListener(*fr);
                    });
                }
            });
        });
    }
    auto wait = engine::WaitSeconds(1);
    co_await wait;
}

// A click toggles the fruit. Choosing adds a tick, sends an icon flying to the mould and puts the
// fruit at the end of l; the real piece appears only when the icon lands.
void GameViewController::FruitsShlefListener(Transform& t) {
    const std::string name = t.gameObject().name();
    engine::Ref<Transform> fruit(&t);
    auto chosen = [this](Transform* f) {
        return std::any_of(l.begin(), l.end(), [f](const engine::Ref<Transform>& x) { return x.get() == f; });
    };
    // The child named "chose" is what marks a fruit as chosen. It is detached before Destroy, so a
    // quick second click no longer finds it even if the object is removed later.
    if (Transform* tick = t.Find("chose")) {
        // Unchosen.
        tick->SetParent(nullptr, true);
        engine::Destroy(tick->gameObject());
        // The same pass drops entries whose fruit no longer exists, so that the empty test below
        // counts living fruits.
        std::erase_if(l, [&t](const engine::Ref<Transform>& x) { return x.get() == &t || !x; });
        Show(Piece(name), false);
        if (l.empty()) ClearNextBtn();
        return;
    }
    // soundtime grows by one with each landing and is wrapped here at the next pick, so picks made
    // one after another sound as 1, 2, 3 and then 1 again.
    if (soundtime > 3) soundtime = 1;
    ActiveParticleShow(Extra(7), t.position(), "");
    Sound("proj/fruit_choose" + std::to_string(soundtime));
    if (Transform* nike = Child(uiController.get(), "Nike")) {
        engine::SceneObject& tick = engine::Instantiate(nike->gameObject(), &t, false);
        tick.setName("chose");
        tick.SetActive(true);
        tick.transform().setLocalPosition({40, -20, 0});
    }
    Transform* piece = Piece(name);
    if (fruitIcon && piece) {
        engine::SceneObject& icon = engine::Instantiate(fruitIcon->gameObject(), make.get(), false);
        icon.SetActive(true);
        icon.transform().setPosition(t.position());
        // The flying icon borrows the piece's sprite, so what lands looks the same as what then
        // appears in the mould.
        if (auto* r = icon.GetComponent<engine::SpriteRenderer>())
            if (auto* pr = Renderer(piece)) r->sprite = pr->sprite;
        engine::Ref<engine::SceneObject> iconRef(&icon);
        Transform* drop = Child(cup.get(), "Drop");
        const Vec3 to = (drop ? drop->position() : cup->position()) + Vec3{0, 2, 0};
        // The fruit is added to l further down, right after this jump has started, so the test on
        // landing sees it as chosen unless it was taken out meanwhile. The references cover a
        // fruit or icon destroyed during the flight.
        T::Jump(icon.transform(), to, 0.5f, 1, 1).SetOwner(*this).OnComplete([this, iconRef, fruit, name, chosen] {
            Sound("proj/drop" + std::to_string(soundtime));
            soundtime += 1;
            if (iconRef) engine::Destroy(*iconRef);
            if (!fruit || !chosen(fruit.get())) return;  // unchosen during the flight
            if (Transform* p = Piece(name)) {
                // A piece that was shown before still has the place and speed of its last fall;
                // both are reset so that it drops from the top again.
                p->setLocalPosition({0, 2.13f, 0});
                if (auto* body = p->gameObject().GetComponent<engine::Rigidbody2D>()) body->setVelocity({0, 0});
                Show(p, true);
            }
            // Next is offered from the first landing on. Once the machine is up, a late landing
            // must not offer this step again.
            if (machine && !machine->gameObject().activeSelf()) NextStep(0, [this] { ShowMachine(); });
        });
    }
    if (!chosen(&t)) l.emplace_back(&t);
    // A fourth choice pushes out the oldest. With A, B and C chosen, picking D removes A's tick,
    // hides A's piece and leaves B, C, D, so l never keeps more than three between clicks.
    if (l.size() == 4) {
        Transform* oldest = l.front().get();
        if (oldest) {
            if (oldest->childCount() > 0) {
                Transform* tick = oldest->GetChild(0);
                tick->SetParent(nullptr, true);
                engine::Destroy(tick->gameObject());
            }
            Show(Piece(oldest->gameObject().name()), false);
        }
        l.erase(l.begin());
    }
}

// ---------------------------------------------------------------- juice machine

void GameViewController::SetScrolling(bool on) {
    // Scrolling is locked while juice runs, since a dragged row would carry the pouring dispenser
    // away from the mould.
    if (auto* sr = machine ? Child(machine.get(), "ScrollView") : nullptr)
        if (auto* rect = sr->gameObject().GetComponent<engine::ScrollRect>()) rect->horizontal = on;
}

void GameViewController::ShowMachine() {
    // Order 1 puts the pieces in front of the juice layers, whose orders start at -2 and go down,
    // and behind "Front", which gets 2 below.
    if (Transform* drop = Child(cup.get(), "Drop"))
        for (int i = 0; i < drop->childCount(); ++i) SetOrder(drop->GetChild(i), 1);
    Show(fruitShelf.get(), false);
    Show(machine.get(), true);
    Sound("proj/machine_in", 1);
    if (!tast) return;
    T::LocalMoveX(*tast, 459, 0.8f).SetDelay(1).SetOwner(*this).OnComplete([this] {
        SetOrder(Child(cup.get(), "Front"), 2);
        T::LocalJump(*cup, Vec3{0, -1.18f, 0}, 0.5f, 1, 0.6f).SetOwner(*this).OnComplete([this] {
            Sound("proj/22");
            if (tast->childCount() > 0) ShowClickHand(tast->GetChild(0)->position());
            SetScrolling(true);
            // Raised for the time of pouring; StickIn brings "Front" and "Mouth" back to 2 and 3.
            SetOrder(Child(cup.get(), "Front"), 22);
            SetOrder(Child(cup.get(), "Mouth"), 23);
            for (int i = 0; i < tast->childCount(); ++i) {
                Transform* d = tast->GetChild(i);
                // The number given here is more than a label: it becomes pressid, the layer's name
                // and part of the picture paths. The third dispenser makes layer "3", which loads
                // "mix_3_1" while liquid and "ice_3" when frozen.
                d->gameObject().setName(std::to_string(i + 1));
                auto* button = d->gameObject().GetComponent<ToolIconButton>();
                if (!button) continue;
                engine::Ref<GameViewController> self(this);
                engine::Ref<Transform> dr(d);
                button->onClickEvent().AddListener([self, dr] {
                    if (self && dr) self->OnTastTouchDown(*dr);
                });
            }
        });
    });
}

// Adds a layer for this dispenser and returns it for Fill to raise. The newest layer is the first
// child of "Juice", and Fill and MachineDoorSwitch rely on that when they take child 0.
Transform* GameViewController::NewLayer(Transform& dispenser) {
    Transform* juice = Child(cup.get(), "Juice");
    if (!juice || !colorPic2_) return nullptr;
    engine::SceneObject& layer = engine::Instantiate(colorPic2_, juice, false);
    layer.setName(dispenser.gameObject().name());
    layer.transform().SetAsFirstSibling();
    auto* r = layer.GetComponent<engine::SpriteRenderer>();
    if (!r) return &layer.transform();
    // The count already includes the new layer, so the first gets -2, the second -3 and so on. A
    // later layer lies behind the earlier ones and shows only above their tops.
    r->setSortingOrder(-(juice->childCount() + 1));
    // Each layer needs its own copy of the material, because its height is stored there; with a
    // shared one, raising a layer would raise the others too.
    auto m = mat ? engine::Material::Copy(*mat) : engine::Material::Copy(*engine::Material::DefaultSprite());
    // A later layer starts where the juice stands: from the previous layer's rectangle.
    if (juice->childCount() > 1) m->SetVector("_Rect", RectOf(juice->GetChild(1)));
    r->setMaterial(m);
    auto& cut = layer.GetComponent<JuiceLayer>() ? *layer.GetComponent<JuiceLayer>() : layer.AddComponent<JuiceLayer>();
    cut.SetPicture(LoadATexture("level3/liquid/mix_" + layer.name() + "_1"));
    return &layer.transform();
}

// Works as a switch: one press starts the pour and the next press of the same dispenser stops it.
// While a layer is filling, presses of other dispensers do nothing. Fill also calls this to end a
// pour when the mould is full.
void GameViewController::OnTastTouchDown(Transform& t) {
    HideClickHand();
    engine::ParticleSystem* stream = Particle(Child(&t, "Part"));
    if ((stream && stream->isPlaying()) || tishen) {
        // Only the pouring dispenser, pressed again, stops the pour.
        if (IsPress && t.gameObject().name() == pressid) {
            AudioManager::Instance().StopMusicByPath("proj/add_water");
            if (stream) stream->Stop();
            if (auto* pour = Extra(9)) pour->Stop();
            ShowFrame(Child(&t, "Press"), 1);
            SetScrolling(true);
            IsPress = false;
            tishen = nullptr;
        }
        return;
    }
    // This is the world position, so it follows the scrolling of the row. The bounds are
    // exclusive: a dispenser at 0.3 pours, one at 0.5 does not.
    const float x = t.position().x;
    if (!(x > -0.5f && x < 0.5f)) return;  // not over the mould
    ActiveParticleShow(tool_small.get(), t.position(), "");
    AudioManager::Instance().PlayMusic("proj/add_water", 1, true, false);
    if (stream) stream->Play();
    if (Transform* part = Child(&t, "Part")) ActiveParticleShow(Extra(9), part->position(), "");
    ShowFrame(Child(&t, "Press"), 0);
    SetScrolling(false);
    pressid = t.gameObject().name();
    IsPress = true;
    targetMouth = &t;
    tishen = NewLayer(t);
}

// Letting go leaves the juice running; the pour ends with a second press or at the full height.
void GameViewController::OnTastTouchUp(Transform&) { engine::Log::Info("UP"); }

void GameViewController::Update() {
    Fill();
    if (machine && machine->gameObject().activeSelf() && engine::Input::GetMouseButtonDown(0)) HideClickHand();
}

// Raises the current layer a little each frame until it is full. Stopping a pour halfway leaves
// the height in the layer's material, and the next layer goes on from there.
void GameViewController::Fill() {
    if (!IsPress || !tishen) return;
    Vec4 rect = RectOf(tishen.get());
    // At 0.5 units per second, rising from 0 to 1.25 takes 2.5 seconds. The last step may pass
    // 1.25 by one frame's rise, and the frame after it takes the full branch below.
    if (rect.w < kFullHeight) {
        rect.w += engine::Time::deltaTime() * kRisePerSecond;
        SetRect(tishen.get(), rect);
        return;
    }
    Transform* pouring = targetMouth.get();
    if (!pouring) return;
    // Full: every dispenser stops taking presses, the running pour ends.
    for (int i = 0; tast && i < tast->childCount(); ++i)
        EnableComponent<ToolIconButton>(tast->GetChild(i), false);
    // The dispenser's name still equals pressid, so this call takes the stopping branch. It clears
    // IsPress and tishen, which keeps Fill from coming here again, but it also turns scrolling on;
    // hence the lock right after it.
    OnTastTouchDown(*pouring);
    SetScrolling(false);
    Transform* mouth = Child(cup.get(), "Mouth");
    Transform* juice = Child(cup.get(), "Juice");
    auto* r = Renderer(mouth);
    if (!r || !juice || juice->childCount() == 0) return;
    // Child 0 is the layer poured last, so the surface takes the colour of the topmost juice.
    r->sprite = LoadATexture("level3/liquid/mix_" + juice->GetChild(0)->gameObject().name() + "_3");
    T::Fade(*r, 1, 0.5f).SetOwner(*this).OnComplete([this] {
        T::Kill(*cup, true);
        tishen = nullptr;
        T::PunchScale(*cup, Vec3{0.2f, 0.2f, 0.2f}, 0.5f, 1, 1).SetOwner(*this).OnComplete([this] {
            NextStep(0, [this] { StickIn(); });
            Sound("proj/star_mahcine");
            if (auto* ps = Extra(6)) {
                ps->transform().setPosition(cup->position() + Vec3{0, -1, 0});
                ps->Play();
            }
        });
    });
}

// ---------------------------------------------------------------- lid, stick, freezer

void GameViewController::StickIn() {
    SetOrder(Child(cup.get(), "Front"), 2);
    SetOrder(Child(cup.get(), "Mouth"), 3);
    if (Transform* drop = Child(cup.get(), "Drop"))
        for (int i = 0; i < drop->childCount(); ++i)
            if (auto* body = drop->GetChild(i)->gameObject().GetComponent<engine::Rigidbody2D>()) {
                // A kinematic body ignores gravity but would keep the speed it has, so both speeds
                // are cleared as well.
                body->setIsKinematic(true);
                body->setVelocity({0, 0});
                body->setAngularVelocity(0);
            }
    Show(machine.get(), false);
    // The pieces stay where they lie; their colliders would only cover the mould's own.
    if (Transform* drop = Child(cup.get(), "Drop"))
        for (int i = 0; i < drop->childCount(); ++i) EnableComponent<engine::CircleCollider2D>(drop->GetChild(i), false);
    Transform* lid = Child(cup.get(), "Lid");
    if (!lid) return;
    T::LocalMoveX(*lid, 0, 0.6f).SetEase(Ease::OutBack).SetDelay(0.5f).SetOwner(*this).OnComplete([this] {
        Transform* lid = Child(cup.get(), "Lid");
        if (!lid) return;
        ShowClickHand(lid->position());
        // The lid can be touched only after it has slid in, so LidClose starts from its resting
        // place.
        EnableComponent<SpriteTouch>(lid, true);
    });
}

void GameViewController::LidClose(Transform& t) {
    HideClickHand();
    // Turned off before the tweens start, so a second tap cannot run the closing twice.
    EnableComponent<SpriteTouch>(&t, false);
    EnableComponent<engine::BoxCollider2D>(&t, false);  // done with; the mould is dragged later
    Sound("proj/star_lid");
    engine::Ref<Transform> lid(&t);
    T::LocalMoveY(t, 1.1f, 0.5f).SetOwner(*this).OnComplete([this, lid] {
        Show(Child(cup.get(), "Mouth"), false);
        if (lid) ActiveParticleShow(tool_small.get(), lid->position(), "");
        // The cup dips by 0.3 and rises by 0.3. Both moves are relative, so it ends where it was.
        T::BlendableMoveBy(*cup, Vec3{0, -0.3f, 0}, 0.3f).SetOwner(*this).OnComplete([this] {
            T::BlendableMoveBy(*cup, Vec3{0, 0.3f, 0}, 0.2f);
            Transform* st = Child(cup.get(), "Stick");
            if (!st) return;
            T::LocalMoveX(*st, 0.05f, 0.6f).SetEase(Ease::OutBack).SetDelay(0.1f).SetOwner(*this).OnComplete([this] {
                Transform* st = Child(cup.get(), "Stick");
                if (!st) return;
                ShowMoveHand(st->position(), cup->position(), 0.6f);
                if (auto* box = cup->gameObject().GetComponent<engine::BoxCollider2D>()) {
                    box->setIsTrigger(false);
                    // The closed lid is part of the mould: the stick is taken from the top
                    // of the lid's slot down, as the hint shows it going in.
                    box->setSize({box->size().x, kLidTop - (box->offset().y - box->size().y / 2)});
                    // The size must be set first, as this line reads the new height and the one
                    // above reads the old offset. A box 2.4 high at offset 0 has its bottom at
                    // -1.2; it becomes 3.1 high at offset 0.35, which spans -1.2 to 1.9.
                    box->setOffset({box->offset().x, kLidTop - box->size().y / 2});
                }
                EnableComponent<SpriteDrag>(st, true);
            });
        });
    });
}

// Runs when the dragged stick reaches the mould. Dragging is ended first, since a drag still going
// on would fight the tweens that take the stick to the slot and push it in.
void GameViewController::StickDone(SpriteDragHoverListener& s) {
    if (s.dragger) s.dragger->setCanDrag(false);
    Transform* st = &s.transform();
    EnableComponent<SpriteDrag>(st, false);
    EnableComponent<engine::BoxCollider2D>(st, false);  // done with; the mould is dragged later
    HideMoveHand();
    engine::Ref<Transform> stickRef(st);
    T::LocalMove(*st, Vec3{0.05f, 2, 0}, 0.3f).SetOwner(*this).OnComplete([this, stickRef] {
        if (!stickRef) return;
        // The orders change while the stick is still above the slot, so it sinks in behind "Front"
        // but before "Lid/Up" and "Back".
        SetOrder(stickRef.get(), -2);
        SetOrder(Child(cup.get(), "Back"), -4);
        SetOrder(Child(cup.get(), "Lid/Up"), -3);
        Sound("proj/stick");
        T::LocalMoveY(*stickRef, 1, 0.5f).SetOwner(*this).OnComplete([this] {
            ItemScaleChange(&cup->gameObject(), tool_small.get(), 0.1f, false);
            // The cup is gone after 0.5 + 0.6 = 1.1 seconds; the freezer starts its jump at 1.5
            // seconds, when the place is free.
            T::MoveX(*cup, 7, 0.6f).SetEase(Ease::InBack).SetDelay(0.5f);
            if (!iceMachine) return;
            // (x, y) as written; the freezer keeps its depth behind the cup.
            const float z = iceMachine->transform().position().z;
            T::Jump(iceMachine->transform(), Vec3{0, 0.82f, z}, 1, 1, 0.6f)
                .SetDelay(1.5f)
                .SetOwner(*this)
                .OnComplete([this] {
                    ShowClickHand(iceMachine->transform().position());
                    EnableComponent<SpriteTouch>(Child(&iceMachine->transform(), "Back"), true);
                });
        });
    });
}

// One handler serves three touches, told apart by "D1" (shown while the door is shut) and the
// fog's alpha. Shut with clear fog: open and bring the mould. Open: shut and freeze. Shut with
// dense fog: open and release the pop. The touch stays off until the step it started has finished.
void GameViewController::MachineDoorSwitch(SpriteTouch& t) {
    t.setEnabled(false);
    HideClickHand();
    Sound("often/ovenopen");
    if (!iceMachine) return;
    Transform* ice = &iceMachine->transform();
    Transform* d1 = Child(ice, "D1");
    Transform* d2 = Child(ice, "D2");
    auto* fog = Renderer(Child(ice, "Fog"));
    if (!d1 || !fog) return;
    engine::Ref<SpriteTouch> touch(&t);
    if (d1->gameObject().activeSelf()) {
        Show(d1, false);
        Show(d2, true);
        // The fog remembers whether freezing has taken place: its alpha is 1 after the fade at the
        // end of this method.
        if (fog->color.a <= 0.1f) {
            // The first opening: the mould comes to be put in.
            T::Move(*cup, Vec3{0, 0, 0}, 0.6f).SetOwner(*this).OnComplete([this] {
                ShowMoveHand(cup->position(), iceMachine->transform().position() + Vec3{0, -1, 0}, 0.6f);
                EnableComponent<engine::BoxCollider2D>(cup.get(), true);
                EnableComponent<SpriteDrag>(cup.get(), true);
            });
            return;
        }
        // Frozen: the pop flips out.
        Show(Child(ice, "Fog"), false);
        if (Transform* juice = Child(cup.get(), "Juice")) {
            for (int i = 0; i < juice->childCount(); ++i) {
                Transform* layer = juice->GetChild(i);
                if (auto* cut = layer->gameObject().GetComponent<JuiceLayer>())
                    cut->SetPicture(LoadATexture("level3/solid/ice_" + layer->gameObject().name()));
                const Vec4 old = RectOf(layer);
                // The layer poured last is extended to height 3, the others keep theirs. Tops at
                // 0.4, 0.9 and 1.25 become 0.4, 0.9 and 3, so the backmost picture fills the rest
                // of the pop.
                SetRect(layer, Vec4{-2, -3, 2.1f, i == 0 ? 3.f : old.w});
            }
            EnableComponent<engine::SpriteRenderer>(juice, true);
        }
        for (const char* part : {"Front", "Back", "Mouth", "Lid"}) Show(Child(cup.get(), part), false);
        if (Transform* st = Child(cup.get(), "Stick")) {
            st->setLocalScale({1, 1, 1});
            // The stick sits at the upper end here because the half turn below brings it to the
            // bottom.
            st->setLocalPosition({0, 1.43f, 0});
            SetOrder(st, -10);
        }
        if (Transform* drop = Child(cup.get(), "Drop")) drop->setLocalScale({2, 2, 2});
        T::Scale(*cup, 0.8f, 0.5f);
        T::LocalRotate(*cup, Vec3{0, 0, 180}, 0.5f, engine::RotateMode::Fast);
        T::LocalJump(*cup, Vec3{0, 1.5f, 0}, 1, 1, 0.5f).SetOwner(*this).OnComplete([this] {
            Sound("kid/cool");
            ActiveParticleShow(tool_full ? Particle(tool_full.get()) : nullptr, cup->position(), "Magic/magic_door");
            NextStep(0, [this] { StartDec(); });
        });
        return;
    }
    // Open with the mould inside: the door shuts and the mould freezes.
    Show(d1, true);
    Show(d2, false);
    if (auto* ps = Extra(8)) ps->Play();
    Sound("proj/ft");
    ShowIndicator(kFreezingKey, 5, nullptr);
    // The fade lasts as long as the indicator set above, so both 5s must change together. The
    // touch returns only at the end, when the alpha is 1 and the next opening therefore releases
    // the pop.
    T::Fade(*fog, 1, 5).SetOwner(*this).OnComplete([this, touch] {
        if (auto* ps = Extra(8)) ps->Stop();
        if (iceMachine) ShowClickHand(iceMachine->transform().position());
        if (touch) touch->setEnabled(true);
    });
}

// Runs when the dragged mould reaches the freezer: it shrinks, hops in and gives up its collider.
// The touch enabled at the end finds "D1" hidden, so it shuts the door.
void GameViewController::OnMouldHover(SpriteDragHoverListener& s) {
    HideClickHand();
    if (s.dragger) s.dragger->setCanDrag(false);
    EnableComponent<SpriteDrag>(cup.get(), false);
    HideMoveHand();
    T::Scale(*cup, 0.5f, 0.5f);
    T::Jump(*cup, Vec3{0, -0.6f, 0}, 1, 1, 0.5f).SetOwner(*this).OnComplete([this] {
        EnableComponent<engine::BoxCollider2D>(cup.get(), false);
        if (!iceMachine) return;
        ActiveParticleShow(tool_small.get(), iceMachine->transform().position(), "Magic/place1");
        ShowClickHand(iceMachine->transform().position());
        EnableComponent<SpriteTouch>(Child(&iceMachine->transform(), "Back"), true);
    });
}

}  // namespace Level3
