/*
 * Builds a chain of hinged bodies from a line's points, then copies the bodies' positions back
 * into the line. Update does the building once per request, and FixedUpdate does the copying. Both
 * rely on child i standing for point i, so this object should have no other children.
 */
#include "src/core/line_renderer_test.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

void LineRendererTest::Start() {
    render = GetComponent<engine::LineRenderer>();
    renderPointCount = render ? render->positionCount() : 0;
}

void LineRendererTest::Update() {
    if (!setupRope) return;
    // Cleared before the renderer check, so one request gives at most one build.
    setupRope = false;
    if (!render) return;
    engine::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < render->positionCount(); ++i) {
        engine::SceneObject& point = engine::SceneObject::Create(std::to_string(i), &transform());
        point.transform().setPosition(render->positions[static_cast<size_t>(i)]);
        auto& body = point.AddComponent<engine::Rigidbody2D>();
        // The first body gets no hinge: 4 points make 4 bodies and 3 hinges.
        if (previous) {
            auto& hinge = point.AddComponent<engine::HingeJoint2D>();
            hinge.autoConfigureConnectedAnchor = false;
            hinge.connectedAnchor = {0, 0};
            hinge.connectedBody = previous;
        }
        previous = &body;
    }
    engine::Log::Info("设置完成!");
}

void LineRendererTest::FixedUpdate() {
    if (!render) return;
    engine::Transform& t = transform();
    // Before the rope is built the counts differ, and the drawn line is left alone.
    if (t.childCount() != render->positionCount() || t.childCount() == 0) return;
    if (control) t.GetChild(0)->setPosition(control->transform().position());
    for (int i = 0; i < t.childCount(); ++i) render->SetPosition(i, t.GetChild(i)->position());
}
