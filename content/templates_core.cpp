// Templates of the core UI, built by name (Resources::Load<Template> / Instantiate).
//
// "BlockLayer2": the input blocker that BlockLayer::Show puts up during guarded steps.
// A root overlay canvas drawn and hit-tested above every other canvas, holding one
// full-screen, fully transparent image that takes every pointer hit, so nothing under
// it (UI or sprite tools asking whether the pointer is over the UI) sees the touch.
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/block_layer.h"

namespace {

// Above the pages' canvases and the popups (which stay below 1000).
constexpr int kBlockLayerSortingOrder = 30000;

engine::RectTransform& Stretch(engine::SceneObject& obj) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return rt;
}

engine::SceneObject& BuildBlockLayer2(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("BlockLayer2", parent);
    Stretch(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.setOverrideSorting(true);   // also on top when shown under another canvas
    canvas.setSortingOrder(kBlockLayerSortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    root.AddComponent<engine::GraphicRaycaster>();

    auto& blocker = engine::SceneObject::Create("Blocker", &root.transform());
    Stretch(blocker);
    auto& image = blocker.AddComponent<engine::UIImage>();
    image.setColor({1, 1, 1, 0});
    image.setRaycastTarget(true);

    root.AddComponent<BlockLayer>();
    return root;
}

const engine::TemplateRegistrar kBlockLayer2("BlockLayer2", BuildBlockLayer2);

}  // namespace
