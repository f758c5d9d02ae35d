/*
 * Plays a list of spoken lines after a short intro, using two coroutines. Awake finds the children
 * and sets the poses the intro starts from; StartDisplay animates them and then starts StartText,
 * which walks displayStrings by soundIndex. Both handles are kept so that Skip can stop them. The
 * flag finished_ is shared by the natural end and Skip, so only one of them raises its event.
 */
#include "src/shell/story/summary_display_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"
#include "src/shell/story/audio_helper.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

// A missing child is logged; a child that lacks the component gives null without a message.
template <class T>
T* ChildComponent(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    if (!t) {
        engine::Log::Warning(std::string("Summary: no child \"") + path + "\"");
        return nullptr;
    }
    return t->gameObject().GetComponent<T>();
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(&c->transform()) : nullptr;
}

}  // namespace

void SummaryDisplayUI::Awake() {
    engine::Transform& root = transform();
    _maskImage = root.Find("Mask");
    _BGImage = ChildComponent<engine::UIImage>(root, "BG");
    _nextBgImage = ChildComponent<engine::UIImage>(root, "FrontBG");
    _textBgImage = ChildComponent<engine::UIImage>(root, "BG/TextBG");
    if (_BGImage) _nextText = _BGImage->gameObject().GetComponentInChildren<engine::Text>(true);
    _btnSkip = ChildComponent<engine::UIImage>(root, "SkipNextBtn");
    _displayParent = dynamic_cast<engine::RectTransform*>(root.Find("BG/DisplayMask/Display"));

    // These are the starting values for StartDisplay: the text backing grows from {0, 0} to
    // kTextBgSize, the panel shrinks from scale 2 to 1 and moves from y -137 to 0.
    if (auto* r = RectOf(_textBgImage.get())) r->setSizeDelta({0, 0});
    for (engine::UIImage* img : {_nextBgImage.get(), _BGImage.get()})
        if (img) img->setColor({0, 0, 0, 0});
    if (auto* bg = RectOf(_BGImage.get())) {
        bg->setLocalScale({2, 2, 2});
        engine::Vec2 p = bg->anchoredPosition();
        bg->setAnchoredPosition({p.x, -137});
    }
    if (_btnSkip) {
        _btnSkip->transform().setLocalScale({0, 0, 0});
        if (auto* touch = _btnSkip->gameObject().GetComponent<UITouchScale>()) {
            // Listeners set earlier are removed, which leaves Skip as the button's one click
            // action.
            touch->onTouchClick.RemoveAllListeners();
            touch->onTouchClick.AddListener(this, &SummaryDisplayUI::Skip);
        }
    }
}

void SummaryDisplayUI::Show() { display_ = StartCoroutine(StartDisplay()); }

engine::Routine SummaryDisplayUI::StartDisplay() {
    co_await engine::WaitSeconds(0.5f);
    AudioManager::Instance().PlaySoundEffect(startSoundPath, 1, 0);
    if (engine::UIImage* front = _nextBgImage.get()) {
        engine::Tween fade = engine::Tweens::ColorTo(*front, engine::Color::white(), 0.5f);
        co_await fade;
    }
    co_await engine::WaitSeconds(0.5f);
    if (auto* bg = RectOf(_BGImage.get())) {
        // The three tweens run together and only the scale is awaited; at 1.2 s none outlasts it.
        // Without a panel this step is skipped and the first line comes at 2.0 s instead of 3.2 s.
        engine::Tweens::AnchorPosY(*bg, 0, 0.8f);
        if (auto* textBg = RectOf(_textBgImage.get())) engine::Tweens::SizeDelta(*textBg, kTextBgSize, 1.2f);
        engine::Tween settle = engine::Tweens::Scale(*bg, 1.f, 1.2f);
        co_await settle;
    }
    // Not awaited: the lines run on their own while the skip button starts to grow 0.5 s later,
    // about when the first line begins.
    text_ = StartCoroutine(StartText());
    co_await engine::WaitSeconds(0.5f);
    if (_btnSkip) engine::Tweens::Scale(_btnSkip->transform(), 1.f, 1.f).SetEase(engine::Ease::OutBack);
}

void SummaryDisplayUI::ShowText() {
    if (engine::UIImage* front = _nextBgImage.get()) engine::Tweens::Fade(*front, 0, 0.5f);
    text_ = StartCoroutine(StartText());
}

engine::Routine SummaryDisplayUI::StartText() {
    co_await engine::WaitSeconds(0.5f);
    // With no lines the loop is passed over and OnFinished follows the first wait directly.
    while (soundIndex < static_cast<int>(displayStrings.size())) {
        _currentSoundName = soundPath + std::to_string(soundIndex + 1);
        if (finished_) break;
        // The strip moves left by the first picture's width for each line, the first line
        // included: at width 400 it goes from 0 to -400, then to -800. The 0.5 s slide is over
        // before the next line, at least 0.8 s away.
        if (engine::RectTransform* strip = _displayParent.get()) {
            if (strip->childCount() > 0)
                if (auto* first = dynamic_cast<engine::RectTransform*>(strip->GetChild(0)))
                    engine::Tweens::AnchorPosX(*strip, -first->rect().width, 0.5f).SetRelative(true);
        }
        const float length = AudioHelper::Instance().PlaySoundEffect(_currentSoundName, 1, 0);
        if (soundIndex == 0) {
            if (_BGImage) _BGImage->gameObject().SetActive(true);
            AudioManager::Instance().PlayMusic(typeSoundPath, 1, true);
        }
        if (engine::Text* text = _nextText.get()) {
            // Typing left over from the line before would write into the new text. A 3 s voice is
            // typed in 2.8 s, and the next line starts at 3.8 s.
            engine::Tweens::Kill(*text);
            text->setText("");
            engine::Tweens::TypeText(*text, displayStrings[static_cast<size_t>(soundIndex)], std::max(0.f, length - 0.2f), true)
                .SetEase(engine::Ease::Linear);
        }
        ++soundIndex;
        co_await engine::WaitSeconds(length + 0.8f);
    }
    AudioManager::Instance().StopMusicByPath(typeSoundPath);
    if (!finished_) {
        // Set before the event, so a listener that calls Skip gets no second event.
        finished_ = true;
        OnFinished.Invoke();
    }
}

void SummaryDisplayUI::Skip() {
    // The coroutines are stopped before the sounds; otherwise a later line could start a new
    // voice.
    StopCoroutine(display_);
    StopCoroutine(text_);
    if (AudioManager* m = AudioManager::m_instance()) {
        m->StopMusicByPath(typeSoundPath);
        m->StopSoundEffect(_currentSoundName);
    }
    // After a natural end, Skip still silences the sounds but raises nothing.
    if (finished_) return;
    finished_ = true;
    OnSkiped.Invoke();
    OnFinished.RemoveAllListeners();
    OnSkiped.RemoveAllListeners();
}
