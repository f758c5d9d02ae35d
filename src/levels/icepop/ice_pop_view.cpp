/*
 * Carries the steps shared by the ice-pop views: handing over from one step to the next, hand
 * hints, the timed bar, and the effects on finished items. Buttons and hints go through the level
 * UI controller, which is looked up anew on each use, and those calls do nothing when there is no
 * level page. Work that ends later, in tweens, coroutines or click listeners, mostly holds a Ref
 * and tests it before touching its object. Three things are remembered between calls: the last
 * drag hint, the blocker of the pending hand-over, and the scale of items that have popped.
 */
#include "src/levels/icepop/ice_pop_view.h"

#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"
#include "src/levels/common/level_page_manager.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/scribble_tool.h"
#include "src/ui/block_layer.h"
#include "src/ui/widgets/progress_indicator.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace IcePop {

namespace {

// Hiding alone would leave the old step's listener on the button, and it would run again together
// with the next step's action when the button is shown later.
void ClearClicks(engine::RectTransform* btn) {
    if (!btn) return;
    btn->gameObject().SetActive(false);
    if (auto* touch = btn->gameObject().GetComponent<UITouchScale>()) touch->onTouchClick.RemoveAllListeners();
}

}  // namespace

BaseGameUIController* IcePopViewController::levelUI() const {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    return page ? page->baseGameUIController.get() : nullptr;
}

engine::SceneObject* IcePopViewController::chosenPop() const {
    if (!dec || popid.empty()) return nullptr;
    engine::Transform* t = dec->transform().Find(popid);
    return t ? &t->gameObject() : nullptr;
}

// A missing part is logged but still returned as null, so the caller has to test the result. A
// null root ends the same way.
engine::Transform* IcePopViewController::FindPart(engine::Transform* root, const std::string& path) const {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Error("Level" + std::to_string(policy_.level) + ": the scene has no \"" + path + "\"");
    return t;
}

void IcePopViewController::StartDecoratingHooks(const std::vector<engine::Ref<ScribbleTool>>& scribTools) {
    for (const auto& tool : scribTools) {
        ScribbleTool* st = tool.get();
        if (!st) continue;
        // The tool and the view are held by Ref and tested when the event fires, because either
        // may be gone by then.
        engine::Ref<IcePopViewController> self(this);
        engine::Ref<engine::Transform> tr(&st->transform());
        st->OnCheckComplete.AddListener([self, tr] {
            if (self && tr) self->gameObject().SendMessage("PaintComplete", engine::Value(&*tr));
        });
    }
    gameObject().SendMessage("AddIconsFun");
    gameObject().SendMessage("LoadBarTexture");
}

// ---- hand-over ----

void IcePopViewController::NextStep(float /*delay*/, std::function<void()> callback) {
    if (policy_.checksOwnNextBtn && nextBtn && nextBtn->activeSelf()) return;
    engine::Ref<IcePopViewController> self(this);
    ShowNextBtn([self, callback = std::move(callback)]() mutable {
        if (!self) return;
        // The blocker goes up at the press itself, before the 0.3 s wait, so input is held through
        // the wait and the transition until the continuation has run.
        self->handOverBlock_ = BlockLayer::Show(levels::kBlockLayer);
        self->StartCoroutine(DelayCallBack(0.3f, [self, callback = std::move(callback)]() mutable {
            if (!self) return;
            self->StartCoroutine(self->captrue(
                [self, callback = std::move(callback)] {
                    // The continuation may destroy the view, hence the second test of self. Next
                    // is cleared after it returns, so a continuation that shows Next straight away
                    // would lose that button and its action; it has to show it from a later
                    // callback.
                    if (callback) callback();
                    if (!self) return;
                    self->ClearNextBtn();
                    // The blocker this hand-over showed, not whichever is newest.
                    engine::Ref<BlockLayer> mine = self->handOverBlock_;
                    // The Ref is copied out before the member is emptied, so handOverBlock()
                    // already reads empty when the blocker is being removed.
                    self->handOverBlock_ = {};
                    BlockLayer::Remove(mine, 0.f);
                },
                nullptr));
        }));
    });
}

void IcePopViewController::ShowNextBtn(std::function<void()> action) {
    if (BaseGameUIController* ui = levelUI()) ui->ShowNextStepBtn(std::move(action));
}

void IcePopViewController::ShowBeforeBtn(std::function<void()> action) {
    if (BaseGameUIController* ui = levelUI()) ui->ShowLastStepBtn(std::move(action));
}

