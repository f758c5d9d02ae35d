/*
 * Leads the child through the decoration bars of an ice treat and hands the result to the eat
 * scene. The view's `bi` is the shared state: it is the index of the bar on show, and Next and
 * Before change it, clean up after the bar left and bring the new one. An icon tap is sent as the
 * message its bar has in the policy, and the matching Dec method changes the treat and offers the
 * buttons again. After the end bar the eat scene opens, and its `putAway` hook turns the decorated
 * treat into the picture to be eaten. Much of the work finishes in tween or delay callbacks, so
 * these hold weak handles and check them before use. `policy.level` selects the differences
 * between the levels.
 */
#include "src/levels/icepop/decorate/decor_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "src/bridge/ads/ads_manager.h"
#include "src/core/audio_manager.h"
#include "src/levels/eating/eat_scene.h"
#include "src/levels/eating/treat_picture.h"
#include "src/levels/icepop/ice_pop_view.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/tools/sprite/sprite_drag_tool.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/base_view.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace IcePop {

namespace {

using engine::Vec3;

void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }

// Null when the picture is missing. LoadBarTexture then keeps the old icon, while the Dec methods
// put the null sprite on their renderer, which shows nothing.
std::shared_ptr<engine::Sprite> LoadATexture(const std::string& path) {
    auto tex = engine::Resources::Load<engine::Texture2D>(path);
    return tex ? engine::Sprite::Create(tex) : nullptr;
}

void Interstitial() { AdsManager::Instance().ShowAds(AdType::AdTypeInterstitialAds); }

void Hide(engine::Transform* t) {
    if (t) t->gameObject().SetActive(false);
}

// One decoration that exists once on the treat and changes its picture. `message` is at once the
// bar's message and the key in `parts`. `picture` is a path without its number: a tap on icon 3 of
// the "DecEar" bar loads "level2/ear/1/ear_3".
struct PartArt {
    const char* message;
    const char* picture;
    int sparkle;  // extraParts index, -1: the view's tool_small
};
constexpr PartArt kParts[] = {{"DecBowKnot", "level2/bowknot/1/bow_", 7},
                              {"DecEar", "level2/ear/1/ear_", 8},
                              {"DecEyes", "level2/eye/1/eye_", -1},
                              {"DecHair", "level2/hair/1/hair_", -1},
                              {"DecHorn", "level2/horn/1/horn_", 7}};

// Null means that the message belongs to another kind of bar (coat, colour, sprinkles and so on);
// AfterBarLeft uses that to tell the bars apart.
const PartArt* PartOf(const std::string& message) {
    for (const PartArt& p : kParts)
        if (message == p.message) return &p;
    return nullptr;
}

// Drops the depth, so a piece that starts at an icon and lands on the treat moves in the plane z =
// 0.
Vec3 Flat(Vec3 p) { return {p.x, p.y, 0}; }

}  // namespace

// ---------------------------------------------------------------- access

BaseGameViewController* DecorController::View() const { return GetComponent<BaseGameViewController>(); }

// Looked up anew on each call, so a page that has gone gives null instead of a stale pointer. It
// needs no controller, which is why some eat scene hooks can call it without capturing one.
BaseGameUIController* DecorController::UI() {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    return page ? page->baseGameUIController.get() : nullptr;
}

// Without a view this gives 0, the same as the first bar. Code that must tell the two apart asks
// View() itself, as NexBtnFun does.
int DecorController::bi() const {
    BaseGameViewController* v = View();
    return v ? v->bi : 0;
}

engine::Transform* DecorController::Dec() const {
    BaseGameViewController* v = View();
    return v && v->dec ? &v->dec->transform() : nullptr;
}

// The chosen pop is the direct child of Dec() whose name equals `popid`. An empty `popid` means
// that nothing was chosen, so it is not compared with the names.
engine::Transform* DecorController::Pop() const {
    engine::Transform* dec = Dec();
    if (!dec || popid.empty()) return nullptr;
    for (int i = 0; i < dec->childCount(); ++i)
        if (dec->GetChild(i)->gameObject().name() == popid) return dec->GetChild(i);
    return nullptr;
}

// The stick carries the same name as its pop, one level further down: with `popid` "2" it is the
// child "2" of Dec()'s child "2". Once PutAway has moved the stick under Dec() this search no
// longer finds it.
engine::Transform* DecorController::PopStick() const {
    engine::Transform* pop = Pop();
    if (!pop) return nullptr;
    for (int i = 0; i < pop->childCount(); ++i)
        if (pop->GetChild(i)->gameObject().name() == popid) return pop->GetChild(i);
    return nullptr;
}

// A negative index stands for the view's own `tool_small` particle, others for entries of
// `extraParts`. An index past the end gives null.
engine::ParticleSystem* DecorController::Extra(int index) const {
    if (index < 0) {
        BaseGameViewController* v = View();
        return v ? v->tool_small.get() : nullptr;
    }
    return index < static_cast<int>(extraParts.size()) ? extraParts[static_cast<size_t>(index)].get() : nullptr;
}

// The layers are counted as children and in no separate counter, so a layer must leave
// `canvsparent` to stop counting.
int DecorController::coatLayerCount() const { return canvsparent ? canvsparent->childCount() : 0; }

// ---------------------------------------------------------------- buttons and hints

void DecorController::OfferNext() {
    // The button belongs to the page and may still be there when this controller is gone, so the
    // callback holds a weak handle.
    engine::Ref<DecorController> self(this);
    if (BaseGameUIController* ui = UI())
        ui->ShowNextStepBtn([self] {
            if (self) self->NexBtnFun();
        });
}

void DecorController::OfferBefore() {
    engine::Ref<DecorController> self(this);
    if (BaseGameUIController* ui = UI())
        ui->ShowLastStepBtn([self] {
            if (self) self->BefBtnFun();
        });
}

// Takes the listeners off together with the buttons; otherwise a callback of the step just left
// could stay registered and fire beside the next one. Both buttons stay away until an Offer method
// is called again.
void DecorController::ClearButtons() {
    BaseGameUIController* ui = UI();
    if (!ui) return;
    if (engine::RectTransform* b = ui->btnBefor.get()) {
        b->gameObject().SetActive(false);
        if (auto* touch = b->gameObject().GetComponent<UITouchScale>()) touch->onTouchClick.RemoveAllListeners();
    }
    if (engine::RectTransform* n = ui->btnNext.get()) {
        n->gameObject().SetActive(false);
        if (auto* touch = n->gameObject().GetComponent<UITouchScale>()) touch->onTouchClick.RemoveAllListeners();
    }
    if (GamePageManager* page = GamePageManager::gamePageInstance.get())
        if (engine::ParticleSystem* ps = page->quanpingsmallParticle.get()) ps->Stop();
}

void DecorController::ShowBar(int index) {
    if (index < 0 || index >= static_cast<int>(bars.size())) return;
    engine::RectTransform* bar = bars[static_cast<size_t>(index)].get();
    BaseGameUIController* ui = UI();
    // Undoes the BarTaps(false) of NexBtnFun or BefBtnFun: a bar that was left once would
    // otherwise come back deaf to taps.
    BarTaps(index, true);
    if (bar && ui) ui->ShowBottomSecondBar(*bar);
}

