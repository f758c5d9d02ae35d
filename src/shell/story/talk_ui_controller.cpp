/*
 * Shows a conversation between a left and a right speaker, one balloon at a time. ShowLeft and
 * ShowRight both go through Show, which poses the parts, reads the line's picture and starts the
 * movement and voice only when that read is over. m_currPersion records whose balloon is up, so a
 * second line by the same speaker reuses it. OnClickNext passes control on through onNext, and
 * Hide sends the parts away.
 */
#include "src/shell/story/talk_ui_controller.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/audio_manager.h"
#include "src/ui/picture_replace.h"

namespace {

// One speaker's parts, with the x positions where text and icon start and come to rest. A scale of
// -1 in x mirrors the right speaker's balloon.
struct Side {
    engine::RectTransform* bg;
    engine::RectTransform* txt;
    engine::RectTransform* icon;
    float txtFrom, txtTo, iconFrom, iconTo;
    engine::Vec3 scale;
};

void SetX(engine::RectTransform& rt, float x) { rt.setAnchoredPosition({x, rt.anchoredPosition().y}); }

}  // namespace

void TalkUIController::Awake() {
    // The designed scale must be saved before ShowNextBtn sets the button to 0, since that method
    // grows it back to this value.
    if (btnNext) m_btnNextSc = btnNext->localScale().x;
    Reset();
}

void TalkUIController::Reset() {
    setEnabled(true);
    for (auto* rt : {leftBg.get(), rightTxt.get(), leftIcon.get(), rightBg.get(), leftTxt.get(), rightIcon.get(),
                     btnNext.get()}) {
        if (!rt) continue;
        // A slide or pulse left running would keep moving the part after it is shown again.
        engine::Tweens::Kill(*rt);
        rt->gameObject().SetActive(false);
    }
    m_currPersion = Person::None;
}

void TalkUIController::ShowLeft(const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    Show(Person::Left, infoUrl, soundUrl, showIcon);
}

void TalkUIController::ShowRight(const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    Show(Person::Right, infoUrl, soundUrl, showIcon);
}

void TalkUIController::Show(Person who, const std::string& infoUrl, const std::string& soundUrl, bool showIcon) {
    const bool left = who == Person::Left;
    // The left speaker's text is rightTxt: it slides from 600 in to 307 while the icon goes from
    // -480 to -238. The right speaker uses the same numbers with opposite signs.
    const Side side = left ? Side{leftBg.get(), rightTxt.get(), leftIcon.get(), 600, 307, -480, -238, {1, 1, 1}}
                           : Side{rightBg.get(), leftTxt.get(), rightIcon.get(), -600, -307, 480, 238, {-1, 1, 1}};
    m_currentSound = soundUrl;
    // For the lines Left, Left, Right, the first and third are fresh. The second keeps the balloon
    // where it is and changes the picture and voice.
    const bool fresh = m_currPersion != who;
    // Reset hides both sides, so it has to come before the new side's parts are activated.
    if (fresh) Reset();
    if (side.bg) {
        side.bg->gameObject().SetActive(true);
        if (fresh) side.bg->setLocalScale({0, 0, 0});
    }
    if (side.txt) {
        side.txt->gameObject().SetActive(true);
        if (fresh) SetX(*side.txt, side.txtFrom);
    }
    if (showIcon && side.icon) {
        side.icon->gameObject().SetActive(true);
        if (fresh) SetX(*side.icon, side.iconFrom);
    }
    if (fresh) AudioManager::Instance().PlaySoundEffect("UI/pop_up_open", 1, 0);

    engine::Ref<engine::UIImage> picture;
    if (side.bg && side.bg->childCount() > 0)
        picture = side.bg->GetChild(0)->gameObject().GetComponent<engine::UIImage>();
    // The callback runs after the read, when parts may have been destroyed, so it reaches them
    // through Refs. The copy of side also holds raw pointers; use only its numbers and scale
    // there.
    engine::Ref<engine::RectTransform> bg(side.bg), txt(side.txt), icon(showIcon ? side.icon : nullptr);
    auto grown = [bg, txt, icon, side, soundUrl](const TexturePtr&) {
        if (engine::RectTransform* b = bg.get()) {
            engine::Tweens::Kill(*b);
            engine::Tweens::Scale(*b, side.scale, 0.5f).SetEase(engine::Ease::OutBack);
        }
        // Text and icon wait 0.5 s for the balloon to finish growing and are in place at 0.8 s.
        for (auto [rt, to] : {std::pair{txt.get(), side.txtTo}, std::pair{icon.get(), side.iconTo}}) {
            if (!rt) continue;
            engine::Tweens::Kill(*rt);
            engine::Tweens::AnchorPosX(*rt, to, 0.3f).SetDelay(0.5f).SetEase(engine::Ease::OutBack);
        }
        if (!soundUrl.empty()) AudioManager::Instance().PlayMusic(soundUrl, 1, false, false);
    };
    StartCoroutine(LoadSpriteAndReplace(infoUrl, picture, grown));
    m_currPersion = who;
}

