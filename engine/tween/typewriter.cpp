/*
 * Reveals a text step by step. The plugin counts the visible characters once at construction, and
 * each step turns eased progress into a character count and passes the matching prefix to the
 * setter. Counting and cutting share the same tag and UTF-8 helpers, so they agree on what one
 * character is.
 */
#include "engine/tween/typewriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Names of the tags the text layout knows; anything else between < and > is text.
bool KnownTag(const std::string& name) {
    static const char* const kTags[] = {"b", "i", "color", "size"};
    for (const char* t : kTags)
        if (name == t) return true;
    return false;
}

// Length of the tag starting at `text[i]` ('<'), or 0 when it is not a tag.
// Sets `name` and whether it closes.
size_t TagAt(const std::string& text, size_t i, std::string& name, bool& closing) {
    // The name stops at '=' or a space, so "<color=#ff0000>" gives "color" and length 15. `name`
    // and `closing` may be overwritten even when the answer is 0.
    size_t end = text.find('>', i + 1);
    if (end == std::string::npos) return 0;
    size_t p = i + 1;
    closing = p < end && text[p] == '/';
    if (closing) ++p;
    size_t q = p;
    while (q < end && text[q] != '=' && text[q] != ' ') ++q;
    name = text.substr(p, q - p);
    // Lower-casing lets "<B>" pair with "</b>"; the unsigned char parameter keeps bytes above 0x7F
    // valid for tolower.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!KnownTag(name)) return 0;
    return end - i + 1;
}

size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte counts as one character
}

}  // namespace

int Typewriter::VisibleLength(const std::string& text, bool richText) {
    int n = 0;
    std::string name;
    bool closing;
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            if (size_t len = TagAt(text, i, name, closing)) {
                i += len;
                continue;
            }
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++n;
    }
    return n;
}

std::string Typewriter::Prefix(const std::string& text, int count, bool richText) {
    std::string out;
    std::vector<std::string> open;
    std::string name;
    bool closing;
    int shown = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            if (size_t len = TagAt(text, i, name, closing)) {
                // Tags right after the last visible character belong to what follows.
                if (shown >= count && !closing) break;
                out.append(text, i, len);
                if (closing) {
                    auto it = std::find(open.rbegin(), open.rend(), name);
                    // The search runs backwards to close the innermost match; next(it).base() is
                    // the forward iterator to that same element.
                    if (it != open.rend()) open.erase(std::next(it).base());
                } else {
                    open.push_back(name);
                }
                i += len;
                continue;
            }
        }
        if (shown >= count) break;
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.append(text, i, len);
        i += len;
        ++shown;
    }
    // Closes innermost first: "<b><i>Hi" cut after one character gives "<b><i>H</i></b>".
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

TypewriterPlugin::TypewriterPlugin(std::function<void(const std::string&)> set, std::string text, bool richText)
    : set_(std::move(set)), text_(std::move(text)), rich_(richText) {
    // Must read the members, since both parameters were moved from.
    length_ = Typewriter::VisibleLength(text_, rich_);
}

// No count equals -1, so the first Apply writes even when it shows zero characters.
void TypewriterPlugin::Startup(bool) { shown_ = -1; }

void TypewriterPlugin::Apply(float eased, int) {
    // With 10 characters, 0.37 shows 3; undershoot clamps to 0 and overshoot shows everything.
    int n = eased >= 1.f ? length_
                         : std::clamp(static_cast<int>(std::floor(eased * static_cast<float>(length_))), 0, length_);
    if (n == shown_) return;
    shown_ = n;
    // The full text goes out untouched, since Prefix would drop opening tags after the last
    // character.
    set_(n == length_ ? text_ : Typewriter::Prefix(text_, n, rich_));
}

}  // namespace engine
