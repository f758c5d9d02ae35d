// Helpers for UI tests: an overlay canvas at the reference size and element builders.
#pragma once
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "test_support.h"

namespace ui_test {

class UITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
    }
    // A root overlay canvas with a scaler to the game's reference resolution.
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
        auto& go = engine::SceneObject::Create(name);
        auto& c = go.AddComponent<engine::Canvas>();
        auto& s = go.AddComponent<engine::CanvasScaler>();
        s.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s.Handle();
        return c;
    }
    // A child rectangle of `size` at anchored position `pos` (centre anchors and pivot).
    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vec2 pos,
                                           engine::Vec2 size) {
        auto& go = engine::SceneObject::Create(name, &parent);
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
};

}  // namespace ui_test
