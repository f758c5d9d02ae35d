/*
 * Drives two progress bars that pop in and out by scaling their background. In the first, reports
 * set a target in m_tempAddPercent, Update climbs toward it while the bar is active, and a full
 * bar files its key, hides and resets. In the second, a tween moves the fill, and text and faces
 * follow it. Both park the callback of a hide in m_pendingHide, where either the end of the
 * pop-out or the next show or hide picks it up, so a callback runs once.
 */
#include "src/ui/widgets/progress_indicator.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/messenger.h"

namespace {
void Show(const engine::Ref<engine::UIImage>& img, bool on) {
    if (img) img->gameObject().SetActive(on);
}
}  // namespace

std::string ProgressPercentText(float fill) {
    // The small nudge keeps levels like 0.29 (29.0000...) from reading as 28 after
    // float rounding; it never lifts a level across a whole percent.
    return std::to_string(static_cast<int>(std::trunc(fill * 100.f + 1e-3f))) + "%";
}

// --- ProgressIndicator ------------------------------------------------------------

float ProgressIndicator::fill() const { return progress ? progress->fillAmount() : 0.f; }

void ProgressIndicator::SetFill(float f) {
    if (progress) progress->setFillAmount(f);
    ShowText(f);
}

void ProgressIndicator::ShowText(float f) {
    if (text) text->setText(ProgressPercentText(f));
}

void ProgressIndicator::Start() {
    if (mark) {
        // The mark stays hidden until the pop-in of showProgress has finished.
        mark->SetActive(false);
        markRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&mark->transform()));
        if (markRectTransform) markStartPos = markRectTransform->anchoredPosition();
    }
    // Turns a share of fill into a distance for the mark: at a width of 400 a step of 0.015 moves
    // it by 6.
    if (progress) barWidth = progress->preferredWidth();
}

void ProgressIndicator::OnEnable() {
    // Keeps a second enable from registering the same listeners twice.
    if (subscribed_) return;
    subscribed_ = true;
    Messenger::AddListener(EVENT_SHOW_PROGRESS, this, &ProgressIndicator::showProgress);
    Messenger::AddListener(EVENT_HIDE_PROGRESS, this, &ProgressIndicator::onHideEvent);
    Messenger::AddListener(EVENT_SET_PROGRESS, this, &ProgressIndicator::setProgress);
    // The cast picks the overload that takes a key, since resetProgress also exists without one.
    Messenger::AddListener(EVENT_RESET_PROGRESS, this,
                           static_cast<void (ProgressIndicator::*)(const std::string&)>(&ProgressIndicator::resetProgress));
    Messenger::AddListener(EVENT_ANIMATION_PROGRESS, this, &ProgressIndicator::progressFromTo);
}

void ProgressIndicator::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The messenger is emptied at every scene change; a listener already gone is fine.
    auto remove = [](auto&& fn) {
        try {
            fn();
        } catch (const Messenger::ListenerException&) {
        }
    };
    remove([this] { Messenger::RemoveListener(EVENT_SHOW_PROGRESS, this, &ProgressIndicator::showProgress); });
    remove([this] { Messenger::RemoveListener(EVENT_HIDE_PROGRESS, this, &ProgressIndicator::onHideEvent); });
    remove([this] { Messenger::RemoveListener(EVENT_SET_PROGRESS, this, &ProgressIndicator::setProgress); });
    remove([this] {
        Messenger::RemoveListener(
            EVENT_RESET_PROGRESS, this,
            static_cast<void (ProgressIndicator::*)(const std::string&)>(&ProgressIndicator::resetProgress));
    });
    remove([this] { Messenger::RemoveListener(EVENT_ANIMATION_PROGRESS, this, &ProgressIndicator::progressFromTo); });
}

void ProgressIndicator::RunPendingHide() {
    // The slot is emptied before the call, so a callback that itself shows or hides the bar does
    // not run a second time.
    auto pending = std::move(m_pendingHide);
    m_pendingHide = nullptr;
    if (pending) pending();
}

void ProgressIndicator::showProgress(const std::string&) {
    // A reset still waiting from the last fill has to happen before the bar is seen again. The key
    // is not used here: which task the bar shows is decided by setProgress.
    RunPendingHide();
    isactive = true;
    engine::UIImage* bg = background.get();
    if (!bg) return;
    bg->gameObject().SetActive(true);
    engine::Transform& t = bg->transform();
    engine::Tweens::Kill(t);
    t.setLocalScale({0, 0, 0});
    engine::Tweens::Scale(t, 1.f, 0.2f)
        .SetEase(engine::Ease::OutBack)
        .SetOwner(*this)
        .OnComplete([this] {
            if (mark) mark->SetActive(true);
        });
}

