/*
 * Drives a dialogue box with tweens. Start puts its parts in their hidden state, ShowText brings
 * them in and types one page, and the end of that typing either calls ShowText again with the rest
 * kept in _cacheText or, with autoShowNext, grows the Next button. Messenger events and direct
 * callers share ShowText and HideTextDelay, and _defaultDirection decides the side for both. In
 * MOVE mode Start has to run before the first ShowText, because it fills _curRectTransform, and
 * without that the box does not slide.
 */
#include "src/shell/story/bottom_text.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "src/core/messenger.h"
#include "src/shell/story/caption_pages.h"

engine::RectTransform* BottomText::HeadRect() const {
    if (!headIcon) return nullptr;
    return dynamic_cast<engine::RectTransform*>(&headIcon->transform());
}

void BottomText::Start() {
    if (appearAnimation == AppearAniamtion::SCALE) {
        if (content) content->setLocalScale({0, 0, 0});
    } else {
        _curRectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
        if (_curRectTransform) {
            // Only y is moved out of view; the x position set in the scene stays.
            engine::Vec2 p = _curRectTransform->anchoredPosition();
            _curRectTransform->setAnchoredPosition({p.x, kHiddenY});
        }
    }
    if (btnNext) {
        btnNext->animable = false;
        btnNext->onTouchClick.AddListener(this, &BottomText::NextClick);
        _btnNextImage = engine::Ref<engine::UIImage>(btnNext->gameObject().GetComponent<engine::UIImage>());
        btnNext->transform().setLocalScale({0, 0, 0});
    }
    if (engine::RectTransform* h = HeadRect()) {
        engine::Vec2 p = h->anchoredPosition();
        h->setAnchoredPosition({-kHeadHiddenX, p.y});
        // The caption gets this colour only when there is a head picture; otherwise it keeps its
        // own.
        if (bottomText) bottomText->setColor({181 / 255.f, 102 / 255.f, 37 / 255.f, 1});
    }
}

void BottomText::OnEnable() {
    Messenger::AddListener(EVENT_SHOW_TIMELINE_TEXT, this, &BottomText::OnShowEvent);
    Messenger::AddListener(EVENT_HIDE_TIMELINE_TEXT, this, &BottomText::OnHideEvent);
    Messenger::AddListener(EVENT_HIDE_TIMELINE_TEXT_DELAY, this, &BottomText::OnHideDelayEvent);
}

// Has to mirror OnEnable, or the messenger would go on calling a disabled box.
void BottomText::OnDisable() {
    Messenger::RemoveListener(EVENT_SHOW_TIMELINE_TEXT, this, &BottomText::OnShowEvent);
    Messenger::RemoveListener(EVENT_HIDE_TIMELINE_TEXT, this, &BottomText::OnHideEvent);
    Messenger::RemoveListener(EVENT_HIDE_TIMELINE_TEXT_DELAY, this, &BottomText::OnHideDelayEvent);
}

void BottomText::SetNextClickable(bool on) {
    if (_btnNextImage) _btnNextImage->setRaycastTarget(on);
}

