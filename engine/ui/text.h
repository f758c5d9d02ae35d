// Text: a string drawn in the rectangle with a font (DejaVu Sans by default), size,
// colour, alignment, line spacing, rich text (see engine/render/text_layout.h) and
// overflow rules. Glyphs are rasterised at the canvas's scale for crisp edges.
// Lengths and cuts in UTF-16 units are offered for code that counts characters that way.
#pragma once
#include <memory>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> f);
    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool r);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool b);
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The result of the last layout (in canvas units).
    const TextLayoutResult& layout() const { return layout_; }
    std::shared_ptr<Texture> mainTexture() const override;

    // Layout: the text's natural size.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // UTF-16 helpers over UTF-8 strings.
    static int Utf16Length(const std::string& utf8);
    // The part of `utf8` from UTF-16 unit `start`, `length` units long (clamped).
    static std::string Utf16Substring(const std::string& utf8, int start, int length);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    TextSettings Settings(Rect rect, bool forPreferred) const;
    float Scale() const;
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.f;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    TextLayoutResult layout_;
};

}  // namespace engine