engine::Routine TalkUIController::LoadSpriteAndReplace(std::string url, engine::Ref<engine::UIImage> sr,
                                                       std::function<void(TexturePtr)> callBack) {
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    if (engine::UIImage* img = sr.get()) {
        PictureReplace::ReleaseSprite(img->sprite());
        img->setSprite(PictureReplace::WholeSprite(*tex));
        // After a failed read there is no texture to measure, so the size is left alone. callBack
        // still runs, and the balloon opens without a new picture.
        if (*tex) img->SetNativeSize();
    }
    if (callBack) callBack(*tex);
}

void TalkUIController::ShowNextBtn() {
    engine::RectTransform* b = btnNext.get();
    if (!b) return;
    b->gameObject().SetActive(true);
    engine::Tweens::Kill(*b);
    b->setLocalScale({0, 0, 0});
    const float sc = m_btnNextSc;
    engine::Ref<engine::RectTransform> ref(b);
    // Once grown, the button pulses without end between sc and 1.2 times sc, for example 0.5 and
    // 0.6. Only a Kill stops it, as in OnClickNext and Reset.
    engine::Tweens::Scale(*b, sc, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([ref, sc] {
        if (engine::RectTransform* r = ref.get())
            engine::Tweens::Scale(*r, sc * 1.2f, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void TalkUIController::OnClickNext() {
    // Disabling below makes a second click on the same line do nothing.
    if (!enabled()) return;
    if (engine::RectTransform* b = btnNext.get()) {
        engine::Tweens::Kill(*b);
        b->gameObject().SetActive(false);
    }
    // onNext is emptied and the component disabled before the call, because next may show another
    // line and set a new onNext; doing either afterwards would undo that.
    std::function<void()> next = std::move(onNext);
    onNext = nullptr;
    setEnabled(false);
    if (next) next();
}

void TalkUIController::Hide() {
    setEnabled(false);
    struct Away { engine::RectTransform* rt; float x; };
    for (Away a : {Away{rightTxt.get(), 600}, Away{leftTxt.get(), -600}, Away{rightIcon.get(), 580}, Away{leftIcon.get(), -580}}) {
        if (!a.rt || !a.rt->gameObject().activeSelf()) continue;
        engine::Ref<engine::RectTransform> ref(a.rt);
        // Each part is switched off only when its slide has ended; the Ref covers a part destroyed
        // on the way.
        engine::Tweens::AnchorPosX(*a.rt, a.x, 0.3f).SetEase(engine::Ease::InBack).OnComplete([ref] {
            if (ref) ref->gameObject().SetActive(false);
        });
    }
    for (engine::RectTransform* b : {leftBg.get(), rightBg.get()}) {
        if (!b || !b->gameObject().activeSelf()) continue;
        AudioManager::Instance().PlaySoundEffect("UI/pop_up_close", 1, 0);
        engine::Tweens::Scale(*b, 0.f, 0.5f).SetEase(engine::Ease::InBack);
    }
    // The balloons stay active at scale 0. With no current speaker the next Show is fresh, and its
    // Reset switches them off first.
    m_currPersion = Person::None;
}

void TalkUIController::StopSound() {
    if (!m_currentSound.empty()) AudioManager::Instance().StopMusicByPath(m_currentSound);
}