void IcePopViewController::ClearNextBtn() {
    BaseGameUIController* ui = levelUI();
    if (ui) ClearClicks(ui->btnNext.get());
    // The page's particle is stopped even when there is no UI controller, since it hangs on the
    // page and not on the button.
    if (GamePageManager* page = GamePageManager::gamePageInstance.get())
        if (engine::ParticleSystem* ps = page->quanpingsmallParticle.get()) ps->Stop();
}

void IcePopViewController::ClearBerforeBtn() {
    if (BaseGameUIController* ui = levelUI()) ClearClicks(ui->btnBefor.get());
}

void IcePopViewController::ShowMoveHand(engine::Vec3 startPos, engine::Vec3 endPos, float during) {
    // Recorded before the UI is looked up, and left in place by HideMoveHand, so ReplayMoveHand
    // can bring back a hint that has since been hidden.
    lastMoveHand_ = {true, startPos, endPos, during};
    if (BaseGameUIController* ui = levelUI()) ui->ShowHandTip(startPos, endPos, during);
}

void IcePopViewController::ReplayMoveHand() {
    if (lastMoveHand_.shown) ShowMoveHand(lastMoveHand_.from, lastMoveHand_.to, lastMoveHand_.during);
}

void IcePopViewController::DropMissed(SpriteDrag& drag) {
    engine::Ref<IcePopViewController> self(this);
    engine::Tweens::Move(drag.transform(), drag.cachePosition(), 0.3f).SetOwner(*this).OnComplete([self] {
        if (self) self->ReplayMoveHand();
    });
}

void IcePopViewController::HideMoveHand() {
    if (BaseGameUIController* ui = levelUI()) ui->HideHandTip();
}

void IcePopViewController::ShowClickHand(engine::Vec3 pos) {
    if (BaseGameUIController* ui = levelUI()) ui->ShowHandClickTip(pos);
}

void IcePopViewController::HideClickHand() {
    if (BaseGameUIController* ui = levelUI()) ui->HideHandClickTip();
}

// ---- timed bar and path hint ----

void IcePopViewController::ShowIndicator(const std::string& name, float lasttime, std::function<void()> action) {
    // A null indicatorLoop must not reach the std::string constructor, so it becomes an empty
    // string, which means no loop to start or stop.
    const std::string loop = policy_.indicatorLoop ? policy_.indicatorLoop : "";
    if (!loop.empty()) AudioManager::Instance().PlayMusic(loop, 1.f, true, false);
    engine::Ref<IcePopViewController> self(this);
    ProgressIndicator* ind = indicatorBar();
    engine::Ref<ProgressIndicator> bar(ind);
    engine::SceneObject* mark = ind ? ind->mark.get() : nullptr;
    auto* markRect = mark ? dynamic_cast<engine::RectTransform*>(&mark->transform()) : nullptr;
    engine::Ref<engine::RectTransform> markRef(markRect);
    // The one ending for three cases: no bar, a bar without a usable mark, and the normal slide.
    // The loop is stopped first; then the bar starts to shrink or the mark jumps back, and the
    // action runs at once, without waiting for the 0.3 s shrink.
    auto done = [self, bar, markRef, loop, action = std::move(action)] {
        if (!self) return;
        if (!loop.empty()) AudioManager::Instance().StopMusicByPath(loop);
        if (self->policy_.indicatorShrinks) {
            AudioManager::Instance().PlaySoundEffect("often/magic", 1.f, 0.f);
            if (bar) engine::Tweens::Scale(bar->transform(), 0.f, 0.3f);
        } else if (markRef) {
            markRef->setAnchoredPosition({0, 0});
        }
        if (action) action();
    };
    if (!ind) {
        // Without the bar the wait still ends as it would.
        engine::Tweens::DelayedCall(lasttime, done).SetOwner(*this);
        return;
    }
    ind->gameObject().SetActive(true);
    // An earlier run with indicatorShrinks left the bar at scale 0, so without this it would stay
    // invisible the second time.
    ind->transform().setLocalScale({1, 1, 1});
    ind->setProgress(name, 0);
    ind->showProgress(name);
    ind->progressFromTo(0, 1, lasttime);
    if (mark && mark->transform().childCount() > 0) mark->transform().GetChild(0)->gameObject().SetActive(true);
    if (!markRect) {
        engine::Tweens::DelayedCall(lasttime, done).SetOwner(*this);
        return;
    }
    // The ending hangs on the mark's slide and not on the progress itself. Both take lasttime, so
    // they finish together; a change to one duration has to be made to the other.
    engine::Tweens::AnchorPosX(*markRect, 400, lasttime).SetOwner(*this).OnComplete(done);
}

