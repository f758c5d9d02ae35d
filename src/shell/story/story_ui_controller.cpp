/*
 * Finds the skip button and two hand hints under its own transform and shows or hides them, mostly
 * with tweens. A child that is not found leaves its Ref empty, and the methods then pass over it.
 * The dragging hand is one endless sequence held in m_HandTipQue, so showing it again and hiding
 * it both begin by killing that sequence.
 */
#include "src/shell/story/story_ui_controller.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace {
engine::RectTransform* RectAt(engine::Transform& root, const char* path) {
    // A missing child and a child without a RectTransform both give null.
    return dynamic_cast<engine::RectTransform*>(root.Find(path));
}
}  // namespace

void StoryUIController::Awake() {
    btnSkip = RectAt(transform(), "Right_Top_Anchor/btnSkip");
    handTip = RectAt(transform(), "HandUITip");
    handClickTip = RectAt(transform(), "HandClickTip");
}

engine::Routine StoryUIController::ShowUI(float delay) { co_await engine::WaitSeconds(delay); }

void StoryUIController::ShowSkipBtn() {
    engine::RectTransform* b = btnSkip.get();
    if (!b) return;
    engine::Ref<engine::UIImage> image(b->gameObject().GetComponent<engine::UIImage>());
    // Clicks are turned on 1.5 s after the call: 1 s of delay and 0.5 s of growth.
    engine::Tweens::Scale(*b, 1.f, 0.5f).SetDelay(1.f).SetEase(engine::Ease::OutBack).OnComplete([image] {
        if (image) image->setRaycastTarget(true);
    });
}

void StoryUIController::ShowHandTip(engine::Vec3 startPos, engine::Vec3 endPos, float during) {
    engine::RectTransform* hand = handTip.get();
    if (!hand) return;
    // Without this, the old sequence would go on moving the same hand toward its former end point.
    m_HandTipQue.Kill();
    hand->gameObject().SetActive(true);
    engine::UIImage* img = hand->gameObject().GetComponentInChildren<engine::UIImage>(true);
    if (img) {
        engine::Tweens::Kill(*img);
        img->setColor(engine::Color::white());
    }
    hand->setPosition(startPos);
    hand->SetAsLastSibling();
    m_HandTipQue = engine::Tweens::NewSequence();
    if (img) m_HandTipQue.Append(engine::Tweens::Fade(*img, 1.f, 0.2f));
    m_HandTipQue.Append(engine::Tweens::Move(*hand, endPos, during).SetEase(engine::Ease::OutSine));
    if (img) m_HandTipQue.Append(engine::Tweens::Fade(*img, 0.f, 0.2f));
    // With during = 1, a round takes 0.2 + 1 + 0.2 + 0.2 = 1.6 s; without an image the fades drop
    // out and it takes 1.2 s.
    m_HandTipQue.AppendInterval(0.2f).SetLoops(-1, engine::LoopType::Restart).SetTarget(*hand);
}

void StoryUIController::HideHandTip() {
    m_HandTipQue.Kill();
    if (handTip) handTip->gameObject().SetActive(false);
}

void StoryUIController::ShowHandClickTip(engine::Vec3 pos) {
    if (!handClickTip) return;
    handClickTip->setPosition(pos);
    handClickTip->gameObject().SetActive(true);
}

void StoryUIController::HideHandClickTip() {
    if (handClickTip) handClickTip->gameObject().SetActive(false);
}