void ProgressIndicator::hideProgress(std::function<void()> callback) {
    RunPendingHide();
    isactive = false;
    // Chosen by position, so reordering the children changes what is hidden.
    if (transform().childCount() > 1) transform().GetChild(1)->gameObject().SetActive(false);
    // With no current key, the next report of a registered key goes through swithProgress and is
    // shown at once instead of climbing.
    m_currentProgressKey.clear();
    engine::UIImage* bg = background.get();
    if (!bg) {
        if (callback) callback();
        return;
    }
    engine::Transform& t = bg->transform();
    engine::Tweens::Kill(t);
    // A pop-in may have been cut short, so the pop-out is made to start from full size.
    t.setLocalScale({1, 1, 1});
    // Stored only after the earlier callback has run at the top, as this would overwrite it.
    // Without a background there is no tween to wait for and the callback runs immediately.
    m_pendingHide = std::move(callback);
    engine::Tweens::Scale(t, 0.f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetOwner(*this)
        .OnComplete([this] {
            if (mark) mark->SetActive(false);
            Show(background, false);
            RunPendingHide();
        });
}

// The first report of a key only registers it at 0, whatever its percent. For a new key, reports
// of 0, 0.2 and 0.5 in turn register it, show 20% at once, and set 0.5 as the target to climb to.
// An empty key is not registered.
void ProgressIndicator::setProgress(const std::string& key, float percent) {
    if (progressDic.find(key) == progressDic.end()) {
        addProgressKey(key);
        return;
    }
    if (key != m_currentProgressKey) {
        swithProgress(key, percent);
        return;
    }
    // Compared with the level on screen, so the bar does not run backwards.
    if (percent > fill()) {
        m_tempAddPercent = percent;
        progressDic[key] = percent;
    }
}

void ProgressIndicator::swithProgress(const std::string& key, float percent) {
    m_currentProgressKey = key;
    SetFill(percent);
    // A target of 0 holds Update still until the next report of this key.
    m_tempAddPercent = 0;
    if (markRectTransform) markRectTransform->setAnchoredPosition(markStartPos);
}

void ProgressIndicator::addProgressKey(const std::string& key) {
    if (key.empty()) return;
    progressDic[key] = 0;
}

void ProgressIndicator::removeProgressKey(std::string key) {  // a copy: callers pass m_currentProgressKey
    // Reached when the bar fills with no current key, for example after direct writes to
    // m_tempAddPercent; the hide and reset still follow.
    if (key.empty()) {
        engine::Log::Info("this was something wrong with the key: " + key);
        return;
    }
    // Were key a reference to this member, it would be empty for the two lines below.
    m_currentProgressKey.clear();
    // The map serves as a set of finished keys; the value is 0 and a key filed earlier is left as
    // it is. Once erased below, the key counts as new if reported again.
    completedProgressDic.emplace(key, 0.f);
    progressDic.erase(key);
}

void ProgressIndicator::resetProgress() {
    SetFill(0);
    if (text) text->setText("0%");
    // A target left over from the last task would set the bar climbing at the next show.
    m_tempAddPercent = 0;
    m_currentProgressKey.clear();
    if (markRectTransform) markRectTransform->setAnchoredPosition(markStartPos);
}

void ProgressIndicator::resetProgress(const std::string& key) {
    removeProgressKey(key);
    resetProgress();
}

float ProgressIndicator::GetProgress(const std::string& key) const {
    auto it = progressDic.find(key);
    return it == progressDic.end() ? 0.f : it->second;
}

void ProgressIndicator::Update() {
    // A step is taken only if it fits whole below the target, so the fill does not overshoot. From
    // 0 with steps of 0.015 and a target of 0.4 it rests at 0.39.
    if (!isactive || !(fill() <= m_tempAddPercent - m_speed)) return;
    float f = fill() + m_speed;
    SetFill(f);
    if (markRectTransform) {
        engine::Vec2 p = markRectTransform->anchoredPosition();
        markRectTransform->setAnchoredPosition({p.x + barWidth * m_speed, p.y});
    }
    // For the same reason a target of 1 ends at 0.99, which has to count as full. The tolerance
    // must stay larger than m_speed, or the bar could rest short of it.
    if (std::fabs(fill() - 1.f) < 0.02f) {
        // Listeners run while the finished key is still current. The hide then clears isactive,
        // which stops Update from raising the event again, and the reset waits for the pop-out so
        // the bar leaves full.
        OnProgressFillDone.Invoke();
        removeProgressKey(m_currentProgressKey);
        hideProgress([this] { resetProgress(); });
    }
}

// The timed fill bypasses Update: the tween writes the fill, the mark is not moved and
// OnProgressFillDone is not raised. It ends in a hide and reset even when `to` is below 1.
void ProgressIndicator::progressFromTo(float from, float to, float dt) {
    m_currentProgressKey.clear();
    engine::UIImage* bar = progress.get();
    if (!bar) return;
    SetFill(from);
    engine::Tweens::FillAmount(*bar, to, dt)
        .SetOwner(*this)
        .OnUpdate([this] { ShowText(fill()); })
        .OnComplete([this] { hideProgress([this] { resetProgress(); }); });
}

// --- StepProgressIndicator --------------------------------------------------------

void StepProgressIndicator::ShowText(float f) {
    if (text) text->setText(ProgressPercentText(f));
}

void StepProgressIndicator::Awake() {
    Show(smile1, false);
    Show(smile2, false);
    Show(smile3, false);
}

void StepProgressIndicator::Start() {
    // Awake has hidden all three faces, so an empty bar begins with the first.
    Show(smile1, true);
    if (progress) progress->setFillAmount(0);
}

void StepProgressIndicator::RunPendingHide() {
    auto pending = std::move(m_pendingHide);
    m_pendingHide = nullptr;
    if (pending) pending();
}

void StepProgressIndicator::ShowFace(float f) {
    // The limits lie a hundredth below 80 % and 100 %: a fill of 0.795 already takes the second
    // face while the text reads 79%.
    const int face = f >= 0.99f ? 3 : f >= 0.79f ? 2 : 1;
    Show(smile1, face == 1);
    Show(smile2, face == 2);
    Show(smile3, face == 3);
}

void StepProgressIndicator::ShowProgress() {
    // A repeated show does not restart the pop-in.
    if (m_isShow) return;
    RunPendingHide();
    m_isShow = true;
    if (doneMark) {
        engine::Tweens::Kill(doneMark->transform());
        engine::Tweens::Scale(doneMark->transform(), 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    }
    if (background) {
        background->gameObject().SetActive(true);
        engine::Transform& t = background->transform();
        engine::Tweens::Kill(t);
        t.setLocalScale({0, 0, 0});
        engine::Tweens::Scale(t, 1.f, 0.2f).SetEase(engine::Ease::OutBack);
    }
}

void StepProgressIndicator::HideProgress(std::function<void()> callback) {
    RunPendingHide();
    m_isShow = false;
    if (doneMark) {
        engine::Tweens::Kill(doneMark->transform());
        engine::Tweens::Scale(doneMark->transform(), 0.f, 0.2f).SetEase(engine::Ease::InBack);
    }
    if (!background) {
        if (callback) callback();
        return;
    }
    engine::Transform& t = background->transform();
    engine::Tweens::Kill(t);
    t.setLocalScale({1, 1, 1});
    // The callback waits for the background's 0.3 s, by which time the shorter tween of the done
    // mark is over.
    m_pendingHide = std::move(callback);
    engine::Tweens::Scale(t, 0.f, 0.3f)
        .SetEase(engine::Ease::InBack)
        .SetOwner(*this)
        .OnComplete([this] {
            Show(background, false);
            RunPendingHide();
        });
}

// Leaves m_isShow and the scales alone, so it can be called on a shown or a hidden bar.
void StepProgressIndicator::ResetProgress() {
    if (progress) progress->setFillAmount(0);
    if (text) text->setText("0%");
    Show(smile1, true);
    Show(smile2, false);
    Show(smile3, false);
}

// Does nothing when the fill ends: a full bar stays up until HideProgress is called.
void StepProgressIndicator::SetProgressTo(float f_to, float dt) {
    engine::UIImage* bar = progress.get();
    if (!bar) return;
    // The faces follow the fill as it moves, not the target: a fill straight to full
    // passes the second face and ends on the third, one face at a time.
    engine::Tweens::FillAmount(*bar, f_to, dt).SetOwner(*this).OnUpdate([this] {
        // Checked again because this runs on later frames, when the image may be gone.
        if (!progress) return;
        ShowText(progress->fillAmount());
        ShowFace(progress->fillAmount());
    });
}