// Works through a CanvasGroup, so one switch covers the bar with all its icons. The group is added
// on first use when the scene has none.
void DecorController::BarTaps(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(bars.size())) return;
    engine::RectTransform* bar = bars[static_cast<size_t>(index)].get();
    if (!bar) return;
    auto* group = bar->gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &bar->gameObject().AddComponent<engine::CanvasGroup>();
    group->setInteractable(on);
    group->setBlocksRaycasts(on);
}

void DecorController::SprinklerTouch(bool on) {
    if (SprinkleDrap* s = dropObj.get())
        if (auto* touch = s->GetComponent<SpriteTouch>()) touch->setEnabled(on);
}

// ---------------------------------------------------------------- set-up

void DecorController::Start() {
    AddIconsFun();
    WireEatScene();
}

// Runs once. A second pass would add a second listener to the icons, and one tap would then send
// its message twice.
void DecorController::AddIconsFun() {
    if (iconsWired_) return;
    iconsWired_ = true;
    engine::Ref<DecorController> self(this);
    for (size_t k = 0; k < bars.size(); ++k) {
        engine::RectTransform* bar = bars[k].get();
        if (!bar) continue;
        // A bar beyond the policy's list gets an empty message: its icons are still renamed, but
        // they take no listener.
        const std::string message = k < policy.bars.size() ? policy.bars[k].message : std::string();
        for (int i = 0; i < bar->childCount(); ++i) {
            engine::Transform* icon = bar->GetChild(i);
            // The name is data from here on. The Dec methods read "0" as "none" and append any
            // other number to a picture path, so the order of the icons in the bar decides which
            // picture they stand for.
            icon->gameObject().setName(std::to_string(i));
            if (policy.togglesWithoutTransition)
                if (auto* toggle = icon->gameObject().GetComponent<engine::Toggle>())
                    toggle->transition = engine::Selectable::Transition::None;
            auto* button = icon->gameObject().GetComponent<ToolIconButton>();
            if (!button || message.empty()) continue;
            engine::Ref<engine::Transform> iconRef(icon);
            const int barIndex = static_cast<int>(k);
            button->onClickEvent().AddListener([self, iconRef, message, barIndex] {
                // Only the bar on show acts: a bar being left takes no taps.
                if (!self || !iconRef || self->bi() != barIndex) return;
                self->gameObject().SendMessage(message, engine::Value(iconRef.get()),
                                               engine::SendMessageOptions::RequireReceiver);
            });
        }
    }
}

void DecorController::StartLoadBarTexture() {
    // One loading run at a time. The flag is cleared when the run ends, so a later call can load
    // the pictures again, for instance for another mould.
    if (barsLoading_) return;
    ReadChoice();  // the coat pictures follow the chosen mould
    barsLoading_ = true;
    StartCoroutine(LoadBarTexture());
}

// Fills one bar and then waits a second, which spreads the loading over time. The wait comes after
// the last bar too, so with 5 bars the loading flag stays set for about 5 seconds.
engine::Routine DecorController::LoadBarTexture() {
    for (size_t k = 0; k < bars.size() && k < policy.bars.size(); ++k) {
        const DecorBar& spec = policy.bars[k];
        engine::RectTransform* bar = bars[k].get();
        // Icon 0 is the "none" choice and keeps its own picture. At most icons 1 to 15 are filled:
        // a bar with 8 children gets pictures 1 to 7.
        for (int n = 1; bar && n <= 15 && n < bar->childCount(); ++n) {
            const std::string path = WithMould(spec.iconPath, mouldname) + std::to_string(n);
            auto sprite = LoadATexture(path);
            if (!sprite) {
                engine::Log::Warning("Decoration bar " + std::to_string(k) + ": no picture \"" + path +
                                     "\"; the icon keeps its picture");
                continue;
            }
            engine::Transform* icon = bar->GetChild(n);
            // The picture is the icon's second child; an icon without one is passed over.
            if (icon->childCount() < 2) continue;
            auto* image = icon->GetChild(1)->gameObject().GetComponent<engine::UIImage>();
            if (!image) continue;
            image->setSprite(sprite);
            image->SetNativeSize();
            engine::Transform& pic = image->transform();
            pic.setLocalScale({spec.iconScale, spec.iconScale, 1});
            if (spec.placeIcon) pic.setLocalPosition(spec.iconPos);
        }
        co_await engine::WaitSeconds(1.f);
    }
    barsLoading_ = false;
}

void DecorController::WireEatScene() {
    auto* eat = GetComponent<eating::EatScene>();
    if (!eat) return;
    engine::Ref<DecorController> self(this);
    // Hooks that are set already are kept, here and below, so a level can bring its own. The eat
    // scene calls them later, hence the weak handle where the controller is needed.
    if (!eat->putAway)
        eat->putAway = [self] {
            if (self) self->PutAway();
        };
    // Level 1 does without this hook, as AfterBarLeft clears its buttons when the last bar is
    // left.
    if (policy.level != 1 && !eat->beforeOpening)
        eat->beforeOpening = [] {
            if (BaseGameUIController* ui = UI()) {
                if (ui->btnNext) ui->btnNext->gameObject().SetActive(false);
                if (ui->btnBefor) ui->btnBefor->gameObject().SetActive(false);
            }
        };
    if (policy.level == 2 && !eat->beforeTap)
        eat->beforeTap = [] {
            if (BaseGameUIController* ui = UI())
                if (ui->btnBefor) ui->btnBefor->gameObject().SetActive(false);
        };
    if (policy.level != 2 && !eat->onToolOn)
        eat->onToolOn = [self] {
            engine::Transform* dec = self ? self->Dec() : nullptr;
            engine::Transform* ball = dec ? dec->Find("SnowBall") : nullptr;
            if (auto* c = ball ? ball->gameObject().GetComponent<engine::CircleCollider2D>() : nullptr)
                c->setEnabled(true);
        };
}

// ---------------------------------------------------------------- start of decorating

void DecorController::ReadChoice() {
    // A level's own reader replaces the default altogether. The default takes over just the values
    // the view has filled in, so an empty name or a missing machine leaves the earlier value in
    // place.
    if (readChoice) return readChoice(*this);
    auto* view = dynamic_cast<IcePopViewController*>(View());
    if (!view) return;
    if (!view->popid.empty()) popid = view->popid;
    if (!view->mouldname.empty()) mouldname = view->mouldname;
    if (view->iceMachine) iceMachine = view->iceMachine;
}

void DecorController::StartDecorate() {
    // StartLoadBarTexture reads the choice as well, but returns early while the bars are still
    // loading. Reading it here makes sure that StartDec works with the current pop and mould.
    ReadChoice();
    StartDec();
}

