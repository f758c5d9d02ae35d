/*
 * Puts a painter in eraser mode and a coverage checker on the same object and returns the painter,
 * so that the caller can hand it to the tool that bites.
 */
#include "content/edible_canvas.h"

#include "engine/core/scene_object.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "src/levels/eating/treat_picture.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

namespace edible_parts {

RenderTexturePainter& EdibleCanvas(engine::SceneObject& pic, std::shared_ptr<engine::Texture2D> picture, int order,
                                   float cell) {
    auto& painter = pic.AddComponent<RenderTexturePainter>();
    painter.paintType = RenderTexturePainter::PaintType::Scribble;
    painter.m_isEraser = true;
    painter.m_canvasColor = engine::Color::white();
    painter.setSourceTexture(picture);
    painter.penTex = engine::Resources::Load<engine::Texture2D>("eat/bite");
    painter.isAutoInit = true;
    painter.m_SortingOrder = order;
    auto& checker = pic.AddComponent<PaintCompleteChecker>();
    // The check points are read from the picture's pixels, so this is skipped for a null picture,
    // which would otherwise be dereferenced.
    if (picture) checker.checkData = eating::EdibleCheckPoints(*picture, cell);
    checker.canResetData = true;
    return painter;
}

}  // namespace edible_parts