void IcePopViewController::ShowPathHand() {
    if (coating) ShowPathHand(coating->transform().position());
}

void IcePopViewController::ShowPathHand(engine::Vec3 centre) {
    BaseGameUIController* ui = levelUI();
    engine::RectTransform* tip = ui ? ui->handTip.get() : nullptr;
    if (!tip) return;
    // Removes the copy of an earlier call, so at most one path hand exists and pathHand_ does not
    // lose track of a looping one.
    HidePathHand();
    // Beside the drag hint, so it draws as that one does.
    engine::SceneObject& copy = engine::Instantiate(tip->gameObject(), tip->parent(), false);
    copy.setName("PathHand");
    copy.SetActive(true);
    pathHand_ = &copy;
    engine::Transform& t = copy.transform();
    t.SetAsLastSibling();
    // For a centre of (2, 3) the hand starts at (1, 2) and passes (3, 4), (1, 1) and (3, 3).
    const engine::Vec3 path[4] = {centre + engine::Vec3{-1, -1, 0}, centre + engine::Vec3{1, 1, 0},
                                  centre + engine::Vec3{-1, -2, 0}, centre + engine::Vec3{1, 0, 0}};
    t.setPosition(path[0]);
    engine::UIImage* img = copy.GetComponentInChildren<engine::UIImage>(true);
    // Starts transparent because the sequence opens with a fade to 1. The search includes inactive
    // children, so the picture is found even if it is switched off.
    if (img) img->setColor(engine::Color{1, 1, 1, 0});
    auto seq = engine::Tweens::NewSequence();
    // Each round ends at the last point, so the hand is put back here, while the picture is still
    // transparent and the jump does not show. A round lasts 0.2 + 3 x 0.4 + 0.2 + 0.2 = 1.8 s.
    seq.AppendCallback([ref = engine::Ref<engine::Transform>(&t), p = path[0]] {
        if (ref) ref->setPosition(p);
    });
    if (img) seq.Append(engine::Tweens::Fade(*img, 1.f, 0.2f));
    for (int i = 1; i < 4; ++i) seq.Append(engine::Tweens::Move(t, path[i], 0.4f).SetEase(engine::Ease::Linear));
    if (img) seq.Append(engine::Tweens::Fade(*img, 0.f, 0.2f));
    // The loop has no end of its own. Naming the transform as target is what lets HidePathHand
    // stop it with Kill on that transform.
    seq.AppendInterval(0.2f).SetLoops(-1, engine::LoopType::Restart).SetTarget(t);
}

void IcePopViewController::HidePathHand() {
    engine::SceneObject* hand = pathHand_.get();
    pathHand_ = {};
    if (!hand) return;
    // The endless sequence is killed before the object goes, so it does not keep running on a
    // destroyed transform.
    engine::Tweens::Kill(hand->transform());
    hand->SetActive(false);
    engine::Destroy(*hand);
}

// ---- pictures and effects ----

std::shared_ptr<engine::Sprite> IcePopViewController::LoadATexture(const std::string& path) {
    auto tex = engine::Resources::Load<engine::Texture2D>(path);
    if (!tex) return nullptr;
    return engine::Sprite::Create(tex, path);
}

// Entries are keyed by address, and a new object can get the address of a destroyed one. An entry
// therefore counts only while its Ref still leads to this item; otherwise the current scale is
// recorded afresh. A kept scale is not updated later, so an item deliberately rescaled after its
// first pop goes back to the old size at the next one.
engine::Vec3 IcePopViewController::BaseScaleOf(engine::SceneObject& item) {
    auto it = baseScales_.find(&item);
    if (it != baseScales_.end() && it->second.item.get() == &item) return it->second.scale;
    const engine::Vec3 s = item.transform().localScale();
    baseScales_[&item] = KeptScale{engine::Ref<engine::SceneObject>(&item), s};
    return s;
}