// Plays the treat's entrance once, a different one for each level. The paths without a treat lead
// to `showBar` too, so a missing object costs the animation and not the game.
void DecorController::StartDec() {
    if (started_) return;
    started_ = true;
    StartLoadBarTexture();
    engine::Ref<DecorController> self(this);
    // Asks for `bi` when the bar is due and not now, since the entrance takes a second or so.
    auto showBar = [self] {
        if (self) self->ShowBar(self->bi());
    };
    if (policy.level == 2) {
        if (BaseGameUIController* ui = UI()) ui->HideHandClickTip();
        if (iceMachine) iceMachine->SetActive(false);
        // The sorting orders are lowered before the first coat layer can exist, so the coat is
        // drawn over the treat from its first stroke.
        TreatUnderCoat();
        engine::Transform* pop = treat.get();
        if (pop) {
            // Started past the making chain, the pop has not come out of the freezer,
            // where it grows to its full size.
            pop->gameObject().SetActive(true);
            pop->setLocalScale({1, 1, 1});
            pop->setLocalEulerAngles({0, 0, 0});
            pop->setPosition({0, -3, 0});
        }
        Interstitial();
        engine::Ref<engine::Transform> popRef(pop);
        // 0.6 s of waiting and 0.6 s of jumping: the bar comes about 1.2 s after the start, when
        // the pop has landed.
        StartCoroutine(BaseView::DelayCallBack(0.6f, [popRef, showBar] {
            if (!popRef) return showBar();
            engine::Tweens::Jump(*popRef, {0, -0.29f, 0}, 2.f, 1, 0.6f).OnComplete([showBar] {
                Sfx("proj/23");
                showBar();
            });
        }));
        return;
    }
    Interstitial();
    if (iceMachine) iceMachine->SetActive(false);
    if (policy.level == 3) {
        engine::Transform* cup = treat.get();
        if (!cup) return showBar();
        for (auto* r : cup->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            r->setSortingLayerName("Default");
        // The coat anchor is set after the landing, because the juice travels with the cup and its
        // position before the jump would be the wrong place.
        engine::Tweens::Jump(*cup, {0, 0.5f, 0}, 2.f, 1, 0.6f).OnComplete([self, showBar] {
            if (!self) return;
            engine::Transform* c = self->treat.get();
            engine::Transform* juice = c ? c->Find("Juice") : nullptr;
            if (juice && self->coating) self->coating->setPosition(juice->position() + Vec3{0, -0.1f, 0});
            Sfx("proj/23");
            showBar();
        });
        return;
    }
    // Level 1: the chosen pop comes forward with its stick behind it. Without a chosen
    // pop (a view started past the making chain) the bars still come.
    engine::Transform* pop = Pop();
    if (pop) {
        if (engine::Transform* color = pop->Find("Color"))
            for (int i = 0; i < color->childCount(); ++i)
                if (auto* r = color->GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>())
                    r->setSortingLayerName("Default");
        // The pop's own stick goes far down in the order, so the body covers its upper end.
        if (engine::Transform* own = PopStick())
            if (auto* r = own->gameObject().GetComponent<engine::SpriteRenderer>()) r->setSortingOrder(-20);
        for (int i = 1; i <= 2 && i < pop->childCount(); ++i) pop->GetChild(i)->setLocalScale({1, 1, 1});
        if (pop->childCount() > 2) engine::Tweens::LocalMoveY(*pop->GetChild(2), -1.45f, 0.1f);
    }
    engine::Ref<engine::Transform> popRef(pop);
    // The bar follows after 0.8 s of waiting and 0.5 s of rising. The move is a blendable one, so
    // it adds to other moves of the pop in place of overriding them.
    StartCoroutine(BaseView::DelayCallBack(0.8f, [popRef, showBar] {
        if (!popRef) return showBar();
        engine::Tweens::BlendableMoveBy(*popRef, {0, 1, 0}, 0.5f).OnComplete(showBar);
    }));
}

// Moves the sorting orders of the whole treat down by one shared amount, so its pictures keep
// their order among themselves while the topmost lands on the coat offset.
void DecorController::TreatUnderCoat() {
    engine::Transform* pop = treat.get();
    if (!pop) return;
    auto own = pop->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    if (own.empty()) return;
    int lowest = own.front()->sortingOrder(), highest = lowest;
    for (auto* r : own) {
        lowest = std::min(lowest, r->sortingOrder());
        highest = std::max(highest, r->sortingOrder());
    }
    // The first coat layer draws at the offset + 1: the treat's top picture just under it.
    const int shift = policy.coatSortingOffset - highest;
    // An offset of 10 and a treat using orders 2 to 14 give a shift of -4: the treat then uses -2
    // to 10 and the first coat layer 11. A treat that is low enough already is left alone, so a
    // second call changes nothing.
    if (shift >= 0) return;
    for (auto* r : own) r->setSortingOrder(r->sortingOrder() + shift);
    // The parts drawn behind the treat (ears, horn) stay behind it.
    for (auto& [message, part] : parts)
        if (auto* r = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr; r && r->sortingOrder() < lowest)
            r->setSortingOrder(r->sortingOrder() + shift);
}

// ---------------------------------------------------------------- Next and Before

void DecorController::NoneFun(engine::Transform* /*t*/, engine::Transform* target) {
    // The shared answer to the "none" icon: hide the target, put the marker away in levels 2 and
    // 3, and offer the buttons. Before is left out on the first bar, which has nothing before it.
    // A null target is fine, as Hide checks for it.
    const bool later = bi() != 0;
    auto hideMarker = [this] {
        if (engine::SceneObject* m = chosenIcon.get()) {
            m->SetActive(false);
            m->transform().setPosition({0, -10, 0});
        }
    };
    if (policy.level == 2) {
        Hide(target);
        hideMarker();
        if (later) OfferBefore();
    } else {
        if (later) OfferBefore();
        Hide(target);
        if (policy.level == 3) hideMarker();
    }
    OfferNext();
}

// Leaves the current bar in two stages. Taps and buttons go and `bi` moves on at once; the cleanup
// and the next bar wait in AfterBarLeft until the bounce has ended. With the buttons cleared, a
// second tap on Next cannot skip a bar in the meantime.
void DecorController::NexBtnFun() {
    BaseGameViewController* view = View();
    engine::Transform* dec = Dec();
    if (!view) return;
    if (policy.level != 2) engine::Log::Info("bi" + std::to_string(view->bi));
    BarTaps(view->bi, false);  // the bar left takes no taps while it slides away
    ClearButtons();
    if (policy.level == 2)
        if (BaseGameUIController* ui = UI()) {
            ui->HideHandTip();
            ui->HideHandClickTip();
        }
    auto sparkle = [this, view, dec] {
        view->ActiveParticleShow(Extra(policy.barSparkle), dec ? dec->position() : Vec3{}, "Magic/magic_0");
    };
    if (policy.level == 2) sparkle();
    const int newBi = ++view->bi;
    if (policy.level != 2) sparkle();
    engine::Ref<DecorController> self(this);
    // Carries the new index by value, so the cleanup is tied to this step and does not depend on
    // what `bi` holds when the bounce ends.
    auto after = [self, newBi] {
        if (self) self->AfterBarLeft(newBi);
    };
    if (!dec) return after();
    // Read before the bounce starts, while `dec` still has its resting size.
    const Vec3 scale = dec->localScale();
    engine::Ref<engine::Transform> decRef(dec);
    switch (policy.bounce) {
        case DecorPolicy::Bounce::PunchPositionOrScale:
        case DecorPolicy::Bounce::PunchPositionOrShake: {
            engine::Tween bounce;
            // The bounces alternate: leaving the first bar gives `newBi` 1 and a punch of the
            // position, leaving the second gives 2 and a punch or a shake of the scale, depending
            // on the policy.
            if (newBi % 2 == 1)
                bounce = engine::Tweens::PunchPosition(*dec, dec->position() + Vec3{0, 0.5f, 0}, 0.5f, 5, 0.3f);
            else if (policy.bounce == DecorPolicy::Bounce::PunchPositionOrScale)
                bounce = engine::Tweens::PunchScale(*dec, {0.15f, 0.15f, 0.15f}, 0.5f, 5, 1.f);
            else
                bounce = engine::Tweens::ShakeScale(*dec, 0.5f, 0.2f, 10, 10.f, false);
            if (policy.bounce == DecorPolicy::Bounce::PunchPositionOrShake) {
                bounce.OnComplete(after);
            } else {
                // One more tween of 0.3 s leads back to the scale read before the bounce, so
                // repeated steps cannot make the treat drift in size. The next bar waits for this
                // tween as well.
                bounce.OnComplete([decRef, scale, after] {
                    if (!decRef) return after();
                    engine::Tweens::Scale(*decRef, scale, 0.3f).OnComplete(after);
                });
            }
            break;
        }
        case DecorPolicy::Bounce::HopUp: {
            // Up half a unit and down again, 0.3 s each way. The moves are relative, so objects at
            // different heights hop side by side and return to where they were.
            auto hop = [](engine::Transform* t, std::function<void()> done) {
                if (!t) return;
                engine::Ref<engine::Transform> r(t);
                engine::Tweens::MoveY(*t, 0.5f, 0.3f).SetRelative().OnComplete([r, done] {
                    if (!r) return;
                    auto back = engine::Tweens::MoveY(*r, -0.5f, 0.3f).SetRelative();
                    if (done) back.OnComplete(done);
                });
            };
            hop(treat.get(), nullptr);
            // Coat layers held under "Dec" hop with it, not twice.
            if (engine::Transform* layers = canvsparent.get(); layers && dec && !layers->IsChildOf(*dec))
                hop(layers, nullptr);
            // Of the hops just this one carries `after`; passing it to the others too would run
            // the cleanup and show the next bar more than once.
            hop(dec, after);
            break;
        }
    }
}

// Runs after the bounce of Next. The bar left is the one before `newBi`: a value of 1 means policy
// bar 0. First the tools of that bar are put to rest, then either the eat scene opens or the next
// bar comes.
void DecorController::AfterBarLeft(int newBi) {
    const std::string left =
        newBi >= 1 && newBi <= static_cast<int>(policy.bars.size()) ? policy.bars[static_cast<size_t>(newBi - 1)].message
                                                                   : std::string();
    BaseGameViewController* view = View();
    BaseGameUIController* ui = UI();
    if (left == "DecCoat") {
        StopCoat();
        if (policy.level == 1) Sfx("vocal/16");
        if (policy.level != 2 && ui) ui->HideHandTip();
        // In level 2 the coat layers lose their colliders once the coat is done, so they do not
        // catch touches meant for later decorations. BefBtnFun switches them on again on the way
        // back.
        if (policy.level == 2 && canvsparent)
            for (auto* box : canvsparent->gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
                box->setEnabled(false);
        // Without a current layer Update returns at once. In the other levels painting ends
        // because Update draws on bar 0 only.
        if (policy.level == 3) renderP = nullptr;
        if (view) view->PlayAwardVo(false);
    } else if (left == "DecColor") {
        PenAway();
    } else if (left == "DecSprinkle") {
        if (ui) ui->HideHandClickTip();
        SprinklerTouch(false);
    } else if (PartOf(left)) {
        // A part can be dragged just while its bar is on show. The search goes by message, as
        // `parts` has its own order, independent of the bars.
        for (auto& [message, part] : parts)
            if (message == left && part)
                if (auto* drag = part->GetComponent<SpriteDrag>()) drag->setEnabled(false);
    }
    if (newBi == policy.endBar()) {
        engine::Log::Info("Decorating done; the eat scene opens");
        if (policy.level == 2) {
            if (ui) ui->HideHandClickTip();
            SprinklerTouch(false);
            if (ui && ui->btnNext) ui->btnNext->gameObject().SetActive(false);
            if (ui && ui->btnBefor) ui->btnBefor->gameObject().SetActive(false);
        }
        Interstitial();
        if (policy.level == 1) ClearButtons();
        if (ui) {
            ui->HideBottomSecondBar(false);
            ui->ShowShareBtn();
        }
        engine::Transform* dec = Dec();
        // Level 2 lowers the treat first and opens the eat scene at the end of that move, so the
        // scene finds it at rest.
        if (policy.level == 2 && dec) {
            engine::Ref<DecorController> self(this);
            engine::Tweens::MoveY(*dec, -0.3f, 0.3f).OnComplete([self] {
                if (self) self->EatingScence();
            });
            return;
        }
        EatingScence();
    }
    if (newBi < static_cast<int>(bars.size())) ShowBar(newBi);
}

// Goes back one bar at once, with no bounce to wait for. The decoration made so far stays; the
// methods called here just put tools away or wake them.
void DecorController::BefBtnFun() {
    BaseGameViewController* view = View();
    if (!view || view->bi <= 0) return;  // the first bar has no bar before it
    ClearButtons();
    engine::Transform* dec = Dec();
    if (policy.level == 2)
        view->ActiveParticleShow(Extra(policy.barSparkle), dec ? dec->position() : Vec3{}, "Magic/magic_0");
    // The old index is kept while `bi` already moves: from bar 2, `old` is 2 and `view->bi` is 1.
    // Both are needed, one to clean up and one to show.
    const int old = view->bi--;
    BarTaps(old, false);
    const std::string left = policy.bars[static_cast<size_t>(old)].message;
    const std::string back = policy.bars[static_cast<size_t>(view->bi)].message;
    if (left == "DecSprinkle") {
        if (BaseGameUIController* ui = UI()) ui->HideHandClickTip();
        SprinklerTouch(false);
    }
    if (left == "DecColor") PenAway();
    // Reverses what AfterBarLeft switched off in level 2, so the coat can be painted and the part
    // dragged again. The sprinkler is not woken here: DecSprinkle does that when an icon is
    // tapped.
    if (policy.level == 2) {
        if (back == "DecCoat" && canvsparent)
            for (auto* box : canvsparent->gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
                box->setEnabled(true);
        for (auto& [message, part] : parts)
            if (message == back && part)
                if (auto* drag = part->GetComponent<SpriteDrag>()) drag->setEnabled(true);
    }
    ShowBar(view->bi);
}

void DecorController::EatingScence() {
    if (auto* eat = GetComponent<eating::EatScene>())
        eat->StartEatingScence();
    else
        engine::Log::Error("Decorating: the view has no eat scene");
}

// Draws the decorated treat into the picture of the eat scene's canvas and then takes the drawn
// pieces off the stage. An early return leaves both the scene's own picture and the pieces as they
// are.
void DecorController::EdibleFromTreat() {
    auto* eat = GetComponent<eating::EatScene>();
    engine::SceneObject* pic = eat ? eat->eatPic.get() : nullptr;
    engine::Transform* dec = Dec();
    if (!pic || !dec) return;
    auto* canvas = pic->GetComponent<RenderTexturePainter>();
    auto* checker = pic->GetComponent<PaintCompleteChecker>();
    // A canvas that is set up already keeps what it shows, so a repeated call does not swap the
    // picture under the bites.
    if (!canvas || canvas->isInited()) return;
    // What stays on show while the child eats is not part of the picture.
    std::vector<const engine::Transform*> skip{&pic->transform(), stick.get(), PopStick()};
    if (engine::Transform* cup = treat.get()) skip.push_back(cup->Find("Stick"));
    // The bow knot stays on stage while the child eats (PutAway leaves it active in level 2), so
    // drawing it into the picture too would show it twice.
    for (auto& [message, part] : parts)
        if (message == "DecBowKnot" && part) skip.push_back(&part->transform());
    // The treat itself (Level 3's cup with its juice and fruit) may stand outside "Dec".
    const std::vector<engine::Transform*> roots{dec, treat.get()};
    auto picture = eating::TreatPicture(roots, pic->transform().position(), kEdibleWidth, kEdibleHeight, skip);
    if (!picture) return;  // nothing decorated shows: the scene's own picture stays
    canvas->setSourceTexture(picture);
    // The check points lie on the opaque pixels of this very picture, so the empty space around
    // the treat does not count as something still to be eaten.
    if (checker) checker->checkData = eating::EdibleCheckPoints(*picture, kEdibleCell);
    // The child eats the picture: what it shows leaves the stage, bite by bite.
    eating::HideTreat(roots, skip);
}

void DecorController::PutAway() {
    ReadChoice();
    // Must come before the hiding below: the picture takes in active sprites and canvases, so a
    // layer hidden first would be missing from what the child eats. The choice is read before it,
    // because the search for the pop's stick needs `popid`.
    EdibleFromTreat();
    engine::Transform* dec = Dec();
    Hide(canvsparent.get());
    if (dropObj) dropObj->gameObject().SetActive(false);
    if (policy.level == 1) {
        if (dec) {
            Hide(dec->Find("Candy"));
            Hide(dec->Find("Fruit"));
        }
        // The pop's own stick stays for the edible picture; the rest of the pop goes.
        // Without a chosen pop there is nothing of it to put away.
        engine::Transform* pop = Pop();
        // The stick moves up to `dec`, keeping its place in the world, before the pop is hidden;
        // as a child of the pop it would vanish with it.
        if (engine::Transform* own = PopStick(); own && dec) own->SetParent(dec, true);
        Hide(pop);
    } else if (policy.level == 2) {
        if (engine::Transform* pop = treat.get()) Hide(pop->Find("Front"));
        for (auto& [message, part] : parts) {
            if (!part) continue;
            if (message == "DecBowKnot") {
                // The bow knot stays in view and merely stops being draggable, while the other
                // parts are switched off.
                if (auto* drag = part->GetComponent<SpriteDrag>()) drag->setEnabled(false);
            } else {
                part->SetActive(false);
            }
        }
    } else {
        engine::Transform* cup = treat.get();
        // The same order as for the pop: the stick leaves the cup first, then the cup is hidden.
        if (engine::Transform* own = cup ? cup->Find("Stick") : nullptr; own && dec) own->SetParent(dec, true);
        Hide(cup);
    }
}

// ---------------------------------------------------------------- the coat

void DecorController::StopCoat() {
    if (engine::ParticleSystem* ps = Extra(policy.strokeParticle)) ps->Stop();
    if (engine::AudioSource* s = coatingsound.get()) s->Stop();
}

// Starts a new coat layer over the earlier ones; the painting itself happens in Update, on the
// layer held in `renderP`. The anchor is placed first because the new layer copies its position
// and rotation.
void DecorController::DecCoat(engine::Transform& t) {
    BaseGameUIController* ui = UI();
    if (ui) ui->HideHandTip();
    ClearButtons();
    PlaceCoatAnchor();
    const bool full = coatLayerCount() >= policy.maxCoatLayers;
    // "None" and, where the policy says so, a tap on a full stack both clear the coat. With a
    // maximum of 3 and `clearWhenFull`, the fourth colour tapped takes all three layers off
    // instead of adding one.
    if (t.gameObject().name() == "0" || (full && policy.clearWhenFull)) {
        NoneFun(&t, coating.get());
        if (ui) ui->HideHandTip();
        // The loop runs from the last child down, because taking a layer out shortens the list and
        // would make an upward loop skip its neighbour.
        if (canvsparent)
            for (int i = canvsparent->childCount() - 1; i >= 0; --i) {
                engine::Transform* layer = canvsparent->GetChild(i);
                layer->SetParent(nullptr, true);  // counts at once; freed at the end of the frame
                engine::Destroy(layer->gameObject());
            }
        // The layer being painted was among those destroyed, so Update must not go on drawing on
        // it.
        renderP = nullptr;
        return;
    }
    // A full stack that is not to be cleared takes no new layer. Next is offered again because
    // ClearButtons has removed it above.
    if (full) {
        OfferNext();
        return;
    }
    if (!canvsparent || !coating) return;
    if (policy.coatVoice)
        if (BaseGameViewController* v = View()) v->PlayEatableVo(false, 0.f);
    // Ends the stroke on the earlier layer before `renderP` turns to the new one; from then on
    // Update no longer reaches the old painter.
    if (RenderTexturePainter* old = renderP.get()) old->EndDraw();
    auto templ = engine::Templates::Find(kCanvasTemplate);
    if (!templ) {
        engine::Log::Error("Decorating: no template \"" + std::string(kCanvasTemplate) + "\"");
        return;
    }
    engine::SceneObject& layer = engine::Instantiate(templ, &*canvsparent, false);
    layer.transform().setPosition(coating->position());
    layer.transform().setRotation(coating->rotation());
    layer.transform().SetAsFirstSibling();
    // A result of zero or less cannot be used as a size, so the template's own scale stays in that
    // case.
    if (const float k = CoatScale(); k > 0.f) layer.transform().setLocalScale({k, k, 1});
    // Update looks for a painter under the finger through 2D physics, so the layer needs a
    // collider to be paintable. As a trigger it pushes nothing away.
    auto& box = layer.AddComponent<engine::BoxCollider2D>();
    box.setIsTrigger(true);
    box.setSize({4.f, 5.8f});
    auto* painter = layer.GetComponent<RenderTexturePainter>();
    renderP = painter;
    if (painter) {
        const std::string path = WithMould(policy.coatPicture, mouldname) + t.gameObject().name();
        auto tex = engine::Resources::Load<engine::Texture2D>(path);
        if (!tex) engine::Log::Warning("Decorating: no coat picture \"" + path + "\"");
        painter->setSourceTexture(tex);
        // The new layer is already a child and counts itself: the first one gets the offset + 1,
        // the second the offset + 2, so a later coat covers an earlier one.
        painter->setSortingOrder(coatLayerCount() + policy.coatSortingOffset);
    }
    const Vec3 anchor = coating->position();
    if (ui) ui->ShowHandTip(anchor + Vec3{-1, -1, 0}, anchor + Vec3{1, 1, 0}, 0.5f);
    OfferNext();
}

// The object whose place, turn and size the coat must match: the pop's "Color" in level 1, the
// cup's "Juice" in level 3, otherwise the treat itself. Null makes CoatScale and PlaceCoatAnchor
// fall back on the policy's fixed values.
engine::Transform* DecorController::CoatBody() const {
    if (policy.level == 1) {
        engine::Transform* pop = Pop();
        return pop ? pop->Find("Color") : nullptr;
    }
    engine::Transform* t = treat.get();
    if (!t) return nullptr;
    // Level 3: the frozen juice layers lie at the origin of the cup's "Juice".
    return policy.level == 3 ? t->Find("Juice") : t;
}

// Finds the local scale that gives a layer the body's size in the world, by dividing out the scale
// of its parent. With a body at 0.8, a `coatBodyScale` of 1.5 and a parent at 2, the result is
// 0.6, which the parent turns into 1.2, that is 0.8 times 1.5. The test for zero guards the
// division.
float DecorController::CoatScale() const {
    engine::Transform* body = CoatBody();
    engine::Transform* layers = canvsparent.get();
    if (!body || !layers || layers->lossyScale().x == 0.f) return policy.coatLayerScale;
    return body->lossyScale().x * policy.coatBodyScale / layers->lossyScale().x;
}

void DecorController::PlaceCoatAnchor() {
    if (!coating) return;
    // The coat pictures share the outline of the pop's body: laid on the body, in its
    // place and turn (the frozen layers stand upside down in the mould and the pop is
    // turned up when it comes out), the coat covers the pop and nothing past it.
    if (engine::Transform* body = CoatBody()) {
        const Vec3 at = body->position();
        // Only x and y follow the body; the anchor keeps its own depth.
        coating->setPosition({at.x, at.y, coating->position().z});
        coating->setRotation(body->rotation());
        return;
    }
    // Without a body to measure, and if the policy asks for it, the place depends on the mould's
    // name: "3" puts the anchor lower than the others.
    if (policy.placeCoatByMould) coating->setLocalPosition(mouldname == "3" ? Vec3{0, 0.44f, 0} : Vec3{0, 1.08f, 0});
}

void DecorController::PenAway() {
    if (BaseGameUIController* ui = UI()) ui->HideHandTip();
    ScribbleTool* pen = saucepen.get();
    if (!pen) return;
    // Stops a fly-in begun by DecColor, which would otherwise pull the pen back while it leaves.
    engine::Tweens::Kill(pen->transform());
    engine::Tweens::Move(pen->transform(), {7, 0, 0}, 0.3f).SetEase(engine::Ease::InBack);
}

// The pen's way of coating: one canvas is used again for each colour, where DecCoat stacks layers.
// So the old strokes, the coverage count and the sent flag are all reset before the new colour is
// set up.
void DecorController::DecColor(engine::Transform& t) {
    BaseGameUIController* ui = UI();
    if (ui) ui->HideHandTip();
    ClearButtons();
    auto* canvas = paintCanvas ? paintCanvas->gameObject().GetComponent<RenderTexturePainter>() : nullptr;
    auto* checker = paintCanvas ? paintCanvas->gameObject().GetComponent<PaintCompleteChecker>() : nullptr;
    if (canvas) {
        canvas->ClearCanvas();
        canvas->ResetCanvas();
    }
    if (checker) checker->Reset();
    ScribbleTool* pen = saucepen.get();
    if (pen) pen->m_SendComplete = false;
    // After a finished coat the anchor shows that coat. It is hidden for the new colour, so the
    // child paints on the bare treat.
    Hide(coating.get());
    if (t.gameObject().name() == "0") {
        NoneFun(&t, coating.get());
        PenAway();
        return;
    }
    PlaceCoatAnchor();
    const std::string path = WithMould(policy.coatPicture, mouldname) + t.gameObject().name();
    auto tex = engine::Resources::Load<engine::Texture2D>(path);
    if (!tex) engine::Log::Warning("Decorating: no coat picture \"" + path + "\"");
    if (pen) pen->sourceTex = tex;
    if (canvas) canvas->setSourceTexture(tex);
    // Coverage is counted over the coat's own shape.
    if (checker && tex) checker->checkData = eating::EdibleCheckPoints(*tex, kEdibleCell);
    // The whole coat picture waits on the hidden anchor until PaintComplete shows it. A missing
    // picture leaves the sprite null, and PaintComplete then keeps the anchor hidden.
    if (coating)
        if (auto* r = coating->gameObject().GetComponent<engine::SpriteRenderer>())
            r->sprite = tex ? engine::Sprite::Create(tex) : nullptr;
    if (paintCanvas) {
        // The canvas lies on the pop as the coat layers do.
        if (coating) {
            paintCanvas->setPosition(coating->position());
            paintCanvas->setRotation(coating->rotation());
            if (const float k = CoatScale(); k > 0.f) paintCanvas->setLocalScale({k, k, 1});
        }
        if (!paintCanvas->gameObject().activeSelf()) paintCanvas->gameObject().SetActive(true);
    }
    if (!pen) return;
    if (PGUIDrag* drag = pen->drager()) drag->setEnabled(true);
    pen->SetDragEnable(true);
    // The pen may still be on its way out from PenAway; two moves at once would fight over its
    // position.
    engine::Tweens::Kill(pen->transform());
    engine::Ref<ScribbleTool> penRef(pen);
    engine::Ref<engine::Transform> anchor = coating;
    engine::Tweens::Move(pen->transform(), {0, 2, 0}, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([penRef, anchor] {
        // The hint starts where the pen has landed, so it is shown at the end of the flight. It is
        // dropped if the pen, the anchor or the page has gone by then.
        BaseGameUIController* u = UI();
        if (penRef && anchor && u) u->ShowHandTip(penRef->transform().position(), anchor->position(), 0.5f);
    });
}

// Finishes a coat made with the pen: the anchor's whole picture takes the place of the canvas,
// which is then emptied for the next colour. The pen goes home and leaves the stage, and the
// buttons come when it is gone, about 1.6 s later.
void DecorController::PaintComplete(engine::Transform& t) {
    BaseGameViewController* view = View();
    if (policy.level == 2) {
        if (engine::ParticleSystem* ps = view ? view->tool_small.get() : nullptr) ps->Play();
        Sfx("item/magic1");
    } else {
        Sfx("often/magic1");
    }
    if (paintCanvas) paintCanvas->gameObject().SetActive(false);
    // The finished coat stays on the pop: the anchor shows the whole coat picture in
    // place of the canvas that is cleared for the next coat.
    if (coating && coating->gameObject().GetComponent<engine::SpriteRenderer>() &&
        coating->gameObject().GetComponent<engine::SpriteRenderer>()->sprite)
        coating->gameObject().SetActive(true);
    auto* tool = t.gameObject().GetComponent<ScribbleTool>();
    if (!tool) return;
    if (RenderTexturePainter* canvas = tool->painterCanvas.get()) {
        canvas->ClearCanvas();
        canvas->ResetCanvas();
    }
    if (PaintCompleteChecker* checker = tool->check.get()) checker->Reset();
    tool->m_SendComplete = false;
    // The pen takes no drag while it travels off the stage; it is released again when it has
    // arrived there.
    tool->SetDragEnable(false);
    if (view) view->PlayAwardVo(false);
    if (PGUIDrag* drag = tool->drager()) drag->BackPosition();
    engine::Ref<DecorController> self(this);
    engine::Ref<ScribbleTool> toolRef(tool);
    StartCoroutine(BaseView::DelayCallBack(0.6f, [self, toolRef] {
        if (!self || !toolRef) return;
        engine::Tweens::LocalMoveX(toolRef->transform(), 700.f, 1.f).OnComplete([self, toolRef] {
            if (!self || !toolRef) return;
            toolRef->SetDragEnable(true);
            toolRef->transform().setPosition({10, 0, 0});
            // In those 1.6 s the last bar may have been left, and the buttons must not come back
            // over the eat scene.
            if (self->bi() >= self->policy.endBar()) return;  // decorating ended meanwhile
            if (self->policy.level == 2 && self->bi() != 0) self->OfferBefore();
            self->OfferNext();
        });
    }));
}

// Paints on the newest coat layer while the finger is down and closes the stroke when it lifts.
// Both happen on bar 0 only, so a layer still held in `renderP` stays untouched during the later
// bars.
void DecorController::Update() {
    RenderTexturePainter* layer = renderP.get();
    if (!layer) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vec3 screen = engine::Input::mousePosition();
    const Vec3 world = cam->ScreenToWorldPoint(screen);
    auto firstHasPainter = [&world] {
        auto cols = engine::Physics2D::OverlapPointAll({world.x, world.y});
        // Only the first collider under the finger counts: if something else comes first there, no
        // paint is laid at that point.
        return !cols.empty() && cols.front()->gameObject().GetComponent<RenderTexturePainter>() != nullptr;
    };
    if (engine::Input::GetMouseButton(0) && bi() == 0 && firstHasPainter()) {
        if (BaseGameUIController* ui = UI()) ui->HideHandTip();
        if (engine::ParticleSystem* ps = Extra(policy.strokeParticle)) {
            if (!ps->isPlaying()) ps->Play();
            ps->transform().setPosition({world.x, world.y, 0});
        }
        if (engine::AudioSource* s = coatingsound.get(); s && !s->isPlaying()) s->Play();
        layer->Drawing(screen, cam, false);
    }
    if (engine::Input::GetMouseButtonUp(0) && bi() == 0) {
        // The stroke is ended wherever the finger lifts, also beside the canvas, so the next touch
        // starts a new one.
        layer->EndDraw();
        // The painting sound stops with the finger, so it never plays on through the level.
        StopCoat();
        // The counter goes up only when the finger lifts over a painter, as the test before it
        // must pass first. The praise comes on the 1st, 3rd, 5th such stroke and so on.
        if (firstHasPainter() && ++playawardvotime % 2 == 1)
            if (BaseGameViewController* v = View()) v->PlayAwardVo(false);
    }
}

// ---------------------------------------------------------------- items

void DecorController::AddPiece(engine::Transform& icon, engine::Transform& holder, const std::string& picture,
                               int sparkle, int orderBump) {
    // The candy's box is the drag zone for fruit pieces too, and the landing point below is
    // measured from the candy as well. That is why a missing `candy` stops both kinds of piece.
    engine::BoxCollider2D* area = candy ? candy->gameObject().GetComponent<engine::BoxCollider2D>() : nullptr;
    if (area && !area->enabled()) area->setEnabled(true);
    BaseGameViewController* view = View();
    if (view) view->PlayEatableVo(false, 0.f);
    auto templ = engine::Templates::Find(kEatableTemplate);
    // A holder with `kMaxPieces` children takes no more pieces. The voice and the buttons come all
    // the same, so the child can still move on.
    if (holder.childCount() < kMaxPieces && templ && candy) {
        engine::SceneObject& piece = engine::Instantiate(templ, &holder, false);
        piece.transform().setPosition(Flat(icon.position()));
        piece.transform().setEulerAngles({0, 0, 0});
        piece.transform().setLocalScale({1, 1, 1});
        if (auto* r = piece.GetComponent<engine::SpriteRenderer>()) {
            r->sprite = LoadATexture(picture);
            // Fruit comes with a bump of 1 and candy with 0, so fruit lies over candy made from
            // the same template.
            if (orderBump) r->setSortingOrder(r->sortingOrder() + orderBump);
            // The box follows the picture just set, so the area that can be grabbed matches what
            // is seen.
            if (auto* box = piece.GetComponent<engine::BoxCollider2D>(); box && r->sprite) box->setSize(r->size());
        }
        if (auto* tool = piece.GetComponent<SpriteDragTool>()) tool->dragZone = area;
        const float a = engine::Random::Range(0.f, 6.2831853f);
        // The square root spreads the pieces evenly over a circle of radius 0.6; without it they
        // would crowd in the middle. A random value of 0.25 gives a distance of 0.3: a quarter of
        // the pieces fall within half the radius, which is a quarter of the area.
        const float d = 0.6f * std::sqrt(engine::Random::value());
        const Vec3 to = Flat(candy->position()) + Vec3{d * std::cos(a), d * std::sin(a), 0};
        engine::Ref<engine::Transform> p(&piece.transform());
        engine::Ref<DecorController> self(this);
        // Spin, sparkle, sound and shake wait for the landing. The piece may have been removed by
        // a tap on "none" during its flight, hence the test of its handle.
        engine::Tweens::Move(piece.transform(), to, 0.4f).OnComplete([p, self, sparkle] {
            if (!p || !self) return;
            engine::Tweens::Rotate(*p, {0, 0, -360}, 0.3f, engine::RotateMode::FastBeyond360);
            if (BaseGameViewController* v = self->View()) v->ActiveParticleShow(self->Extra(sparkle), p->position(), "");
            Sfx("often/magic1");
            if (BaseGameViewController* v = self->View()) v->Shake(&p->gameObject(), nullptr, 0.1f, 1.f);
        });
    }
    OfferNext();
    OfferBefore();
}

void DecorController::DecCandy(engine::Transform& t) {
    if (!candy) return;
    // "None" removes the pieces of this holder alone: candy and fruit are cleared separately. The
    // cap on pieces counts the holder's children, so new ones fit again afterwards.
    if (t.gameObject().name() == "0") {
        for (int i = candy->childCount() - 1; i >= 0; --i) engine::Destroy(candy->GetChild(i)->gameObject());
        OfferNext();
        OfferBefore();
        return;
    }
    AddPiece(t, *candy, policy.candyPicture + t.gameObject().name(), policy.candySparkle, 0);
}

void DecorController::DecFruit(engine::Transform& t) {
    if (!fruit) return;
    if (t.gameObject().name() == "0") {
        for (int i = fruit->childCount() - 1; i >= 0; --i) engine::Destroy(fruit->GetChild(i)->gameObject());
        OfferNext();
        OfferBefore();
        return;
    }
    AddPiece(t, *fruit, policy.fruitPicture + t.gameObject().name(), policy.fruitSparkle, 1);
}

void DecorController::DecSprinkle(engine::Transform& t) {
    SprinkleDrap* s = dropObj.get();
    BaseGameUIController* ui = UI();
    if (t.gameObject().name() == "0") {
        if (ui) ui->HideHandClickTip();
        // The sprinkler is put away by NoneFun, and the sprinkles already fallen, held under
        // "AtDecParent", are destroyed with it.
        if (s) {
            NoneFun(&s->transform(), &s->transform());
            if (engine::Transform* fallen = s->transform().Find("AtDecParent"))
                for (int i = fallen->childCount() - 1; i >= 0; --i) engine::Destroy(fallen->GetChild(i)->gameObject());
        }
        OfferNext();
        OfferBefore();
        return;
    }
    if (BaseGameViewController* v = View()) v->PlayEatableVo(false, 0.f);
    if (!s) return;
    const int n = std::atoi(t.gameObject().name().c_str());
    auto* touch = s->GetComponent<SpriteTouch>();
    // True when the sprinkler is hidden or was put to rest by SprinklerTouch(false) on leaving the
    // bar. It is then brought out and set up in full; one that is already working just gets the
    // new number below.
    if (!s->gameObject().activeSelf() || (touch && !touch->enabled())) {
        s->gameObject().SetActive(true);
        if (touch) touch->setEnabled(true);
        s->IsInDec();
        s->path = policy.sprinklePieces;
        s->num = n;
        OfferNext();
        OfferBefore();
    }
    if (ui) ui->ShowHandClickTip(s->transform().position());
    s->num = n;
}

// The stick the treat came with, as opposed to the chosen one in `stick`. DecStick shows one or
// the other.
engine::Transform* DecorController::OwnStick() const {
    return policy.level == 3 ? (treat ? treat->Find("Stick") : nullptr) : PopStick();
}

void DecorController::DecStick(engine::Transform& t) {
    BaseGameViewController* view = View();
    // The latest choice is the one that lands: a stick still flying in from an earlier
    // tap gives up when it arrives.
    const int choice = ++stickChoice_;
    // "None" also raises the choice number above, so a stick that is still arriving will not
    // appear afterwards. The flying picture is parked off to the left, and the treat's own stick
    // comes back.
    if (t.gameObject().name() == "0") {
        if (view && view->iconD) {
            engine::Transform& icon = view->iconD->transform();
            engine::Tweens::Kill(icon);
            icon.setPosition({-10, 0, 0});
            icon.setEulerAngles({0, 0, 0});
            icon.setLocalScale({0.5f, 0.5f, 0.5f});
        }
        NoneFun(&t, stick.get());
        if (engine::Transform* own = OwnStick()) own->gameObject().SetActive(true);
        return;
    }
    if (!view || !view->iconD || !stick) return;
    view->PlayEatableVo(false, 0.f);
    auto sprite = LoadATexture(policy.stickPicture + t.gameObject().name());
    engine::SceneObject& icon = *view->iconD;
    if (auto* r = icon.GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    icon.transform().setPosition({-5, 0, 0});
    engine::Tweens::Kill(icon.transform());
    if (engine::Transform* dec = Dec()) engine::Tweens::Kill(*dec);
    icon.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    engine::Tweens::Scale(icon.transform(), 1.f, 0.8f).SetEase(engine::Ease::Linear);
    engine::Ref<DecorController> self(this);
    engine::Ref<engine::SceneObject> iconRef(&icon);
    // The picture jumps in for 0.8 s, waits 0.3 s, and the real stick then fades in for 1 s, so
    // the buttons return after about 2.1 s.
    engine::Tweens::Jump(icon.transform(), stick->position(), 2.f, 1, 0.8f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, iconRef, sprite, choice] {
            if (!self) return;
            self->StartCoroutine(BaseView::DelayCallBack(0.3f, [self, iconRef, sprite, choice] {
                // Killing the tweens stops a flight but not this delay, which runs as a coroutine.
                // If choice 1 has landed and icon 3 is tapped within the 0.3 s, `stickChoice_` is
                // 2 and the older call ends here.
                if (!self || !self->stick || choice != self->stickChoice_) return;
                engine::Transform& st = *self->stick;
                BaseGameViewController* v = self->View();
                if (v) v->ActiveParticleShow(self->Extra(self->policy.stickSparkle), st.position(), "");
                Sfx("often/magic1");
                if (v) v->Shake(&st.gameObject(), nullptr, 0.1f, 1.f);
                if (iconRef) {
                    iconRef->transform().setPosition({-10, 0, 0});
                    iconRef->transform().setEulerAngles({0, 0, 0});
                    iconRef->transform().setLocalScale({0.5f, 0.5f, 0.5f});
                }
                engine::Transform* own = self->OwnStick();
                // The treat's own stick makes room, so that two sticks do not show at once.
                if (own && own->gameObject().activeSelf()) own->gameObject().SetActive(false);
                auto* r = st.gameObject().GetComponent<engine::SpriteRenderer>();
                st.gameObject().SetActive(true);
                if (!r) return;
                r->sprite = sprite;
                r->color.a = 0.f;
                engine::Tweens::Fade(*r, 1.f, 1.f).OnComplete([self] {
                    if (!self || self->bi() >= self->policy.endBar()) return;  // decorating ended meanwhile
                    self->OfferBefore();
                    self->OfferNext();
                });
            }));
        });
}

// Serves the five decorations of `kParts`. The new picture flies in on the view's `iconD`, and the
// part on the treat takes it over when ReplaceIcon calls back, fading in from nothing. The buttons
// wait for the end of that fade.
void DecorController::DecPart(const std::string& message, engine::Transform& t) {
    engine::SceneObject* part = nullptr;
    for (auto& [m, p] : parts)
        if (m == message) part = p.get();
    const PartArt* art = PartOf(message);
    if (t.gameObject().name() == "0") {
        // "None" works even when the scene has no such part: NoneFun accepts a null target and
        // still offers the buttons.
        NoneFun(&t, part ? &part->transform() : nullptr);
        return;
    }
    BaseGameViewController* view = View();
    if (!part || !art || !view) return;
    auto sprite = LoadATexture(art->picture + t.gameObject().name());
    if (view->iconD)
        if (auto* r = view->iconD->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    view->PlayEatableVo(false, 0.f);
    engine::Ref<DecorController> self(this);
    engine::Ref<engine::SceneObject> partRef(part);
    view->ReplaceIcon(part, [self, partRef, sprite] {
        if (!partRef) return;
        auto* r = partRef->GetComponent<engine::SpriteRenderer>();
        if (!r) return;
        r->sprite = sprite;
        r->color.a = 0.f;
        engine::Tweens::Fade(*r, 1.f, 1.f).OnComplete([self] {
            if (!self) return;
            self->OfferBefore();
            self->OfferNext();
        });
    }, &t.gameObject(), 1.f, Extra(art->sparkle));
}

}  // namespace IcePop
