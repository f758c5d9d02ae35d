/*
 * Runs a find-the-objects round on two parallel lists: entry i of the icon list belongs to entry i
 * of the object list. Start fills both lists. A tap on an object still listed goes through OnClick
 * to Found, which reveals the icon, sends the object into Highlight to vanish, and erases the same
 * index from both lists so that the pairs stay aligned. When the object list is empty, the
 * listeners are told and Dismiss takes the panel away. Update serves the hint button alone,
 * counting its rest after a use.
 */
#include "src/levels/hidden/hidden_select_ui.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"
#include "src/levels/common/level_pages.h"
#include "src/ui/widgets/display_sprite_frames.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace hidden {

using engine::Transform;

namespace {
void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }
constexpr engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};
}  // namespace

GamePageManager* HiddenSelectUI::Page() { return Level1::LevelPageManager::Instance.get(); }

void HiddenSelectUI::Start() {
    if (engine::UIImage* b = btnPrompt.get())
        if (auto* touch = b->gameObject().GetComponent<UITouchScale>())
            touch->onTouchClick.AddListener(this, &HiddenSelectUI::OnPromptClick);
    hiddContentList.clear();
    if (Transform* icons = hiddContent.get())
        for (int i = 0; i < icons->childCount(); ++i) hiddContentList.emplace_back(icons->GetChild(i));
    targetHiddContentList.clear();
    if (Transform* targets = targetHiddContent.get()) {
        // A HiddenContent list wins over the child order. Its null entries are left out, so they
        // count neither in the total nor in the pairing with the icons.
        if (auto* list = targets->gameObject().GetComponent<HiddenContent>()) {
            for (auto& t : list->hiddenContent)
                if (t) targetHiddContentList.push_back(t);
        } else {
            for (int i = 0; i < targets->childCount(); ++i) targetHiddContentList.emplace_back(targets->GetChild(i));
        }
    }
    _totalCount = static_cast<int>(targetHiddContentList.size());
    if (engine::Text* t = totalText.get()) t->setText(std::to_string(_totalCount));
}

// Keeps the flag, the button's touch and its colour in step. The flag changes even without a
// button, so the rest time in Update still runs its course.
void HiddenSelectUI::SetPromptReady(bool ready) {
    promptReady_ = ready;
    engine::UIImage* b = btnPrompt.get();
    if (!b) return;
    if (auto* touch = b->gameObject().GetComponent<UITouchScale>()) touch->setEnabled(ready);
    b->setColor(ready ? engine::Color::white() : kGrey);
}

void HiddenSelectUI::OnPromptClick() {
    if (!promptReady_) return;
    SetPromptReady(false);
    _promptTimeDelta = 0.f;
    Sfx("Sounds/LV4/hint");
    if (hiddContentList.empty()) return;
    // The index is drawn over the icons, so it is checked against the object list, which may be
    // shorter. The rest has begun by now, so a tap that finds nothing to show costs the hint as
    // well.
    const int index = engine::Random::Range(0, static_cast<int>(hiddContentList.size()));
    if (index < static_cast<int>(targetHiddContentList.size()))
        if (Transform* t = targetHiddContentList[static_cast<size_t>(index)].get()) Highlight(*t, false);
}

void HiddenSelectUI::Update() {
    if (promptReady_) return;
    _promptTimeDelta += engine::Time::deltaTime();
    if (_promptTimeDelta > promptInterval) {
        SetPromptReady(true);
        _promptTimeDelta = 0.f;
    }
}

// Pulses to 1.2 and back to scale 1 in half a second, whatever scale the object had before. With
// `remove` it then shrinks for another 0.25 s and is destroyed, 0.75 s after the start. The hint
// uses the same pulse without the removal.
void HiddenSelectUI::Highlight(Transform& object, bool remove) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(object, 1.2f, 0.25f));
    seq.Append(engine::Tweens::Scale(object, engine::Vec3{1, 1, 1}, 0.25f));
    if (remove) {
        seq.Append(engine::Tweens::Scale(object, 0.f, 0.25f));
        engine::Ref<engine::SceneObject> obj(&object.gameObject());
        seq.OnComplete([obj] {
            if (obj) engine::Destroy(*obj);
        });
    }
    seq.SetTarget(object);
    if (Particle2DSystem* ps = hintParticle.get()) {
        ps->transform().setPosition(object.position());
        ps->Play();
    }
}

