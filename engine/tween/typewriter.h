// Typewriter reveal of a text: the first n characters (UTF-8 code points) of a string,
// with rich-text tags ("<b>", "<color=#ff0000>", "</size>", ...) kept whole and not
// counted, and the tags still open at the cut closed so the visible part keeps its style.
#pragma once
#include <functional>
#include <string>

#include "engine/tween/tween_plugin.h"

namespace engine {

namespace Typewriter {
// Visible characters of `text` (tags not counted when `richText`).
int VisibleLength(const std::string& text, bool richText = true);
// `text` cut after `count` visible characters.
std::string Prefix(const std::string& text, int count, bool richText = true);
}  // namespace Typewriter

// Writes the growing prefix through `set` (only when it changes); ends on the whole text.
// Speed-based durations count characters per second.
class TypewriterPlugin : public TweenPlugin {
public:
    TypewriterPlugin(std::function<void(const std::string&)> set, std::string text, bool richText);
    void Startup(bool relative) override;
    void Apply(float eased, int increments) override;
    float Distance() const override { return static_cast<float>(length_); }

private:
    std::function<void(const std::string&)> set_;
    std::string text_;
    bool rich_;
    int length_ = 0;
    int shown_ = -1;
};

}  // namespace engine
