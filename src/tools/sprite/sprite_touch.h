// SpriteTouch: makes a world sprite with a 2D collider tappable. A press that lands on
// the object's collider (the first collider of `layerMask` at the pointer) raises
// onDown; a release within 0.5 s of real time that is still over it raises onClick;
// every release of such a press raises onUp. Presses over the UI are ignored while
// checkOnPGUI is set.
#pragma once
#include "engine/core/core.h"
#include "engine/core/layers.h"
#include "engine/physics/collider2d.h"

namespace sprite_touch_detail {

// The press/click/release state shared by SpriteTouch and SpriteTouchLock.
struct TouchState {
    engine::LayerMask layerMask = engine::LayerMask::Nothing();
    bool checkOnPGUI = true;
    engine::Ref<engine::Collider2D> m_col;
    bool m_isDown = false;
    float m_touchTimeDelta = 0;
    engine::Event<> m_onClick, m_onDown, m_onUp;
};

// Whether the first collider of `mask` under the pointer is `col`.
bool PointerOn(const engine::Collider2D& col, engine::LayerMask mask);
// One frame of the press/click/release steps.
void Step(TouchState& s);

}  // namespace sprite_touch_detail

class SpriteTouch : public engine::Component, public sprite_touch_detail::TouchState {
public:
    engine::Event<>& onClick() { return m_onClick; }
    engine::Event<>& onDown() { return m_onDown; }
    engine::Event<>& onUp() { return m_onUp; }

    bool touchEnable() const;
    void setTouchEnable(bool on);

    void Awake() override;
    void Update() override;
};