void HiddenSelectUI::OnClick(const TouchEventPtr& e) {
    engine::SceneObject* tapped = e ? e->pointerOnObject.get() : nullptr;
    if (!tapped) return;
    auto it = std::find_if(targetHiddContentList.begin(), targetHiddContentList.end(),
                           [tapped](const engine::Ref<Transform>& t) { return t.get() == &tapped->transform(); });
    if (it == targetHiddContentList.end()) return;
    engine::Log::Info("OnClick " + tapped->name());
    int index = static_cast<int>(it - targetHiddContentList.begin());
    Transform* targets = targetHiddContent.get();
    if (!targets || !targets->gameObject().GetComponent<HiddenContent>()) {
        // The sibling index; then the object leaves its parent, so the indices of the
        // objects still hidden keep matching the two lists.
        index = tapped->transform().GetSiblingIndex();
        // Without its collider the vanishing object no longer catches taps. With children A, B, C
        // and a tap on B the index is 1; once B has left, C has sibling index 1, which is also its
        // place after Found erases entry 1.
        if (auto* col = tapped->GetComponent<engine::Collider2D>()) engine::Destroy(col);
        tapped->transform().SetParent(nullptr, true);
    }
    Found(index);
    Sfx("Sounds/LV4/correct");
    if (GamePageManager* page = Page()) page->PlayRandomSound();
}

void HiddenSelectUI::Found(int index) {
    if (index < 0 || index >= static_cast<int>(targetHiddContentList.size())) return;
    const auto i = static_cast<size_t>(index);
    if (i < hiddContentList.size())
        if (Transform* icon = hiddContentList[i].get())
            if (icon->childCount() > 0) engine::Tweens::Scale(*icon->GetChild(0), 1.f, 0.5f);
    if (Transform* object = targetHiddContentList[i].get()) {
        if (auto* frames = object->gameObject().GetComponent<DisplaySpriteFrames>()) ++frames->displayIndex;
        engine::Tweens::MoveZ(*object, object->position().z - 2.f, 0.1f);
        engine::Tweens::LocalRotate(*object, object->localEulerAngles() + engine::Vec3{0, 0, 360}, 0.5f,
                                    engine::RotateMode::FastBeyond360);
        Highlight(*object, true);
    }
    // The icon and the object were used above, so both entries can go now. `_totalCount` stays as
    // it was in Start: with 5 objects and 2 left, the counter shows 3.
    if (i < hiddContentList.size()) hiddContentList.erase(hiddContentList.begin() + index);
    targetHiddContentList.erase(targetHiddContentList.begin() + index);
    const int left = static_cast<int>(targetHiddContentList.size());
    if (engine::Text* t = countText.get()) t->setText(std::to_string(_totalCount - left));
    if (engine::Text* t = totalText.get()) t->setText(std::to_string(_totalCount));
    if (GamePageManager* page = Page()) page->HideFingerTip();
    if (left == 0) {
        if (OnAllFinished.listenerCount() > 0) OnAllFinished.Invoke();
        // The second of delay lets the last object finish its 0.75 s of pulsing and shrinking
        // before the panel moves.
        Dismiss(1.f);
    }
}

void HiddenSelectUI::OnClickNone(const TouchEventPtr&) {
    engine::Log::Info("OnClickNone ");
    Sfx("Sounds/LV4/wrong");
}

// The sound plays at once, the rest waits for `delay`. A panel with a RectTransform then slides
// down 450 units in 0.4 s before it is destroyed, so a delay of 1 means 1.4 s in all; another kind
// of object goes without a slide.
void HiddenSelectUI::Dismiss(float delay) {
    Sfx("UI/button_common");
    auto* rt = dynamic_cast<engine::RectTransform*>(&transform());
    engine::Ref<engine::SceneObject> self(&gameObject());
    if (!rt) {
        engine::Destroy(gameObject(), delay);
        return;
    }
    engine::Tweens::AnchorPosY(*rt, rt->anchoredPosition().y - 450.f, 0.4f)
        .SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (self) engine::Destroy(*self);
        });
}

}  // namespace hidden
