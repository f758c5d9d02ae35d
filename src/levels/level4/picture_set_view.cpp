/*
 * Walks a level through the bars of one picture set and wires up the icons in them, leaving the
 * effect of a pick to the derived class. ReadChooseType settles the set index, and TakeBarsOf
 * collects the bars of a given set; it has to run before LoadBarIcons, which counts on the
 * "delete" icon being first. NextSecondBars and PreSecondBars share nextIndex, which holds the bar
 * to show next, not the one on show. Taps leave as a message sent by name, and the callbacks hold
 * Ref handles that they test before use.
 */
#include "src/levels/level4/picture_set_view.h"

#include <cctype>

#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "src/core/audio_manager.h"
#include "src/levels/level4/stored_choices.h"
#include "src/tools/base/tool_icon_button.h"
#include "src/tools/sprite/change_skin.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace levels {

using engine::SceneObject;

// Only the last underscore splits, so "big_cup_Icons" gives "big_cup"; a name without an
// underscore is returned whole.
std::string PictureSetView::CategoryOf(const SceneObject& bar) {
    const std::string& name = bar.name();
    auto at = name.rfind('_');
    return at == std::string::npos ? name : name.substr(0, at);
}

std::optional<int> PictureSetView::ItemNumber(const SceneObject& icon) {
    const std::string& name = icon.name();
    auto at = name.rfind('_');
    // The length counts the underscore, so at most five digits pass and std::stoi below cannot
    // overflow an int. "icon_12" gives 12, while "icon_" and "icon_123456" give no number.
    if (at == std::string::npos || at + 1 >= name.size() || name.size() - at > 6) return std::nullopt;
    for (size_t i = at + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    return std::stoi(name.substr(at + 1));
}

SceneObject* PictureSetView::BarOf(const SceneObject& icon) { return icon.parent(); }

int PictureSetView::SetCount() const {
    return secondIconParent ? secondIconParent->transform().childCount() : 0;
}

SceneObject* PictureSetView::IconSet(int index) const {
    if (!secondIconParent || index < 0 || index >= SetCount()) return nullptr;
    return &secondIconParent->transform().GetChild(index)->gameObject();
}

std::vector<std::string> PictureSetView::SetNames() const {
    std::vector<std::string> out;
    for (int i = 0; i < SetCount(); ++i) out.push_back(IconSet(i)->name());
    return out;
}

void PictureSetView::ReadChooseType() {
    const std::string stored = engine::PlayerPrefs::GetString("ChooseType", "1");
    // The index is zero-based and switchName one-based: with three sets a stored "7" gives
    // switchIndex 2 and switchName "3".
    switchIndex = Level4::SetIndexOfType(stored, SetCount());
    // The type names keys of the store: keep it to the clamped number.
    switchName = std::to_string(switchIndex + 1);
}

void PictureSetView::TakeBarsOf(int layer) {
    secondIconNameList.clear();
    SceneObject* set = IconSet(layer);
    if (!set) {
        engine::Log::Error("Picture set " + std::to_string(layer) + " is not in the scene");
        return;
    }
    engine::Transform& st = set->transform();
    for (int i = 0; i < st.childCount(); ++i) secondIconNameList.emplace_back(&st.GetChild(i)->gameObject());
    if (secondIconNameList.empty()) return;
    engine::Transform& first = secondIconNameList.front()->transform();
    if (first.childCount() == 0) {
        engine::Log::Error("Picture set " + set->name() + ": its first bar has no icon to copy");
        return;
    }
    // The reference is taken before the loop because the loop puts a "delete" icon at child 0 of
    // this same bar; looking the child up again later would copy the copy.
    SceneObject& templateIcon = first.GetChild(0)->gameObject();
    for (auto& bar : secondIconNameList) AddDeleteIcon(templateIcon, *bar);
}

void PictureSetView::AddDeleteIcon(SceneObject& templateIcon, SceneObject& bar) {
    SceneObject& del = engine::Instantiate(templateIcon, &bar.transform(), false);
    del.setName("delete");
    del.transform().setLocalScale({1, 1, 1});
    del.transform().SetAsFirstSibling();
    if (auto* toggle = del.GetComponent<engine::Toggle>()) {
        // The copy joins the toggle group of its own bar, since the template came from the first
        // bar. It starts switched off so that the template's state is not carried over.
        toggle->setGroup(bar.GetComponent<engine::ToggleGroup>());
        toggle->setIsOn(false);
    }
    LoadIconImages(del, "delete.png");
}

void PictureSetView::LoadIconImages(SceneObject& icon, const std::string& path) {
    engine::Transform& t = icon.transform();
    // Takes at most the first two children and skips one without an image. Each picture loads in
    // its own coroutine on this view, so it may appear after the call has returned.
    for (int i = 0; i < 2 && i < t.childCount(); ++i) {
        engine::Ref<engine::UIImage> image(t.GetChild(i)->gameObject().GetComponent<engine::UIImage>());
        if (image) StartCoroutine(ChangeSkin::LoadTexture(ChangeSkin::ResourceType::StreamingAssets, path, image, nullptr));
    }
}

void PictureSetView::LoadBarIcons(SceneObject& bar, const std::function<std::string(const std::string&, int)>& iconPath) {
    const std::string category = CategoryOf(bar);
    engine::Transform& t = bar.transform();
    // Starts at 1 because TakeBarsOf put the "delete" icon at child 0. Icons whose name yields no
    // item number keep the picture they have.
    for (int i = 1; i < t.childCount(); ++i) {
        SceneObject& icon = t.GetChild(i)->gameObject();
        if (IsDelete(icon)) continue;
        if (auto n = ItemNumber(icon)) LoadIconImages(icon, iconPath(category, *n));
    }
}

bool PictureSetView::NextSecondBars() {
    // After a successful call the bar on show is nextIndex - 1. At the end of the list the index
    // stays at the list size, so repeated calls keep returning false and PreSecondBars can still
    // step back from there.
    if (nextIndex < 0) nextIndex = 0;
    if (nextIndex >= static_cast<int>(secondIconNameList.size())) return false;
    SceneObject* bar = secondIconNameList[static_cast<size_t>(nextIndex)].get();
    BaseGameUIController* ui = UI();
    if (bar && ui)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&bar->transform())) ui->ShowBottomSecondBar(*rt);
    if (bar) SpeakBar(nextIndex, *bar);
    ++nextIndex;
    // The value 2 means the second bar has just been shown, the first point with a bar to go back
    // to. This is reached again when walking back from the third bar, so the old listeners are
    // removed first; otherwise one tap would step back several times.
    if (nextIndex == 2) {
        if (SceneObject* fb = forwardButton.get())
            if (auto* touch = fb->GetComponent<UITouchScale>()) {
                touch->onTouchClick.RemoveAllListeners();
                engine::Ref<PictureSetView> self(this);
                touch->onTouchClick.AddListener([self] {
                    if (self) self->PreSecondBars();
                });
            }
        ShowFowardStepBtn();
    }
    return true;
}