// Both ItemScaleChange forms end here: particle, sound, then the scale effect, which starts from
// the scale kept by BaseScaleOf and not from the current one.
void IcePopViewController::PopItem(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize,
                                   const std::string& sound, bool ishake) {
    if (!item) return;
    engine::Transform& tr = item->transform();
    if (!ps) {
        if (engine::ParticleSystem* small = tool_small.get()) {
            small->transform().setPosition(tr.position());
            small->Play();
        }
    } else {
        ps->transform().setPosition(tr.position());
        // An inactive particle object is switched on instead of being told to play, which leaves
        // its start to the activation.
        if (ps->gameObject().activeSelf()) ps->Play();
        else ps->gameObject().SetActive(true);
    }
    AudioManager::Instance().PlaySoundEffect(sound, 1.f, 0.1f);

    const engine::Vec3 base = BaseScaleOf(*item);
    if (ishake) {
        // A pop still running is cut short at the kept scale, so shakes never stack.
        tr.setLocalScale(base);
        Shake(item, nullptr, changesize, 1.f);
        return;
    }
    // The change is added to each axis, not multiplied: a base of 0.8 with changesize 0.2 grows to
    // 1.0 and returns to 0.8. Measuring from the kept scale stops overlapping pops from climbing
    // higher and higher.
    const engine::Vec3 up{base.x + changesize, base.y + changesize, base.z + changesize};
    engine::Ref<engine::Transform> ref(&tr);
    engine::Tweens::Scale(tr, up, policy_.popGrowSeconds).SetOwner(*this).OnComplete([ref, base] {
        if (ref) engine::Tweens::Scale(*ref, base, 0.5f);
    });
}

void IcePopViewController::ItemScaleChange(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize,
                                           bool ishake) {
    PopItem(item, ps, changesize, "often/magic1", ishake);
}

void IcePopViewController::ItemScaleChange(engine::SceneObject* item, engine::ParticleSystem* ps, float changesize,
                                           const std::string& sound) {
    PopItem(item, ps, changesize, sound, false);
}

void IcePopViewController::BGDoScale(float delay, float changetime) {
    if (!bg) return;
    engine::Transform& t = bg->transform();
    auto seq = engine::Tweens::NewSequence();
    // Takes twice changetime plus delay: with 0.5 and a delay of 2 that is 3 s. It ends at scale 1
    // whatever the scale was before.
    seq.Append(engine::Tweens::Scale(t, 1.5f, changetime))
        .AppendInterval(delay)
        .Append(engine::Tweens::Scale(t, 1.f, changetime))
        .SetTarget(t);
}

void IcePopViewController::StepFinishAward(engine::SceneObject* par, engine::SceneObject* t) {
    if (!par || !t) return;
    par->transform().setPosition(t->transform().position());
    if (auto* ps = par->GetComponent<engine::ParticleSystem>()) ps->Play();
    AudioManager::Instance().PlaySoundEffect("So/magic", 1.f, 0.f);
}

void IcePopViewController::LoadSpriteTex(engine::SceneObject& bar, const std::string& path,
                                         const std::string& methodName) {
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
    // Pictures that fail to load are left out, so those after them move up one place in the list.
    for (const std::string& p : engine::Resources::List(path))
        if (auto tex = engine::Resources::Load<engine::Texture2D>(p)) textures.push_back(tex);
    auto del = LoadATexture("Delete");
    auto pan = LoadATexture("Pan");
    engine::Transform& b = bar.transform();
    int count = 0;
    for (int i = 0; i < b.childCount(); ++i) {
        engine::Transform* icon = b.GetChild(i);
        // A child without both a back and a picture is passed over. It takes no number from count
        // but still uses up its position i: if child 2 is skipped, child 3 is named "2" and shows
        // textures[2].
        if (!icon || icon->childCount() < 2) continue;
        auto* back = icon->GetChild(0)->gameObject().GetComponent<engine::UIImage>();
        auto* pic = icon->GetChild(1)->gameObject().GetComponent<engine::UIImage>();
        icon->GetChild(1)->gameObject().setName(std::to_string(count++));
        if (back) {
            if (i == 0) engine::Tweens::Fade(*back, 0.f, 0.01f);
            else if (pan) {
                back->setSprite(pan);
                back->SetNativeSize();
            }
        }
        if (pic) {
            std::shared_ptr<engine::Sprite> s;
            // Child 0 is the delete icon, so child i shows textures[i - 1]: child 1 gets the first
            // picture.
            if (i == 0) s = del;
            else if (static_cast<size_t>(i - 1) < textures.size()) s = engine::Sprite::Create(textures[i - 1]);
            // An icon beyond the folder's pictures keeps its own.
            if (s) {
                pic->setSprite(s);
                pic->SetNativeSize();
            }
        }
        if (!methodName.empty())
            if (auto* btn = icon->gameObject().GetComponent<ToolIconButton>()) {
                // Filling the same bar twice would otherwise send the message twice for one click.
                btn->onClickEvent().RemoveAllListeners();
                engine::Ref<engine::SceneObject> self(&gameObject());
                engine::Ref<engine::SceneObject> iconRef(&icon->gameObject());
                btn->onClickEvent().AddListener([self, iconRef, methodName] {
                    if (self && iconRef) self->SendMessage(methodName, engine::Value(&iconRef->transform()));
                });
            }
    }
}

}  // namespace IcePop
