/*
 * Checks that rich text is cut by visible characters with its tags kept whole, and that a tween
 * built on this reveals text at an even pace. The first tests call the prefix and length functions
 * directly. The last steps frames by hand through a bare plugin and two text components, so its
 * expected strings follow from elapsed time over duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/tween/typewriter.h"
#include "test_support.h"

namespace {

TEST(Typewriter, PrefixKeepsTagsWholeAndClosesThoseStillOpen) {
    const std::string text = "Hi <color=#ff0000>red <b>bold</b></color>!";
    struct Case {
        int count;
        const char* expected;
    };
    // At 9 the result holds "Hi " (3), "red " (4) and "bo" (2); the tags add nothing to the count,
    // and the two open ones are closed innermost first. A count past the end gives the whole text.
    const Case cases[] = {
        {0, ""},
        {3, "Hi "},
        {4, "Hi <color=#ff0000>r</color>"},
        {9, "Hi <color=#ff0000>red <b>bo</b></color>"},
        {11, "Hi <color=#ff0000>red <b>bold</b></color>"},
        {12, "Hi <color=#ff0000>red <b>bold</b></color>!"},
        {99, "Hi <color=#ff0000>red <b>bold</b></color>!"},
    };
    EXPECT_EQ(engine::Typewriter::VisibleLength(text), 12);
    for (const auto& c : cases) EXPECT_EQ(engine::Typewriter::Prefix(text, c.count), c.expected) << c.count;
    // Without rich text, or for text that only looks like a tag, every character counts.
    EXPECT_EQ(engine::Typewriter::Prefix(text, 4, false), "Hi <");
    EXPECT_EQ(engine::Typewriter::Prefix("1 < 2 > 0", 3), "1 <");
    // This tag is not one the counter skips, so its characters count: 3 + 1 + 4.
    EXPECT_EQ(engine::Typewriter::VisibleLength("<u>x</u>"), 8);
}

TEST(Typewriter, CountsCharactersNotBytes) {
    const std::string text = "\xE5\x86\xB0\xE6\xB7\x87\xE6\xB7\x8B!";  // three CJK characters and '!'
    // Ten bytes but four characters; a cut by bytes could split a three-byte sequence.
    EXPECT_EQ(engine::Typewriter::VisibleLength(text), 4);
    EXPECT_EQ(engine::Typewriter::Prefix(text, 2), "\xE5\x86\xB0\xE6\xB7\x87");
}

class TypewriterTween : public testing_support::EngineTest {};

TEST_F(TypewriterTween, RevealsOverTimeWritingOnlyOnChangeAndEndsOnTheWholeText) {
    std::vector<std::string> writes;
    const std::string text = "<b>abcd</b>";
    engine::Tweens::Custom(
        std::make_unique<engine::TypewriterPlugin>([&](const std::string& s) { writes.push_back(s); }, text, true), 1.f)
        .SetEase(engine::Ease::Linear);
    // Four characters in 1 s are one per 0.25 s, so eight frames cause five writes. 0.125 is exact
    // in binary, so the last frame lands on 1 s.
    Frames(8, 0.125f);
    EXPECT_EQ(writes, (std::vector<std::string>{"", "<b>a</b>", "<b>ab</b>", "<b>abc</b>", text}));

    auto& label = engine::SceneObject::Create("label").AddComponent<engine::TextRenderer>();
    engine::Tweens::TypeText(label, "<color=red>hello</color>", 0.5f).SetEase(engine::Ease::Linear);
    Frames(3, 0.1f);
    EXPECT_EQ(label.text, "<color=red>hel</color>");
    EXPECT_EQ(engine::Tweens::Kill(label), 1);  // stops where it is
    // 0.8 s in total is past the 0.5 s duration, so a tween still alive would have shown the whole
    // word.
    Frames(5, 0.1f);
    EXPECT_EQ(label.text, "<color=red>hel</color>");

    auto& caption = engine::SceneObject::Create("caption").AddComponent<engine::Text>();
    caption.setText("old page");
    engine::Tween page = engine::Tweens::TypeText(caption, "<b>new</b> page", 0.8f).SetEase(engine::Ease::Linear);
    // Eight visible characters in 0.8 s make one per frame, and the first write already replaces
    // the old page.
    Frames(1, 0.1f);
    EXPECT_EQ(caption.text(), "<b>n</b>");
    Frames(7, 0.1f);
    EXPECT_EQ(caption.text(), "<b>new</b> page");
    EXPECT_FALSE(page.IsActive());
}

}  // namespace
