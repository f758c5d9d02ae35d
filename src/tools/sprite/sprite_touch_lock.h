// SpriteTouchLock: the same press/click/release events as SpriteTouch, for objects
// whose collider is taken when the component starts.
#pragma once
#include "src/tools/sprite/sprite_touch.h"

class SpriteTouchLock : public engine::Component, public sprite_touch_detail::TouchState {
public:
    engine::Event<>& onClick() { return m_onClick; }
    engine::Event<>& onDown() { return m_onDown; }
    engine::Event<>& onUp() { return m_onUp; }

    void Start() override;
    void Update() override;
};
