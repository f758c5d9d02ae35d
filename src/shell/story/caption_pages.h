// Cutting a long caption into pages for the dialogue box. Pages are counted in visible
// characters (UTF-8 code points; the rich-text tags the text layout knows - b, i, color,
// size - are not counted and never cut). A tag still open at the cut is closed at the
// end of the page and opened again at the start of the rest, so both pages keep their
// style and neither carries half a tag.
#pragma once
#include <string>

namespace caption_pages {

struct Cut {
    std::string page;  // the first `maxVisible` visible characters, tags closed
    std::string rest;  // what follows, open tags repeated in front; empty when it all fits
    int pageVisible = 0;
    int totalVisible = 0;
};

Cut CutPage(const std::string& text, int maxVisible, bool richText = true);

}  // namespace caption_pages
