/*
 * Checks the CSV decoder by itself and then the two script readers that turn CSV text into chat
 * rows and dialogue lines. The decoder cases compare whole row lists, so an extra or missing empty
 * cell fails. The reader tests put good and bad rows in one text and check both the rows that come
 * back and the warning for each dropped row.
 */
#include "src/core/csv.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "src/core/script_readers.h"

namespace {

struct DecodeCase {
    const char* label;
    std::string text;
    CSV::Rows rows;
};

TEST(CsvDecode, FollowsTheGrammar) {
    // Line feeds are the least obvious part: a second one in a row is skipped, while a third gives
    // a row with one empty cell. Likewise "" alone gives no row at all, but with a comma after it
    // gives two empty cells.
    const std::vector<DecodeCase> cases = {
        {"empty text", "", {}},
        {"one line feed", "\n", {{""}}},
        {"two cells", "a,b", {{"a", "b"}}},
        {"final line feed adds no row", "a,b\n", {{"a", "b"}}},
        {"final comma adds an empty cell", "a,", {{"a", ""}}},
        {"second line feed is skipped", "a\n\nb", {{"a"}, {"b"}}},
        {"third line feed makes an empty row", "a\n\n\nb", {{"a"}, {""}, {"b"}}},
        {"quoted comma and line feed", "\"x,\ny\",z", {{"x,\ny", "z"}}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"quote inside an unquoted cell", "ab\"c,d", {{"ab\"c", "d"}}},
        {"just two quotes", "\"\"", {}},
        {"two quotes and a comma", "\"\",", {{"", ""}}},
        {"carriage return stays", "a,b\r\nc", {{"a", "b\r"}, {"c"}}},
        {"text after a closing quote joins the cell", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"spaces stay", " a , b ", {{" a ", " b "}}},
        {"utf-8 passes through", "\xC3\xA9t\xC3\xA9,x", {{"\xC3\xA9t\xC3\xA9", "x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSV::Decode(std::string_view(c.text)), c.rows) << c.label;
}

TEST(CsvDecode, AbsentTextGivesNoList) {
    // The cast picks the pointer overload. A null pointer gives no list, which callers can tell
    // from the empty list that empty text gives.
    EXPECT_FALSE(CSV::Decode(static_cast<const std::string*>(nullptr)).has_value());
    std::string t = "a";
    EXPECT_EQ(CSV::Decode(&t), (CSV::Rows{{"a"}}));
}

TEST(ScriptReaders, ChatRowsAfterTheHeader) {
    engine::LogCapture log;
    log.Quiet();
    // Row numbers in the warnings count from 1 and include the header, so the row starting with
    // "x" is row 4 and the one with two cells is row 5.
    auto rows = scripts::ReadChatScript(
        "role,vo,text\r\n"
        "1,Vo/hello,\"Hi, there\"\r\n"
        "2,Vo/answer,Hello\r\n"
        "x,Vo/bad,Bad number\r\n"
        "1,Vo/short\r\n",
        "chat1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].roleIndex, 1);
    EXPECT_EQ(rows[0].voFileName, "Vo/hello");
    EXPECT_EQ(rows[0].voText, "Hi, there");
    EXPECT_EQ(rows[1].voText, "Hello");  // the trailing carriage return is dropped
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "chat1: row 4 skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "chat1: row 5 skipped: it has 2 cells"));
}

TEST(ScriptReaders, DialogueRowsWithSoundEffects) {
    engine::LogCapture log;
    log.Quiet();
    // The last cell lists sound effects as "delay,path" pairs split by semicolons, so it has to be
    // quoted to keep its commas. "0.2,often/magic1;1,UI/pop" becomes two effects, at 0.2 s and at
    // 1 s.
    auto lines = scripts::ReadDialogueScript(
        "direction,role,delay,file,text,anim,end,interaction,sounds\n"
        "Left,kid/girl,0.5,Vo/line1,\"Hello, friend\",talk,idle,,\"0.2,often/magic1;1,UI/pop\"\r\n"
        "None,,,Vo/line2,Bye,,,Button,\n"
        "Right,kid/boy,soon,Vo/x,t,,,,\n"
        "Right,kid/boy,1,Vo/x,t,,,,\"bad\"\n"
        "Right,kid/boy,1\n"
        "Right,kid/boy,inf,Vo/x,t,,,,\n"
        "Right,kid/boy,1,Vo/x,t,,,,\"nan,UI/pop\"\n",
        "story1");
    // Rows 2 and 3 are kept and rows 4 to 8 dropped. One bad field, even inside the sound effects,
    // drops the whole line.
    ASSERT_EQ(lines.size(), 2u);
    const auto& a = lines[0];
    EXPECT_EQ(a.direction, "Left");
    EXPECT_EQ(a.role, "kid/girl");
    EXPECT_FLOAT_EQ(a.delay, 0.5f);
    EXPECT_EQ(a.filePath, "Vo/line1");
    EXPECT_EQ(a.text, "Hello, friend");
    EXPECT_EQ(a.animation, "talk");
    EXPECT_EQ(a.endAnimation, "idle");
    EXPECT_EQ(a.interaction, "");
    ASSERT_EQ(a.soundEffects.size(), 2u);
    EXPECT_FLOAT_EQ(a.soundEffects[0].delay, 0.2f);
    EXPECT_EQ(a.soundEffects[0].path, "often/magic1");
    EXPECT_FLOAT_EQ(a.soundEffects[1].delay, 1.f);
    EXPECT_EQ(a.soundEffects[1].path, "UI/pop");  // carriage return dropped
    const auto& b = lines[1];
    // An empty delay cell counts as 0, unlike a text such as "soon", which drops the row.
    EXPECT_FLOAT_EQ(b.delay, 0.f);
    EXPECT_EQ(b.interaction, "Button");
    EXPECT_TRUE(b.soundEffects.empty());
    EXPECT_TRUE(log.Contains("story1: row 4 skipped: delay \"soon\" is not a number"));
    EXPECT_TRUE(log.Contains("story1: row 5 skipped: sound effect \"bad\""));
    EXPECT_TRUE(log.Contains("story1: row 6 skipped: it has 3 cells, 9 are needed"));
    // An endless delay kept the story from ever showing its line.
    EXPECT_TRUE(log.Contains("story1: row 7 skipped: delay \"inf\" is not a number of seconds from 0 to 3600"));
    // "nan" can be parsed as a floating-point value, so a check that merely asks whether the text
    // is a number would let it through.
    EXPECT_TRUE(log.Contains("story1: row 8 skipped: sound effect \"nan,UI/pop\""));
}

TEST(ScriptReaders, EmptyScriptLogsAndGivesNothing) {
    engine::LogCapture log;
    log.Quiet();
    EXPECT_TRUE(scripts::ReadDialogueScript("", "s").empty());
    // A header without rows is a valid script with no lines. Text without even a header also gives
    // an empty result, but with a warning.
    EXPECT_TRUE(scripts::ReadChatScript("header only\n", "c").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "s: no header row"));
}

}  // namespace
