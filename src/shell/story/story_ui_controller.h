// StoryUIController: the story page's interface: a skip button in the top right corner
// and two hand hints (a hand that drags from one point to another, and a tapping hand).
// Its children "Right_Top_Anchor/btnSkip", "HandUITip" and "HandClickTip" are looked up
// when it is created.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

class StoryUIController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> btnSkip;
    engine::Ref<engine::RectTransform> handTip;
    engine::Ref<engine::RectTransform> handClickTip;
    engine::Sequence m_HandTipQue;

    void Init() {}
    // Waits `delay` seconds and ends.
    engine::Routine ShowUI(float delay);
    // After 1 s the skip button grows in (0.5 s, out-back) and then answers.
    void ShowSkipBtn();
    // The hand fades in at startPos, moves to endPos in `during` seconds, fades out,
    // and again, until HideHandTip (world positions).
    void ShowHandTip(engine::Vec3 startPos, engine::Vec3 endPos, float during);
    void HideHandTip();
    void ShowHandClickTip(engine::Vec3 pos);
    void HideHandClickTip();

protected:
    void Awake() override;
};
