// The "paintTest" scene: the paint tools played with the finger or the mouse. A tool bar
// at the bottom holds a crayon (colours the cupcake in), a rainbow crayon (draws a
// colourful line), an eraser (rubs the pink cover off a star), a sponge (lathers foam on
// the plate) and a shower (rinses the foam). Each tool paints at its tip while it is
// dragged and flies back to the bar when let go.
#include <string>

#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/packaged_pictures.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/paint/foam_clean_tool.h"
#include "src/tools/paint/foam_tool.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"
#include "src/tools/paint/scribble_clean_tool.h"
#include "src/tools/paint/scribble_tool.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using PaintType = RenderTexturePainter::PaintType;

RectTransform& Rect(const std::string& name, engine::Transform& parent, Vec2 pos, Vec2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

engine::UIImage& Image(RectTransform& rt, const std::string& path, Color c = Color::white()) {
    auto& img = rt.gameObject().AddComponent<engine::UIImage>();
    if (!path.empty())
        if (auto s = packaged_pictures::Load<engine::Sprite>(path)) img.setSprite(s);
    img.setColor(c);
    return img;
}

SceneObject& WorldPicture(const std::string& name, const std::string& path, Vec3 pos, float scale = 1.f) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().setPosition(pos);
    o.transform().setLocalScale({scale, scale, 1});
    o.AddComponent<engine::SpriteRenderer>().sprite = packaged_pictures::Load<engine::Sprite>(path);
    return o;
}

// An icon of the tool bar: a round backing, the tool's picture, a drag engine that
// returns home, and the tip (where the tool paints) at `tip` pixels from the centre.
template <class Tool>
Tool& ToolIcon(const std::string& name, RectTransform& bar, float x, const std::string& picture, Vec2 tip) {
    RectTransform& rt = Rect(name, bar, {x, 0}, {140, 140});
    Image(rt, "UI/icon_bg");
    auto& pic = Image(Rect("Image", rt, {0, 0}, {130, 130}), picture);
    pic.setRaycastTarget(false);
    RectTransform& tipRt = Rect("Tip", rt, tip, {4, 4});
    auto& drag = rt.gameObject().AddComponent<PGUIDrag>();
    drag.releaseAutoBack = true;
    drag.backEffect = PGUIDrag::DragBackEffect::TweenPosition;
    drag.dragChangeScale = 1.15f;
    drag.triggerPos = engine::Ref<engine::Transform>(&tipRt);
    drag.triggerRadius = 0.25f;
    auto& tool = rt.gameObject().AddComponent<Tool>();
    tool.tool_default_Image = &pic;
    tool.startDragSoundPath = "UI/tools_picked";
    return tool;
}

