#include <gtest/gtest.h>

#include "display/font.h"
#include "platform/file_paths.h"
#include "platform/scan_codes.h"
#include "screens/highscore_entry.h"
#include "screens/name_grid.h"
#include "screens/sub_screens.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/world_records.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"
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

namespace
{

// The end of a game with a score against a table of four: the prompt, the name
// grid and the table screen, in a copy of the game folder.
class HighscoreOffer : public ScreenTest
{
protected:
    const HighscoreNames names { "ANN", "BOB", "CY", "DI" };
    const HighscoreScores scores { 900, 500, 300, 100 };

    void SetUp() override
    {
        ScreenTest::SetUp();
        writeFile(HIGHSCORE_FILE, encodeHighscoreFile(names, scores));
    }

    // Y to the question, then K on the name grid and OK, by tick 70.
    void answerYesAndEnterK()
    {
        press(10, scan::Y);
        press(20, scan::DOWN);
        press(30, scan::ENTER);
        press(40, scan::UP);
        press(50, scan::UP);
        press(60, scan::RIGHT);
        press(70, scan::ENTER);
    }
};

struct Row {
    const char* name;
    const char* score;
};

} // namespace

// Y, then K and OK on the grid: the name enters at its rank, the file holds the
// new table and the table screen shows it, row by row.
TEST_F(HighscoreOffer, ANewScoreIsShownAndSavedInItsRow)
{
    struct Case {
        int32_t score;
        Row rows[4];
    };
    const Case cases[] = {
        { 950, { { "K", "950" }, { "ANN", "900" }, { "BOB", "500" }, { "CY", "300" } } },
        { 900, { { "ANN", "900" }, { "K", "900" }, { "BOB", "500" }, { "CY", "300" } } },
        { 301, { { "ANN", "900" }, { "BOB", "500" }, { "K", "301" }, { "CY", "300" } } },
        { 300, { { "ANN", "900" }, { "BOB", "500" }, { "CY", "300" }, { "K", "300" } } },
        { 101, { { "ANN", "900" }, { "BOB", "500" }, { "CY", "300" }, { "K", "101" } } },
    };
    for (const Case& c : cases) {
        writeFile(HIGHSCORE_FILE, encodeHighscoreFile(names, scores));
        world.hero.score = c.score;
        answerYesAndEnterK();
        press(110, scan::ENTER);
        run(offerHighscoreEntry, 300, { 100 });
        EXPECT_TRUE(returned) << c.score;
        EXPECT_EQ(screens[100], ScreenName::HIGHSCORES) << c.score;
        HighscoreNames savedNames;
        HighscoreScores savedScores;
        const ScreenTest::Shown& table = shown[100];
        const int bob = table.wavePhase == 1 ? -1 : table.wavePhase == 3 ? 1 : 0;
        for (int k = 1; k <= HIGHSCORE_SLOTS; ++k) {
            const Row& row = c.rows[k - 1];
            savedNames[size_t(k - 1)] = row.name;
            savedScores[size_t(k - 1)] = std::stoi(row.score);
            EXPECT_TRUE(textShown(table.page, 101, 50 + 10 * k + bob, row.name)) << c.score << ", rank " << k;
            EXPECT_TRUE(textShown(table.page, 182, 50 + 10 * k + bob, row.score))
                << c.score << ", rank " << k;
        }
        EXPECT_TRUE(textShown(table.page, 100, 30 + bob, "BEST JUMPERS")) << c.score;
        EXPECT_TRUE(textShown(table.page, 74, 150 + bob, "PRESS ENTER TO EXIT")) << c.score;
        EXPECT_EQ(fileBytes(HIGHSCORE_FILE), encodeHighscoreFile(savedNames, savedScores)) << c.score;
    }
}

// Only a score above the fourth is offered a place, and only a fresh Y answers.
TEST_F(HighscoreOffer, ThePromptOpensOnlyForAScoreAboveTheFourthAndWaitsForAFreshY)
{
    const std::vector<uint8_t> before = fileBytes(HIGHSCORE_FILE);
    world.hero.score = 100;
    press(10, scan::Y);
    run(offerHighscoreEntry, 100, {});
    EXPECT_TRUE(returned);
    EXPECT_TRUE(screens.empty()) << "equal to the fourth: nothing shown";

    world.hero.score = 101;
    // Y still down from the quit prompt is not an answer; a new press is.
    press(0, scan::Y, 30);
    press(70, scan::Y);
    run(offerHighscoreEntry, 100, { 60 });
    EXPECT_FALSE(returned);
    EXPECT_EQ(screens[60], ScreenName::HIGHSCORE_PROMPT);
    EXPECT_TRUE(textShown(shown[60].page, 60, 93, "ENTER HIGHSCORE(Y/N)?"));
    EXPECT_EQ(screens[100], ScreenName::NAME_ENTRY);
    EXPECT_EQ(fileBytes(HIGHSCORE_FILE), before);
}

