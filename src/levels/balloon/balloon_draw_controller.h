// Free finger painting with a coverage check: while the child holds a finger down, the
// pointer feeds the paint canvas and its coverage checker on the same object. Each press
// starts a new stroke, so lifting the finger and putting it down elsewhere does not draw
// (or tick coverage along) a line the child never drew. It reads no progress itself:
// whoever needs the coverage reads the checker's Progress.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

class BalloonDrawController : public engine::Component {
public:
    engine::Ref<RenderTexturePainter> rt;
    engine::Ref<PaintCompleteChecker> check;

protected:
    void Start() override;
    void Update() override;

private:
    bool drawing_ = false;
};
