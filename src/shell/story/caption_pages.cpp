/*
 * Splits a caption by walking it once, copying known tags without counting them and other text one
 * code point at a time, until the page is full. A list of the tags still open is kept on the way;
 * it supplies the closing tags for the page and the opening tags for the rest. The caller passes
 * the rest in again to get the next page.
 */
#include "src/shell/story/caption_pages.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/tween/typewriter.h"

namespace caption_pages {

namespace {

struct Tag {
    size_t length = 0;  // 0: not a tag
    std::string name;
    bool closing = false;
};

// The tag that starts at text[i] ('<') when the text layout knows it.
Tag TagAt(const std::string& text, size_t i) {
    Tag t;
    size_t end = text.find('>', i + 1);
    // Without a '>' the '<' is ordinary text and counts as a visible character.
    if (end == std::string::npos) return t;
    size_t p = i + 1;
    t.closing = p < end && text[p] == '/';
    if (t.closing) ++p;
    size_t q = p;
    while (q < end && text[q] != '=' && text[q] != ' ') ++q;
    // The name ends at '=' or a space, so "<color=red>" gives "color".
    t.name = text.substr(p, q - p);
    std::transform(t.name.begin(), t.name.end(), t.name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t.name == "b" || t.name == "i" || t.name == "color" || t.name == "size") t.length = end - i + 1;
    return t;
}

size_t CodePointLength(const std::string& s, size_t i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE4 starts a sequence of 3. A stray byte counts as 1, so
    // the caller's loop always advances, and the clamp below keeps a sequence broken off at the
    // end inside the string.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

struct Open {
    std::string name;
    std::string tag;  // as written, to open it again on the next page
};

}  // namespace

// Example with maxVisible 3: "ab<b>cd</b>" has 4 visible characters and gives the page
// "ab<b>c</b>" and the rest "<b>d</b>".
Cut CutPage(const std::string& text, int maxVisible, bool richText) {
    Cut cut;
    cut.totalVisible = engine::Typewriter::VisibleLength(text, richText);
    if (cut.totalVisible <= maxVisible) {
        cut.page = text;
        cut.pageVisible = cut.totalVisible;
        return cut;
    }
    std::vector<Open> open;
    int shown = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            Tag t = TagAt(text, i);
            if (t.length) {
                // Opening tags right after the last character of the page start the rest.
                if (shown >= maxVisible && !t.closing) break;
                // A closing tag is taken even when the page is full, so its style ends here and is
                // not repeated in the rest.
                if (t.closing) {
                    auto it = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == t.name; });
                    // Removes the innermost open tag of that name; the expression turns the
                    // reverse iterator into a forward one to the same element.
                    if (it != open.rend()) open.erase(std::next(it).base());
                } else {
                    open.push_back({t.name, text.substr(i, t.length)});
                }
                cut.page.append(text, i, t.length);
                i += t.length;
                continue;
            }
        }
        if (shown >= maxVisible) break;
        size_t len = CodePointLength(text, i);
        cut.page.append(text, i, len);
        i += len;
        ++shown;
    }
    cut.pageVisible = shown;
    // Closed from the inside out and reopened in the written order: with b and then i open, the
    // page ends in "</i></b>" and the rest starts with "<b><i>".
    for (auto it = open.rbegin(); it != open.rend(); ++it) cut.page += "</" + it->name + ">";
    for (const Open& o : open) cut.rest += o.tag;
    cut.rest.append(text, i, std::string::npos);
    return cut;
}

}  // namespace caption_pages