// A table that cannot be saved is shown as entered, with one line under it that
// says where the game tried (or that it has nowhere to write), and a line on
// standard error; the picture is otherwise the one a saved table gives. Root may
// write anywhere, so the failures here are ones root meets too.
TEST_F(HighscoreOffer, ATableThatCannotBeSavedIsShownWithWhereItTried)
{
    struct Case {
        const char* what;
        FileFolders folders;
        const char* notice; // "" when saved
        const char* said;
    };
    writeFile("blocker", std::string("a file where a folder should be"));
    const Case cases[] = {
        { "saved", {}, "", "" },
        { "nowhere to write", { {}, "", false }, "NOT SAVED: NO FOLDER TO SAVE IN",
            "niblo: the highscore table could not be saved: the game has no folder to write in\n" },
        { "a file in the way", { {}, "blocker/niblo/" }, "NOT SAVED TO blocker/niblo/data/hs.DAT",
            "niblo: the highscore table could not be saved to blocker/niblo/data/hs.DAT\n" },
    };
    const std::vector<uint8_t> before = fileBytes(HIGHSCORE_FILE);
    Page saved {};
    for (const Case& c : cases) {
        writeFile(HIGHSCORE_FILE, before);
        useFileFolders(c.folders);
        game.animTick = 0, game.wavePhase = 0;
        world.hero.score = 950;
        answerYesAndEnterK();
        testing::internal::CaptureStderr();
        run(offerHighscoreEntry, 100, { 100 });
        const std::string said = testing::internal::GetCapturedStderr();
        useFileFolders({});
        EXPECT_EQ(said, c.said) << c.what;
        ASSERT_EQ(screens[100], ScreenName::HIGHSCORES) << c.what;
        const ScreenTest::Shown& table = shown[100];
        const int bob = table.wavePhase == 1 ? -1 : table.wavePhase == 3 ? 1 : 0;
        EXPECT_TRUE(textShown(table.page, 101, 60 + bob, "K")) << c.what << ": the entry is shown";
        EXPECT_TRUE(textShown(table.page, 182, 60 + bob, "950")) << c.what;
        EXPECT_TRUE(textShown(table.page, 101, 70 + bob, "ANN")) << c.what;
        if (*c.notice == '\0') {
            saved = table.page;
            continue;
        }
        EXPECT_EQ(fileBytes(HIGHSCORE_FILE), before) << c.what << ": the old table stays";
        EXPECT_TRUE(textShown(table.page, CENTRE_X, 120 + bob, c.notice)) << c.what;
        int inLine = 0, elsewhere = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if (table.page[size_t(y * SCREEN_WIDTH + x)] != saved[size_t(y * SCREEN_WIDTH + x)])
                    ++(y >= 120 + bob && y < 128 + bob ? inLine : elsewhere);
        EXPECT_GT(inLine, 50) << c.what;
        EXPECT_EQ(elsewhere, 0) << c.what << ": pixels changed outside the line";
    }
}

// However long the path, the line fits the screen: it loses the path's front.
TEST_F(HighscoreOffer, TheLineOfAnUnsavedTableFitsTheScreen)
{
    const std::string deep = "/home/" + std::string(300, 'w') + "/.local/share/niblo/data/hs.DAT";
    const std::string notice = unsavedTableNotice(deep);
    EXPECT_LE(textAdvance(notice, fontSheet), 312) << notice;
    EXPECT_EQ(notice, "NOT SAVED TO .../share/niblo/data/hs.DAT");
    const std::string name = unsavedTableNotice("/" + std::string(100, 'w'));
    EXPECT_LE(textAdvance(name, fontSheet), 312) << name;
    EXPECT_TRUE(name.starts_with("NOT SAVED TO ...www")) << name;
    EXPECT_EQ(unsavedTableNotice("/tmp/\x01\xe9/hs.DAT"),
        "NOT SAVED TO /tmp/?"
        "?/hs.DAT")
        << "bytes the font has no glyph for";
}
