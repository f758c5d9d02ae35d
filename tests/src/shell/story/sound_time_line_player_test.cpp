/*
 * Checks how the CSV text of a story script becomes timeline lines, one for each row after the
 * header, and that a faulty script throws instead of being read in part. The reader is a component
 * living in the scene, so the tests run on the engine fixture, and the last one follows that
 * component through its destruction and renewal.
 */
#include "src/shell/story/sound_time_line_player.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/core.h"
#include "test_support.h"

namespace {

using Test = testing_support::EngineTest;
const std::string kHeader = "dir,role,delay,voice,text,anim,end,tap,fx\n";

// Goes through the shared instance, which is created on first use, and lets the reader's
// exceptions pass to the caller.
std::vector<SoundTimeLinePlayer::TimeLineData> Read(const std::string& csv) {
    return SoundTimeLinePlayer::Instance().ReadVoiceData(csv);
}

// Quotes keep commas inside one cell. The last cell is then split at ";" into effects and each of
// them at "," into delay and path, so the first row yields two effects, at 0.2 s and 1.5 s.
TEST_F(Test, DecodesEveryColumnOfALine) {
    auto lines = Read(kHeader +
                      "Left,Head/girl,0.3,Voice/l1,\"Hello, friend\",talk,idle,Cup,\"0.2,UI/button;1.5,UI/button\"\n"
                      " Left,,,,,,,,\n");
    ASSERT_EQ(lines.size(), 2u);
    const auto& a = lines[0];
    EXPECT_EQ(a.direction, "Left");
    EXPECT_EQ(a.role, "Head/girl");
    EXPECT_FLOAT_EQ(a.delay, 0.3f);
    EXPECT_EQ(a.filePath, "Voice/l1");
    EXPECT_EQ(a.text, "Hello, friend");
    EXPECT_EQ(a.animation, "talk");
    EXPECT_EQ(a.endAnimation, "idle");
    EXPECT_EQ(a.interaction, "Cup");
    ASSERT_EQ(a.soundEffects.size(), 2u);
    EXPECT_FLOAT_EQ(a.soundEffects[0].delay, 0.2f);
    EXPECT_EQ(a.soundEffects[0].path, "UI/button");
    EXPECT_FLOAT_EQ(a.soundEffects[1].delay, 1.5f);
    const auto& b = lines[1];
    EXPECT_EQ(b.direction, " Left");  // kept as written
    // An empty delay cell counts as 0, while text that is not a number refuses the script.
    EXPECT_FLOAT_EQ(b.delay, 0);
    EXPECT_TRUE(b.soundEffects.empty());
}

// The header never counts as a line, and a closing line feed adds no empty one.
TEST_F(Test, LineCountFollowsTheRows) {
    struct Case { std::string csv; size_t lines; };
    for (const Case& c : std::vector<Case>{
             {kHeader, 0},
             {kHeader + "None,,1.25,,,,,,\n", 1},
             {kHeader + "None,,,,,,,,\nRight,,,,,,,,", 2},          // last row without line feed
             {kHeader + "None,,,,,,,,,extra,cells\n", 1},             // cells after the ninth ignored
         }) {
        EXPECT_EQ(Read(c.csv).size(), c.lines) << c.csv;
    }
    EXPECT_FLOAT_EQ(Read(kHeader + "None,,1.25,,,,,,\n")[0].delay, 1.25f);
}

// One bad cell is enough: in the second script the first row is sound, yet nothing of it is
// returned. "inf", "1e30", "-1" and "nan" can all be parsed as numbers, so the range needs its own
// check, and since every ordered comparison with NaN is false, "below 0 or above the limit" alone
// would let it pass.
TEST_F(Test, ABrokenScriptIsRefusedWhole) {
    for (const std::string& csv : {std::string(),
                                   kHeader + "None,,,,,,,,\nLeft,,,,\n",             // too few cells
                                   kHeader + "None,,half,,,,,,\n",                   // delay not a number
                                   kHeader + "None,,,,,,,,\"0.5,UI/a;UI/b\"\n",      // effect without comma
                                   kHeader + "None,,,,,,,,\"x,UI/a\"\n",            // effect delay not a number
                                   kHeader + "None,,inf,,,,,,\n",                    // the story never went on
                                   kHeader + "None,,1e30,,,,,,\n",
                                   kHeader + "None,,-1,,,,,,\n",
                                   kHeader + "None,,,,,,,,\"nan,UI/a\"\n"}) {
        EXPECT_THROW(Read(csv), std::invalid_argument) << csv;
    }
}

TEST_F(Test, InstanceIsOnePerSceneAndNamed) {
    SoundTimeLinePlayer& p = SoundTimeLinePlayer::Instance();
    EXPECT_EQ(p.gameObject().name(), "[SoundTimeLinePlayer]");
    EXPECT_EQ(&SoundTimeLinePlayer::Instance(), &p);
    // Destroyed at once, not at the end of the frame, so the next line can already see the
    // instance gone. `p` dangles from here on.
    engine::DestroyImmediate(&p.gameObject());
    EXPECT_EQ(SoundTimeLinePlayer::m_instance(), nullptr);
    EXPECT_NE(&SoundTimeLinePlayer::Instance(), nullptr);
}

}  // namespace