void BottomText::ShowText(const std::string& text, float time) {
    // Drops the rest of an earlier caption, so the end of this typing cannot continue it.
    _cacheText.clear();
    const bool rich = !bottomText || bottomText->supportRichText();
    caption_pages::Cut cut = caption_pages::CutPage(text, kPageLength, rich);
    std::string page = std::move(cut.page);
    float pageTime = time;
    if (!cut.rest.empty()) {
        _cacheText = std::move(cut.rest);
        // Each page gets its share of the time by visible characters: 200 characters in 10 s give
        // a first page of 130 in 6.5 s and leave 3.5 s for the other 70. A rest exists only when
        // the total exceeds the page length, so the divisor is not zero.
        pageTime = time * static_cast<float>(cut.pageVisible) / static_cast<float>(cut.totalVisible);
    }
    if (bgImage) {
        engine::Vec3 s = bgImage->transform().localScale();
        // A negative x scale mirrors the background for the left-hand variant.
        bgImage->transform().setLocalScale({_defaultDirection ? 1.f : -1.f, s.y, s.z});
    }
    if (engine::RectTransform* h = HeadRect()) {
        engine::Tweens::Kill(*h);
        const float hidden = HeadHiddenX();
        engine::Vec2 p = h->anchoredPosition();
        h->setAnchoredPosition({hidden, p.y});
        // Right-hand: from -470 to -240. Left-hand: from 470 to 240. The slide starts over on
        // every page, since each page is a new ShowText call.
        engine::Tweens::AnchorPosX(*h, hidden + (_defaultDirection ? kHeadSlide : -kHeadSlide), 0.5f)
            .SetDelay(0.5f)
            .SetEase(engine::Ease::OutBack);
    }
    if (bottomText) bottomText->setText("");
    if (bgImage) engine::Tweens::Fade(*bgImage, 1, 0.3f);
    if (appearAnimation == AppearAniamtion::SCALE) {
        if (content) {
            engine::Tweens::Kill(*content, true);
            engine::Tweens::Scale(*content, 1.f, 0.3f);
        }
    } else if (_curRectTransform) {
        engine::Tweens::AnchorPosY(*_curRectTransform, kShownY, 0.3f);
    }
    // Without a text component the box still appears, but nothing is typed, so neither a further
    // page nor the automatic Next follows.
    if (!bottomText) return;
    engine::Tweens::Kill(*bottomText);
    engine::Ref<BottomText> self(this);
    engine::Tweens::TypeText(*bottomText, page, pageTime)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::Linear)
        .SetOwner(*this)
        .OnComplete([self, time, pageTime] {
            BottomText* b = self.get();
            if (!b) return;
            if (!b->_cacheText.empty()) {
                // Moved into a local first: ShowText takes its text by reference and clears
                // _cacheText before reading it.
                std::string rest = std::move(b->_cacheText);
                b->_cacheText.clear();
                b->ShowText(rest, time - pageTime);
            } else if (b->autoShowNext && b->btnNext) {
                engine::Transform& bt = b->btnNext->transform();
                engine::Tweens::Kill(bt);
                bt.setLocalScale({0, 0, 0});
                engine::Tweens::Scale(bt, 1.f, 0.7f)
                    .SetDelay(0.5f)
                    .SetEase(engine::Ease::OutBack)
                    .SetOwner(*b)
                    .OnComplete([self] {
                        if (self) self->SetNextClickable(true);
                    });
            }
        });
}

// The side has to be set before the call, which reads it for the background and the head. It stays
// set for later pages and for captions that arrive by messenger event.
void BottomText::ShowText(const std::string& text, float animationTime, bool right) {
    _defaultDirection = right;
    _cacheText.clear();
    ShowText(text, animationTime);
}

// The delay holds back only the background fade and the MOVE slide; the head, the SCALE shrink and
// the Next button react at once.
void BottomText::HideTextDelay(float delay) {
    if (btnNext) SetNextClickable(false);
    if (engine::RectTransform* h = HeadRect()) {
        engine::Tweens::Kill(*h);
        engine::Tweens::AnchorPosX(*h, HeadHiddenX(), 0.2f).SetEase(engine::Ease::InBack);
    }
    if (bottomText) engine::Tweens::Kill(*bottomText);
    if (bgImage) {
        engine::Tweens::Kill(*bgImage);
        engine::Tweens::Fade(*bgImage, 0, 0.1f).SetDelay(delay);
    }
    if (appearAnimation == AppearAniamtion::SCALE) {
        if (content) {
            engine::Tweens::Kill(*content, true);
            engine::Tweens::Scale(*content, 0.f, 0.2f);
        }
    } else if (_curRectTransform) {
        // The callback holds the text itself, so it does not need the box. Clearing waits for the
        // end of the slide, which keeps the caption on the box while it leaves.
        engine::Ref<engine::Text> caption = bottomText;
        engine::Tweens::AnchorPosY(*_curRectTransform, kHiddenY, 0.2f).SetDelay(delay).OnComplete([caption] {
            if (caption) caption->setText("");
        });
    }
    if (btnNext) {
        engine::Tweens::Kill(btnNext->transform());
        btnNext->transform().setLocalScale({0, 0, 0});
    }
}

void BottomText::ShowNext() {
    if (!btnNext) return;
    engine::Transform& bt = btnNext->transform();
    // A second call during the growth starts it over from zero; clicks are switched on only at its
    // end.
    engine::Tweens::Kill(bt);
    bt.setLocalScale({0, 0, 0});
    engine::Ref<BottomText> self(this);
    engine::Tweens::Scale(bt, 1.f, 0.7f).SetEase(engine::Ease::OutBack).SetOwner(*this).OnComplete([self] {
        if (self) self->SetNextClickable(true);
    });
}

void BottomText::HideNext() {
    if (!btnNext) return;
    SetNextClickable(false);
    // A growth left running would enlarge the button again and switch clicks back on.
    engine::Tweens::Kill(btnNext->transform());
    btnNext->transform().setLocalScale({0, 0, 0});
}

// The order matters: the box is hidden and the skip event sent before OnNextClick, so a listener
// that shows the next caption there does not have it hidden again.
void BottomText::NextClick() {
    SetNextClickable(false);
    HideTextDelay(0);
    Messenger::DispatchEvent(EVENT_SKIP_TEXT);
    OnNextClick.Invoke();
}
