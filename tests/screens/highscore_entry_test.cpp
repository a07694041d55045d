#include <gtest/gtest.h>

#include "screens/highscore_entry.h"
#include "screens/name_grid.h"
#include "support/test_support.h"

TEST(HighscoreEntry, ANewScoreEntersBelowEqualScores)
{
    struct Case {
        int32_t score;
        int32_t rank;
    };
    const HighscoreScores scores = { 900, 500, 300, 100 };
    const Case cases[] = {
        { 100, 0 }, // equal to the fourth: no entry
        { 50, 0 },
        { 101, 4 },
        { 300, 4 }, // equal to the third
        { 900, 2 }, // equal to the best
        { 901, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(insertionRank(scores, c.score), c.rank) << c.score;
    // Only the fourth decides whether a score enters an unordered file.
    EXPECT_EQ(insertionRank({ 100, 50, 70, 80 }, 60), 0);
    EXPECT_EQ(insertionRank({ 100, 50, 70, 80 }, 80), 0) << "equal to the fourth";
}

TEST(HighscoreEntry, TheEntriesBelowMoveDownAndTheLastDropsOut)
{
    HighscoreNames names = { "A", "B", "C", "D" };
    HighscoreScores scores = { 900, 500, 300, 100 };
    insertEntry(names, scores, 2, "NEW", 700);
    EXPECT_EQ(names, (HighscoreNames { "A", "NEW", "B", "C" }));
    EXPECT_EQ(scores, (HighscoreScores { 900, 700, 500, 300 }));
    insertEntry(names, scores, 4, "LAST", 301);
    EXPECT_EQ(names, (HighscoreNames { "A", "NEW", "B", "LAST" }));
    insertEntry(names, scores, 1, "TOP", 1000);
    EXPECT_EQ(names, (HighscoreNames { "TOP", "A", "NEW", "B" }));
    EXPECT_EQ(scores, (HighscoreScores { 1000, 900, 700, 500 }));
}

TEST(HighscoreEntry, ANameOfEightLongLabelsReadsBackAsItself)
{
    TempFolder folder;
    std::string alphabet;
    for (int32_t k = 1; k <= NAME_LABELS; ++k)
        alphabet += std::string(300, char('A' + (k - 1) % 26)) + "\r\n";
    writeFile("alphabet.DAT", alphabet);
    const NameAlphabet labels = readNameAlphabet("alphabet.DAT");
    NameGrid grid;
    for (int32_t col = 1; col <= NAME_PARTS_MAX; ++col) {
        grid.gridCol = col;
        grid.takeSelection();
        grid.choose(labels);
    }
    const std::string name = grid.finishedName();
    EXPECT_EQ(name.size(), TEXT_FIELD_MAX) << "eight labels fill one field exactly";
    EXPECT_EQ(name.substr(NAME_LABEL_MAX * 7), std::string(NAME_LABEL_MAX, 'H'));

    HighscoreNames names = { "ANN", "BOB", "CY", "DI" };
    HighscoreScores scores = { 900, 500, 300, 100 };
    insertEntry(names, scores, 1, name, 1000);
    insertEntry(names, scores, 3, name, 700);
    ASSERT_TRUE(writeHighscoreFile(names, scores, "hs.DAT"));
    const std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile("hs.DAT");
    const std::array<std::string, HIGHSCORE_FIELDS> expected
        = { name, "ANN", name, "BOB", "1000", "900", "700", "500" };
    EXPECT_EQ(fields, expected);
}
