// A screen-space canvas 1:1 with a 768 x 1136 screen, an event system, and builders of
// UI rectangles, so drags can be played with scripted touches.
#pragma once
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/drag/drag_types.h"
#include "test_support.h"

namespace drag_test {

using engine::Vec2;
using engine::Vec3;

// Records the hover, hover-out and drop messages an object hears, by kind:
// "Name:obj" with the dragged object's name, "Name:list" with the list's size.
class MessageLog : public engine::Component {
public:
    std::vector<std::string> log;
    void HeardObject(const std::string& m, engine::SceneObject& o) { log.push_back(m + ":" + o.name()); }
    void HeardList(const std::string& m, const ColliderList& l) { log.push_back(m + ":" + std::to_string(l.size())); }
    void HoverObj(engine::SceneObject& o) { HeardObject("OnHover", o); }
    void HoverList(const ColliderList& l) { HeardList("OnHover", l); }
    void HoverOut() { log.push_back("OnHoverOut"); }
    void DropObj(engine::SceneObject& o) { HeardObject("OnDrop", o); }
    void DropList(const ColliderList& l) { HeardList("OnDrop", l); }
    static void Messages(engine::MessageTable& t) {
        t.on("OnHover", &MessageLog::HoverObj);
        t.on("OnHover", &MessageLog::HoverList);
        t.on("OnHoverOut", &MessageLog::HoverOut);
        t.on("OnDrop", &MessageLog::DropObj);
        t.on("OnDrop", &MessageLog::DropList);
    }
};

class DragUITest : public testing_support::EngineTest {
protected:
    engine::SceneObject* canvasObj = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        canvasObj = &engine::SceneObject::Create("Canvas");
        canvasObj->setTag("Canvas");
        canvasObj->AddComponent<engine::RectTransform>();
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    // A graphic rectangle centred at screen point `centre`.
    engine::RectTransform& Rect(const std::string& name, Vec2 centre, Vec2 size, engine::Transform* parent = nullptr,
                                bool graphic = true) {
        auto& go = engine::SceneObject::Create(name, parent ? parent : &canvasObj->transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.setSizeDelta(size);
        rt.setPosition({centre.x, centre.y, 0});
        if (graphic) go.AddComponent<engine::Graphic>();
        return rt;
    }
    // A target area: a rectangle with a box collider, and a message log.
    MessageLog& Target(const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
        auto& rt = Rect(name, centre, size, nullptr, false);
        rt.gameObject().AddComponent<engine::BoxCollider2D>().setSize(size);
        return rt.gameObject().AddComponent<MessageLog>();
    }
    static void Press(Vec2 p) {
        engine::ScriptedInput::Press(p);
        engine::ScriptedInput::RunUntilIdle();
        Frames(1);
    }
    static void Move(Vec2 p) {
        engine::ScriptedInput::Move(p);
        engine::ScriptedInput::RunUntilIdle();
        Frames(1);
    }
    static void Release() {
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(1);
    }
    // A slow frame: every move and the release arrive in it together.
    static void MovesAndReleaseInOneFrame(const std::vector<Vec2>& moves) {
        for (Vec2 p : moves) engine::ScriptedInput::Move(p);
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(1);
    }
};

}  // namespace drag_test