void Build() {
    auto& camObj = SceneObject::Create("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.backgroundColor = Color(0.93f, 0.96f, 1.f, 1.f);

    auto pen = engine::Resources::Load<engine::Texture2D>("paint/pen");
    auto source = engine::Resources::Load<engine::Texture2D>("paint/source");

    // Colouring in: the cupcake shows where the crayon has passed, over a faint copy
    // that tells where to colour.
    WorldPicture("Cupcake Outline", "paint/source", {0, 2.75f, 0.01f})
        .GetComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0.22f);
    auto& scribbleObj = SceneObject::Create("Scribble Canvas");
    scribbleObj.transform().setPosition({0, 2.75f, 0});
    auto& scribble = scribbleObj.AddComponent<RenderTexturePainter>();
    scribble.paintType = PaintType::Scribble;
    scribble.setSourceTexture(source);
    scribble.penTex = pen;
    scribble.isAutoInit = true;
    auto& checker = scribbleObj.AddComponent<PaintCompleteChecker>();
    checker.checkData = ScribbleCheckData::Grid(384, 384, 32);
    checker.canResetData = true;

    // A colourful line canvas on a pale board.
    auto& board = WorldPicture("Line Board", "UI/progress_bg", {0, -0.3f, 0.01f});
    board.transform().setLocalScale({1.52f, 2.2f, 1});
    board.GetComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0.8f);
    auto& lineObj = SceneObject::Create("Line Canvas");
    lineObj.transform().setPosition({0, -0.3f, 0});
    auto& line = lineObj.AddComponent<RenderTexturePainter>();
    line.paintType = PaintType::DrawColorfulLine;
    line.useSourceTexSize = false;
    line.m_canvasWidth = 700;
    line.m_canvasHeight = 200;
    line.penTex = pen;
    line.colorChangeRate = 3.f;
    line.paintColorful = {Color(1, 0.36f, 0.54f), Color(1, 0.8f, 0.2f), Color(0.37f, 0.66f, 1.f)};
    line.m_penColor = line.paintColorful.front();
    line.isAutoInit = true;

    // A star under a pink cover that the eraser rubs away.
    WorldPicture("Hidden Star", "hidden/item_1", {-1.9f, -2.55f, 0}, 1.6f);
    auto& eraseObj = SceneObject::Create("Eraser Canvas");
    eraseObj.transform().setPosition({-1.9f, -2.55f, -0.01f});
    auto& erase = eraseObj.AddComponent<RenderTexturePainter>();
    erase.paintType = PaintType::None;
    erase.useSourceTexSize = false;
    erase.m_canvasWidth = 260;
    erase.m_canvasHeight = 260;
    erase.setCanvasColor(Color(1, 0.62f, 0.77f, 1));
    erase.m_isEraser = true;
    erase.penTex = pen;
    erase.isAutoInit = true;
    erase.setSortingOrder(1);

    // Foam on a plate, 260 x 260 pixels.
    WorldPicture("Plate", "level4/stand", {1.9f, -2.55f, 0}, 0.85f);
    auto& foamArea = SceneObject::Create("Foam Container");
    foamArea.transform().setPosition({1.9f, -2.55f, -0.01f});

    // The UI: a tool bar along the bottom.
    SceneObject& canvasObj = SceneObject::Create("Canvas");
    canvasObj.AddComponent<RectTransform>();
    engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&cam);
    canvasObj.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvasObj.AddComponent<engine::GraphicRaycaster>();
    SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    RectTransform& bar = Rect("ToolBar", canvasObj.transform(), {0, -480}, {768, 170});
    Image(bar, "", {1.f, 0.85f, 0.62f, 1}).setRaycastTarget(false);

    auto& crayon = ToolIcon<ScribbleTool>("Crayon", bar, -300, "paint/crayon", {-48, -48});
    crayon.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    crayon.painterCanvas = engine::Ref<RenderTexturePainter>(&scribble);
    crayon.check = engine::Ref<PaintCompleteChecker>(&checker);
    crayon.penTex = pen;
    crayon.penScale = 0.8f;

    auto& rainbow = ToolIcon<ScribbleTool>("RainbowCrayon", bar, -150, "paint/crayon_rainbow", {-48, -48});
    rainbow.scribbleMode = ScribbleTool::ScribbleMode::DragPen;
    rainbow.painterCanvas = engine::Ref<RenderTexturePainter>(&line);
    rainbow.penTex = pen;
    rainbow.penScale = 0.4f;

    auto& eraser = ToolIcon<EarserTool>("Eraser", bar, 0, "paint/eraser", {-40, -20});
    eraser.painterCanvas = {engine::Ref<RenderTexturePainter>(&erase)};

    auto& sponge = ToolIcon<FoamTool>("Sponge", bar, 150, "paint/sponge", {0, 0});
    sponge.checkData = ScribbleCheckData::Grid(260, 260, 40);
    sponge.foamPrefab = engine::Templates::Find("paint/foam blob");
    sponge.foamAddContainer = engine::Ref<engine::Transform>(&foamArea.transform());
    sponge.showProgress = false;
    sponge.randomScale = 0.2f;
    sponge.randomOffset = 0.1f;

    auto& shower = ToolIcon<FoamCleanTool>("Shower", bar, 300, "paint/shower", {-30, -30});
    shower.foamTools = {engine::Ref<FoamTool>(&sponge)};
    shower.showProgress = false;
}

const engine::SceneRegistrar kPaintTest("paintTest", &Build);

}  // namespace
