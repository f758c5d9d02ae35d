// LineRendererTest: a test component that turns a drawn line into a physical rope.
// When `setupRope` is set it makes one child body per point of the line, each hinged
// to the previous one; at every physics step the first body follows `control` and the
// line follows the bodies.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"

class LineRendererTest : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> render;
    int renderPointCount = 0;
    std::shared_ptr<engine::Sprite> sprite;  // read by nothing
    engine::Ref<engine::SceneObject> control;
    bool setupRope = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};
