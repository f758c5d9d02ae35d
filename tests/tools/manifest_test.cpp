/*
 * Feeds short manifest texts to ParseManifest and checks the entries, output files and errors that
 * come back. Nothing is read from or written to disk. The cases cover expansion of one line into
 * many entries, naming of the output files, rejection of bad lines with their line number, and
 * clashes between entries that would write the same file.
 */
#include <gtest/gtest.h>

#include "tools/assetgen/manifest.h"

using assetgen::Area;
using assetgen::Kind;
using assetgen::ParseManifest;

TEST(Manifest, ExpandsRangesListsAndPicks) {
    auto r = ParseManifest(
        "# comment\n"
        "picture level1/coating/1/coating_{m=1..2}_{n=1..3} 200x300 shape=coat mould=$m fill=#a|#b|#c@n label=\"coat $n\"\n"
        "voice kid/{f=lime,grape} text=\"$f!\"   # trailing comment\n"
        "[StreamingAssets]\n"
        "picture set/cake/cup/2/icon_cup_{n=1..2}.png 96x96 shape=wrapper fill=#111|#222\n");
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];
    // The lines give 2 * 3, 2 and 2 entries, 10 in all, in the order they are written. With m
    // fastest, an entry of the first line has index (n - 1) * 2 + (m - 1), so m = 2, n = 3 is
    // entry 5.
    ASSERT_EQ(r.entries.size(), 10u);
    // The first range varies fastest.
    EXPECT_EQ(r.entries[0].path, "level1/coating/1/coating_1_1");
    EXPECT_EQ(r.entries[1].path, "level1/coating/1/coating_2_1");
    EXPECT_EQ(r.entries[5].path, "level1/coating/1/coating_2_3");
    EXPECT_EQ(r.entries[5].Get("mould"), "2");
    EXPECT_EQ(r.entries[5].Get("fill"), "#c");   // picked by n, not by m
    EXPECT_EQ(r.entries[5].Get("label"), "coat 3");
    EXPECT_EQ(r.entries[5].OutputFile(), "Resources/level1/coating/1/coating_2_3.png");
    EXPECT_EQ(r.entries[7].Get("text"), "grape!");
    EXPECT_EQ(r.entries[7].OutputFile(), "Resources/kid/grape.wav");
    EXPECT_EQ(r.entries[9].area, Area::StreamingAssets);
    // The section line applies to the entries after it, and an extension already in the path is
    // not added twice.
    EXPECT_EQ(r.entries[9].OutputFile(), "StreamingAssets/set/cake/cup/2/icon_cup_2.png");
    EXPECT_EQ(r.entries[9].Get("fill"), "#222");
}

TEST(Manifest, PathsKeepSpacesDotsAndCapitals) {
    auto r = ParseManifest("sound \"Sounds/Magic zing\" fx=sparkle\nsound Magic/19.flower fx=chime\nvoice kid/Cantaloupe text=hi\n"
                           "text story/Level1Story ext=.csv\n");
    ASSERT_TRUE(r.errors.empty());
    EXPECT_EQ(r.entries[0].OutputFile(), "Resources/Sounds/Magic zing.wav");
    // The dot in "19.flower" belongs to the name, so .wav is added after it and does not replace
    // ".flower".
    EXPECT_EQ(r.entries[1].OutputFile(), "Resources/Magic/19.flower.wav");
    EXPECT_EQ(r.entries[2].OutputFile(), "Resources/kid/Cantaloupe.wav");
    EXPECT_EQ(r.entries[3].kind, Kind::Text);
    EXPECT_EQ(r.entries[3].OutputFile(), "Resources/story/Level1Story.csv");
}

TEST(Manifest, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"drawing UI/x 10x10 shape=star", "unknown kind"},
        {"picture UI/x shape=star", "needs a size"},
        {"picture UI/x 0x10 shape=star", "needs a size"},
        {"picture UI/x 10x10", "needs shape"},
        {"sound UI/x", "needs fx"},
        {"voice kid/x", "needs text"},
        {"picture UI/x 10x10 shape=star oops", "key=value"},
        {"picture UI/x_{n=3..1} 10x10 shape=star", "bad range"},
        {"picture UI/x_{1..3} 10x10 shape=star", "needs a name"},
        {"picture ../x 10x10 shape=star", "may not have"},
        {"picture a/../../x_{n=1..2} 10x10 shape=star", "may not have"},
        {"text {d=ok,.}/x ext=.txt", "may not have"},
        {"picture /etc/x 10x10 shape=star", "relative"},
        {"voice kid/x text=\"open", "unclosed quote"},
        // Found by fuzzing: an overflowing range width, and ranges multiplying past reason.
        {"picture UI/x_{n=-2147483648..2147483647} 10x10 shape=star", "bad range"},
        {"picture UI/{a=1..1000}_{b=1..1000} 10x10 shape=star", "more than 100000 entries"},
    };
    for (const auto& c : cases) {
        auto r = ParseManifest(std::string("# first\n") + c.line + "\n");
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        EXPECT_EQ(r.errors[0].rfind("line 2: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << c.line << " -> " << r.errors[0];
        EXPECT_TRUE(r.entries.empty()) << c.line;
    }
}

TEST(Manifest, DuplicateFilesAreErrors) {
    auto r = ParseManifest("sound UI/a fx=click\nvoice UI/a text=hi\nsound UI/b_{n=1..2} fx=pop\nsound UI/b_2 fx=pop\n");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_NE(r.errors[0].find("line 2: duplicate entry 'UI/a'"), std::string::npos);
    EXPECT_NE(r.errors[1].find("line 4: duplicate entry 'UI/b_2'"), std::string::npos);
}
