// The runner recording with a player's folder keeps the recordings of the games that made
// the table, following their ranks, and of the last games played; each replays
// to its game.
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/recording_format.h"
#include "screens/highscore_file.h"
#include "screens/kept_games.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

// Stage 1: a food (15 points), Esc Y; the table's question, OK at once for the
// name UNKNOWN, then Enter from the table to the menu.
std::string scoringFifteen(bool entered)
{
    std::string keys
        = tap(10, "Enter") + tap(70, "Enter") + hold(72, 80, "Left") + tap(270, "Esc") + tap(280, "Y");
    if (!entered)
        return keys + tap(300, "N");
    return keys + tap(300, "Y") + tap(320, "Up") + tap(330, "Right") + tap(340, "Enter") + tap(380, "Enter");
}

// Only a recorded run keeps games: one not recorded runs on the runner's own clock.
const std::string RUN = "--ticks 440 --record run.rec";

std::string kept(const std::string& name)
{
    return "game/" + name;
}

// A stand-in for a game kept by an earlier run: a recording's magic, then a word.
void writeKept(const std::string& name, const std::string& word)
{
    std::vector<uint8_t> bytes(RECORDING_MAGIC.begin(), RECORDING_MAGIC.end());
    bytes.insert(bytes.end(), word.begin(), word.end());
    writeFile(kept(name), bytes);
}

std::string keptWord(const std::string& name)
{
    return fileText(kept(name)).substr(RECORDING_MAGIC.size());
}

void writeTable(const HighscoreScores& scores)
{
    writeFile(kept(HIGHSCORE_FILE), encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, scores));
}

class KeptGamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyGameFolder();
        for (int rank = 1; rank <= HIGHSCORE_SLOTS; ++rank)
            fs::remove(kept(keptTableFile(rank)));
        for (int n = 1; n <= KEPT_LAST_GAMES; ++n)
            fs::remove(kept(keptLastFile(n)));
        fs::remove(kept(RUN_RECORDING_FILE));
    }

    TempFolder folder;
};

} // namespace

TEST_F(KeptGamesTest, AnEntryKeepsAGameThatReplaysToItsScoreAndPushesTheOthersDown)
{
    writeTable({ 40, 30, 14, 10 });
    // The entries' games, as earlier runs left them.
    const char* before[] = { "first", "second", "third", "fourth" };
    for (int rank = 1; rank <= HIGHSCORE_SLOTS; ++rank)
        writeKept(keptTableFile(rank), before[rank - 1]);
    HeadlessResult run = runHeadless(scoringFifteen(true), RUN + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(jsonField(run.state, "screen"), "menu") << "the game is over";

    EXPECT_EQ(keptWord(keptTableFile(1)), "first");
    EXPECT_EQ(keptWord(keptTableFile(2)), "second");
    EXPECT_EQ(keptWord(keptTableFile(4)), "third") << "the third moved down, the fourth fell off";
    HeadlessResult replayed = replayHeadless(kept(keptTableFile(3)));
    EXPECT_EQ(replayed.status, 0) << replayed.stdoutText << replayed.stderrText;
    EXPECT_EQ(jsonField(replayed.state, "score"), "15");
    EXPECT_EQ(readHighscoreFile(kept(HIGHSCORE_FILE))[HIGHSCORE_SLOTS + 2], "15") << "its entry's score";
}

TEST_F(KeptGamesTest, AnEntryOverAMissingGameLeavesNoStrangerBesideTheNextRank)
{
    // Rank 3's entry has no game; rank 4's goes when the new one enters at 1.
    writeTable({ 14, 13, 12, 11 });
    writeKept(keptTableFile(1), "first");
    writeKept(keptTableFile(4), "fourth");
    HeadlessResult run = runHeadless(scoringFifteen(true), RUN + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(keptWord(keptTableFile(2)), "first");
    EXPECT_FALSE(fs::exists(kept(keptTableFile(3))));
    EXPECT_FALSE(fs::exists(kept(keptTableFile(4)))) << "rank 3's entry, now 4th, had no game";
    EXPECT_EQ(replayHeadless(kept(keptTableFile(1))).status, 0);
}

TEST_F(KeptGamesTest, TheLastThreeGamesAreKeptWhetherOrNotTheyEnteredTheTable)
{
    writeTable({ 40, 30, 20, 10 });
    writeKept(keptLastFile(1), "a");
    writeKept(keptLastFile(2), "b");
    writeKept(keptLastFile(3), "c");
    HeadlessResult run = runHeadless(scoringFifteen(false), RUN + playerFolderWith(""));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_FALSE(fs::exists(kept(keptTableFile(4)))) << "N: no entry, no table game";
    EXPECT_EQ(keptWord(keptLastFile(2)), "a");
    EXPECT_EQ(keptWord(keptLastFile(3)), "b");
    HeadlessResult replayed = replayHeadless(kept(keptLastFile(1)));
    EXPECT_EQ(replayed.status, 0) << replayed.stdoutText << replayed.stderrText;
    EXPECT_EQ(jsonField(replayed.state, "score"), "15");
}

TEST_F(KeptGamesTest, WithoutAPlayersFolderOrARecordingTheRunnerKeepsNothing)
{
    writeTable({ 40, 30, 20, 10 });
    for (const std::string& arguments : { RUN, "--ticks 440" + playerFolderWith("") }) {
        writeTable({ 40, 30, 20, 10 });
        HeadlessResult run = runHeadless(scoringFifteen(true), arguments);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(readHighscoreFile(kept(HIGHSCORE_FILE))[HIGHSCORE_SLOTS + 3], "15")
            << "the table was written";
        EXPECT_FALSE(fs::exists(kept(keptTableFile(4)))) << arguments;
        EXPECT_FALSE(fs::exists(kept(keptLastFile(1)))) << arguments;
        EXPECT_FALSE(fs::exists(kept(RUN_RECORDING_FILE))) << arguments;
    }
}
