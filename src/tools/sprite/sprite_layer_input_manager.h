// SpriteLayerInputManager: one router per scene that follows the single pointer over
// the 2D colliders and sends "OnDown", "OnMove", "OnUp", "OnClick" and "OnClickNone"
// by method name, each with the touch's record (a shared TouchEvent: the same record
// for every message of one touch, updated until the release).
//
// Receivers: messageReceiver alone when set; otherwise the object under the pointer,
// then the pressed object when it is another one.
#pragma once
#include <memory>

#include "engine/core/core.h"
#include "engine/core/layers.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"


class SpriteLayerInputManager : public engine::Component {
public:
    struct TouchEvent {
        engine::Vec3 pressPosition;
        engine::Vec3 position;
        engine::Vec3 detal;
        engine::Ref<engine::SceneObject> pressObject;
        engine::Ref<engine::SceneObject> pointerOnObject;
    };
    using TouchEventPtr = std::shared_ptr<TouchEvent>;

    TouchEventPtr m_event;
    bool m_isTouchDown = false;
    float m_touchTimeDelta = 0;
    engine::Ref<engine::Collider2D> m_touchTarget;
    bool isCheckOnPGUI = true;
    bool isCheckMoveOnPGUI = true;
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    engine::Ref<engine::Camera> raycastCamera;
    engine::Ref<engine::SceneObject> messageReceiver;
    float clickDelta = 0.5f;
    float clickMoveValid = 10000.f;
    float clickNoneMoveValid = 10000.f;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 PointerWorld() const;
    engine::Collider2D* Query(engine::Vec3 world) const;
    void OnPress();
    void OnMove();
    void OnRelease();
    void SendTouchMessage(const char* name);
};
