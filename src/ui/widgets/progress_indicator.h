// ProgressIndicator: the task progress bar. Tasks report levels under string keys; the
// bar shows one key at a time, climbs `m_speed` per frame toward the latest report
// while shown, and when (nearly) full raises OnProgressFillDone, files the key as
// completed, pops out and resets. Tools reach it through five messenger events:
//
//     Messenger::DispatchEvent(ProgressIndicator::EVENT_SET_PROGRESS, std::string("foam"), 0.4f);
//
// Protocol of the levels: setProgress(key, 0) to register or switch, showProgress(key),
// then progressFromTo(0, 1, seconds) for a timed fill, or writes to m_tempAddPercent.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class ProgressIndicator : public engine::Component {
public:
    static constexpr const char* EVENT_SHOW_PROGRESS = "event_show_progress_indicator";
    static constexpr const char* EVENT_HIDE_PROGRESS = "event_hide_progress_indicator";
    static constexpr const char* EVENT_SET_PROGRESS = "event_set_progress_indicator_progress";
    static constexpr const char* EVENT_RESET_PROGRESS = "event_reset_progress_indicator_progress";
    static constexpr const char* EVENT_ANIMATION_PROGRESS = "event_animation_progress";

    engine::Ref<engine::UIImage> background;
    engine::Ref<engine::UIImage> progress;  // filled image: its fill amount is the level
    engine::Ref<engine::SceneObject> mark;
    engine::Ref<engine::Text> text;
    bool isactive = false;
    float m_tempAddPercent = 0;
    float m_speed = 0.015f;
    std::string m_currentProgressKey;
    std::map<std::string, float> progressDic;
    std::map<std::string, float> completedProgressDic;
    engine::Vec2 markStartPos;
    float barWidth = 0;
    engine::Ref<engine::RectTransform> markRectTransform;
    engine::Event<> OnProgressFillDone;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void showProgress(const std::string& key);
    void hideProgress() { hideProgress(nullptr); }
    void hideProgress(std::function<void()> callback);
    void setProgress(const std::string& key, float percent);
    void resetProgress(const std::string& key);
    void progressFromTo(float from, float to, float dt);
    float GetProgress(const std::string& key) const;

    float fill() const;

private:
    void onHideEvent() { hideProgress(); }
    void swithProgress(const std::string& key, float percent);
    void addProgressKey(const std::string& key);
    void removeProgressKey(std::string key);
    void resetProgress();
    void SetFill(float f);
    void ShowText(float f);
    // The work left to a pop-out (its callback, e.g. the reset after a fill-done): a show
    // or another hide that cuts the pop-out short runs it first, so it is never lost.
    void RunPendingHide();
    std::function<void()> m_pendingHide;
    bool subscribed_ = false;
};

// StepProgressIndicator: a filled image with a percentage, a done mark and three faces
// that change at 80 % and 100 %. Scenes bind its methods.
class StepProgressIndicator : public engine::Component {
public:
    engine::Ref<engine::UIImage> doneMark;
    engine::Ref<engine::UIImage> background;
    engine::Ref<engine::UIImage> progress;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::UIImage> smile1, smile2, smile3;
    bool m_isShow = false;

    void Awake() override;
    void Start() override;
    void ShowProgress();
    void HideProgress() { HideProgress(nullptr); }
    void HideProgress(std::function<void()> callback);
    void ResetProgress();
    void SetProgressTo(float f_to, float dt);

private:
    void ShowText(float f);
    // Exactly one face, chosen by the shown fill: below 80 %, from 80 %, full.
    void ShowFace(float f);
    void RunPendingHide();
    std::function<void()> m_pendingHide;
};

// "37%" for 0.37: the level times 100, truncated toward zero.
std::string ProgressPercentText(float fill);
