// How the share and menu popups close: the close sounds, the panel shrinks in 0.5 s
// (with `shrinkEase`), the mask fades out after 0.4 s, then the game is told to resume
// and the popup's object goes. A popup gone meanwhile is left alone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"

namespace popup_close {
void ShrinkFadeAndResume(engine::Component& popup, engine::Transform* container, engine::Graphic* mask,
                         engine::Ease shrinkEase);
}  // namespace popup_close
