// "balloonTest": balloon drawing. A pale balloon waits to be coloured in; wherever the
// finger paints, its colour shows, and the bar below fills with the share of the balloon
// that is coloured. Every new press starts a new stroke.
#include <memory>

#include "content/level4_scene_parts.h"
#include "content/screens_parts.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "content/content_pictures.h"
#include "src/levels/balloon/balloon_draw_controller.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"
#include "src/tools/paint/scribble_check_data.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

// Shows a checker's coverage as the fill of a bar.
class CoverageBar : public engine::Component {
public:
    engine::Ref<PaintCompleteChecker> checker;
    engine::Ref<engine::UIImage> fill;
    void Update() override {
        if (checker && fill) fill->setFillAmount(checker->Progress());
    }
};


void Build() {
    SceneObject& canvas = CameraAndCanvas({0.9f, 0.96f, 1, 1});
    engine::Transform& root = canvas.transform();

    auto balloon = engine::Resources::Load<engine::Texture2D>("balloon/balloon");
    // The pale balloon under the paint.
    SceneObject& pale = SceneObject::Create("PaleBalloon");
    pale.transform().setPosition({0, 0.8f, 1});
    auto& paleSr = pale.AddComponent<engine::SpriteRenderer>();
    paleSr.sprite = content::PackagedSprite("balloon/balloon");
    paleSr.color = {1, 1, 1, 0.25f};

    SceneObject& drawObj = SceneObject::Create("Balloon");
    drawObj.transform().setPosition({0, 0.8f, 0});
    auto& painter = drawObj.AddComponent<RenderTexturePainter>();
    painter.paintType = RenderTexturePainter::PaintType::Scribble;
    painter.setSourceTexture(balloon);
    painter.penTex = engine::Resources::Load<engine::Texture2D>("paint/pen");
    painter.brushScale = 1.2f;
    painter.isAutoInit = true;
    auto& checker = drawObj.AddComponent<PaintCompleteChecker>();
    if (balloon) checker.checkData = level45_parts::OpaqueCheckPoints(*balloon, 24.f);
    checker.canResetData = true;
    drawObj.AddComponent<BalloonDrawController>();

    RectTransform& barBg = Rect("CoverageBar", root, {0, -420}, {460, 90});
    Picture(barBg, Color::white(), "UI/progress_bg").setRaycastTarget(false);
    RectTransform& barFill = Rect("Fill", barBg.transform(), {0, 0}, {400, 48});
    engine::UIImage& fill = Picture(barFill, Color::white(), "UI/progress_bar");
    fill.setRaycastTarget(false);
    fill.setType(engine::UIImage::Type::Filled);
    fill.setFillMethod(engine::UIImage::FillMethod::Horizontal);
    fill.setFillAmount(0);
    auto& bar = barBg.gameObject().AddComponent<CoverageBar>();
    bar.checker = &checker;
    bar.fill = &fill;
}

const engine::SceneRegistrar kBalloonTest("balloonTest", Build);

}  // namespace
