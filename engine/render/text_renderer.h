// TextRenderer: text drawn in the world (labels, the render test scene), laid out by
// LayoutText inside `rect` (local units, lower-left origin; centred on the object by
// default), 100 font pixels per unit.
#pragma once
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    std::string text;
    TextSettings settings = [] {
        TextSettings s;
        s.pixelsPerUnit = 100.f;
        s.rect = Rect(-2, -0.5f, 4, 1);
        s.alignment = TextAnchor::MiddleCenter;
        s.fontSize = 32;
        return s;
    }();

    // The last layout (made again when the text or settings changed).
    const TextLayoutResult& layout();
    Bounds bounds() const override;
    void Emit(DrawList& out, const RenderView& view) override;

private:
    TextLayoutResult cached_;
    std::string cachedText_;
    bool haveCache_ = false;
    TextSettings cachedSettings_;
};

}  // namespace engine
