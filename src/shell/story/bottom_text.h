// BottomText: the dialogue box at the bottom of the screen. A caption typed in letter by
// letter, in pages of at most 130 visible characters (a page never cuts a rich-text
// tag: tags open at the cut are closed on the page and opened again on the next), a
// background flipped for the left-hand variant, an optional sliding head picture and
// an optional Next button.
//
// The box comes and goes by sliding (MOVE: anchored y -250 hidden, 50 shown) or by
// scaling `content` (SCALE: 0 and 1). While enabled it hears the messenger events
// "EVENT_SHOW_TIMELINE_TEXT" (text, seconds), "EVENT_HIDE_TIMELINE_TEXT" and
// "EVENT_HIDE_TIMELINE_TEXT_DELAY" (delay); its Next button dispatches
// "EVENT_SKIP_TEXT" and raises OnNextClick.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/ui/widgets/ui_touch_scale.h"

class BottomText : public engine::Component {
public:
    enum class AppearAniamtion { MOVE = 0, SCALE = 1 };

    static constexpr int kPageLength = 130;
    static constexpr float kHiddenY = -250, kShownY = 50;
    static constexpr float kHeadHiddenX = 470, kHeadSlide = 230;

    engine::Ref<engine::Text> bottomText;
    engine::Ref<engine::UIImage> bgImage;
    engine::Ref<UITouchScale> btnNext;
    engine::Ref<engine::UIImage> headIcon;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::UIImage> _btnNextImage;
    engine::Ref<engine::RectTransform> _curRectTransform;
    bool autoShowNext = false;

    static inline const std::string EVENT_SKIP_TEXT = "EVENT_SKIP_TEXT";
    static inline const std::string EVENT_SHOW_TIMELINE_TEXT = "EVENT_SHOW_TIMELINE_TEXT";
    static inline const std::string EVENT_HIDE_TIMELINE_TEXT = "EVENT_HIDE_TIMELINE_TEXT";
    static inline const std::string EVENT_HIDE_TIMELINE_TEXT_DELAY = "EVENT_HIDE_TIMELINE_TEXT_DELAY";

    engine::Event<> OnNextClick;
    AppearAniamtion appearAnimation = AppearAniamtion::MOVE;
    bool _defaultDirection = true;  // true: right-hand variant
    std::string _cacheText;

    // Shows the box and types `text` over `time` seconds (pages of 130 characters).
    void ShowText(const std::string& text, float time);
    // Sets the variant first (right: right-hand) and drops any pending rest.
    void ShowText(const std::string& text, float animationTime, bool right);
    void HideText() { HideTextDelay(0); }
    void HideTextDelay(float delay);
    // The Next button grows in (0.7 s) and then answers.
    void ShowNext();
    // The Next button stops answering and vanishes at once.
    void HideNext();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void NextClick();
    void SetNextClickable(bool on);
    float HeadHiddenX() const { return _defaultDirection ? -kHeadHiddenX : kHeadHiddenX; }
    engine::RectTransform* HeadRect() const;
    void OnShowEvent(const std::string& text, float seconds) { ShowText(text, seconds); }
    void OnHideEvent() { HideText(); }
    void OnHideDelayEvent(float delay) { HideTextDelay(delay); }
};