void PictureSetView::PreSecondBars() {
    // Two steps off, because NextSecondBars adds one again. With the third bar on show nextIndex
    // is 3, becomes 1, shows the second bar and ends at 2; from the second bar it becomes 0 and
    // the button is hidden.
    nextIndex -= 2;
    if (nextIndex < 0) nextIndex = 0;
    if (nextIndex == 0) HidePreBtn();
    NextSecondBars();
}

void PictureSetView::ShowFowardStepBtn() {
    SceneObject* fb = forwardButton.get();
    if (!fb) return;
    UITouchScale* touch = fb->GetComponent<UITouchScale>();
    // A button already active is left alone, so coming back to the second bar does not replay its
    // entrance.
    if (!touch || fb->activeSelf()) return;
    fb->SetActive(true);
    if (GamePageManager* page = Page()) page->PlayQuanpingsmallParticleAt(*fb, false);
    // Taps stay off until the half-second tween completes. The negative x scale in the tween is
    // what mirrors the button.
    touch->setEnabled(false);
    engine::Ref<UITouchScale> touchRef(touch);
    engine::Tweens::Kill(fb->transform());
    engine::Tweens::Scale(fb->transform(), engine::Vec3{-0.8f, 0.8f, 0.8f}, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([touchRef] {
            if (touchRef) touchRef->setEnabled(true);
        });
}

void PictureSetView::HidePreBtn() {
    SceneObject* fb = forwardButton.get();
    if (!fb) return;
    if (auto* touch = fb->GetComponent<UITouchScale>()) touch->setEnabled(false);
    // The tween is killed before the scale is set to zero, as a running one would go on writing
    // the scale. From zero the next entrance grows again.
    engine::Tweens::Kill(fb->transform());
    fb->SetActive(false);
    fb->transform().setLocalScale({0, 0, 0});
}

void PictureSetView::PlayAudio(const std::string& audioName) {
    // The audio source is created on first use and then kept. The old voice stops before the new
    // clip is looked up, so a missing clip leaves silence.
    if (!audioPlayer) audioPlayer = &gameObject().AddComponent<engine::AudioSource>();
    engine::AudioSource& src = *audioPlayer;
    src.playOnAwake = false;
    if (src.isPlaying()) src.Stop();
    auto clip = engine::Resources::Load<engine::AudioClip>(audioName);
    if (!clip) {
        engine::Log::Warning("Sound not found: " + audioName);
        return;
    }
    src.clip = clip;
    src.Play();
}

void PictureSetView::addIconStickerListeners(SceneObject& icon) {
    auto* button = icon.GetComponent<ToolIconButton>();
    if (!button) return;
    engine::Ref<PictureSetView> self(this);
    engine::Ref<SceneObject> iconRef(&icon);
    // Each call adds a further listener, so call it once per icon. The message is sent to the
    // view's own object, where the derived class registers the handler under this name.
    button->onClickEvent().AddListener([self, iconRef] {
        if (self && iconRef)
            self->gameObject().SendMessage("ChangeSomeThing", engine::Value(iconRef.get()),
                                           engine::SendMessageOptions::RequireReceiver);
    });
}

void PictureSetView::PickFeedback(const std::vector<Punched>& punched, engine::Ref<SceneObject> celebration) {
    ++soundNum;
    // The count rises on every pick, but only picks 3, 6, 9 and so on go past this line.
    if (soundNum % 3 != 0) return;
    AudioManager::Instance().PlaySoundEffect("Vo/magic1", 1.f, 0.f);
    const engine::Vec3 punch{engine::Random::Range(1.5f, 2.f), engine::Random::Range(1.5f, 2.f), 0};
    bool first = true;
    for (const Punched& p : punched) {
        SceneObject* o = p.object.get();
        if (!o) continue;
        engine::Transform& t = o->transform();
        engine::Ref<engine::Transform> tref(&t);
        // The first object still alive carries the celebration and hides it when its punch ends; a
        // vanished entry is skipped without using up that role. The rest scale comes from the
        // caller, because the current scale may belong to a tween still running.
        engine::Ref<SceneObject> shown = first ? celebration : engine::Ref<SceneObject>{};
        const engine::Vec3 rest = p.restScale;
        engine::Tweens::Scale(t, 2.f, 1.5f);
        engine::Tweens::PunchScale(t, punch, engine::Random::Range(1.7f, 2.2f), 1, 1.f).OnComplete([tref, rest, shown] {
            if (tref) engine::Tweens::Scale(*tref, rest, 0.2f);
            if (shown) shown->SetActive(false);
        });
        first = false;
    }
    if (celebration) celebration->SetActive(true);
    const int pick = engine::Random::Range(0, static_cast<int>(soundName.size()));
    AudioManager::Instance().PlaySoundEffect("Vo/" + soundName[static_cast<size_t>(pick)], 1.f, 0.f);
}

}  // namespace levels
