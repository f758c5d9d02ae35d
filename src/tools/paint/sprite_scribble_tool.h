// SpriteScribbleTool: a world sprite on a SpriteDrag that paints several canvases as it
// is dragged, each canvas with its own PaintCompleteChecker, and finishes (ends the
// drag, returns home, switches dragging off) when every canvas reaches checkOverRate.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

class SpriteScribbleTool : public engine::Component {
public:
    std::function<void()> onComplete;
    std::function<void(float)> onProgress;
    std::shared_ptr<engine::Sprite> usedSprite;
    std::vector<engine::Ref<RenderTexturePainter>> painters;
    float checkOverRate = 0.9f;
    engine::Ref<engine::SceneObject> tip;
    engine::Ref<engine::SceneObject> draggingTip;
    std::string startDragSoundPath;
    std::string dragingToolSoundPath;

    void Start() override;
    void OnDestroy() override;

private:
    void OnBeginDrag(SpriteDrag& drag);
    void OnDrag(SpriteDrag& drag);
    void OnEndDrag(SpriteDrag& drag);
    void OnTweenBack(SpriteDrag& drag);
    void EndAll();
    bool m_finished = false;

    std::vector<engine::Ref<PaintCompleteChecker>> m_checkers;
    engine::Ref<SpriteDrag> m_drag;
    std::shared_ptr<engine::Sprite> m_default;
    engine::Ref<engine::SpriteRenderer> m_render;
};
