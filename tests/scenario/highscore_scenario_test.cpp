// The end of a game through the real runner: the offer to enter the table, the
// name grid and the rewritten highscore file.
#include <gtest/gtest.h>

#include "screens/highscore_file.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// Stage 1 left to itself: the hero walks into the enemies until the game is over.
const std::string INTO_GAME = tap(10, "Enter") + tap(70, "Enter");

struct GameOver {
    int tick = -1;
    int32_t score = 0;
};

GameOver findGameOver()
{
    HeadlessResult run = runHeadless(INTO_GAME, "--ticks 9000 --trace trace.jsonl");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    for (const std::string& line : traceLines("trace.jsonl"))
        if (jsonField(line, "gameOver") == "1")
            return { std::stoi(jsonField(line, "tick")), std::stoi(jsonField(line, "score")) };
    return {};
}

bool screenShown(const char* screen)
{
    for (const std::string& line : traceLines("trace.jsonl"))
        if (jsonField(line, "screen") == screen)
            return true;
    return false;
}

} // namespace

TEST(HighscoreScenario, AGameOverAboveTheFourthOffersTheTable)
{
    TempFolder folder;
    copyGameFolder();
    const GameOver over = findGameOver();
    ASSERT_GE(over.tick, 0) << "the game ended";
    const int g = over.tick;
    const int32_t s = over.score;
    // The new score equals the second, so it enters third.
    const std::string hsFile = "game/" + std::string(HIGHSCORE_FILE);
    const std::vector<uint8_t> before
        = encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { s + 100, s, s - 5, s - 10 });
    writeFile(hsFile, before);
    const std::string prompt = INTO_GAME + tap(g + 10, "Enter");

    HeadlessResult no = runHeadless(
        prompt + tap(g + 40, "N"), "--ticks " + std::to_string(g + 120) + " --trace trace.jsonl");
    EXPECT_EQ(jsonField(no.state, "screen"), "menu");
    EXPECT_TRUE(screenShown("highscore-prompt"));
    EXPECT_FALSE(screenShown("name-entry"));
    EXPECT_EQ(fileBytes(hsFile), before) << "N leaves the file untouched";

    // B, then L below it, then up twice onto OK.
    const std::string name = tap(g + 50, "Right") + tap(g + 60, "Enter") + tap(g + 70, "Down")
        + tap(g + 80, "Enter") + tap(g + 90, "Up") + tap(g + 100, "Up") + tap(g + 110, "Enter");
    HeadlessResult yes = runHeadless(prompt + tap(g + 40, "Y") + name, "--ticks " + std::to_string(g + 200));
    EXPECT_EQ(jsonField(yes.state, "screen"), "highscores") << "the table follows the entry";
    EXPECT_EQ(fileBytes(hsFile), encodeHighscoreFile({ "ANN", "BOB", "BL", "CY" }, { s + 100, s, s, s - 5 }));
}

// The automatic player clears stage 6; the ending runs its 3491 frames, and the
// player's answer to the prompt and its name land in the file.
TEST(HighscoreScenario, TheEndingLeadsToTheTable)
{
    TempFolder folder;
    copyGameFolder();
    // Whatever was played in the build's game folder, a table the bot's score enters.
    writeFile("game/" + std::string(HIGHSCORE_FILE),
        encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    HeadlessResult run = runHeadless("", "--bot --stage 6 --ticks 9000 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    int endingFrames = 0;
    std::string before;
    for (const std::string& line : traceLines("trace.jsonl")) {
        if (jsonField(line, "screen") == "ending")
            ++endingFrames;
        else if (endingFrames == 0)
            before = line;
    }
    EXPECT_EQ(jsonField(before, "foodEaten"), jsonField(before, "foodTotal")) << "stage 6 was cleared";
    EXPECT_EQ(endingFrames, 3491);
    EXPECT_TRUE(screenShown("highscores"));
    EXPECT_EQ(jsonField(run.state, "end"), "quit");
    std::array<std::string, HIGHSCORE_FIELDS> fields
        = readHighscoreFile("game/" + std::string(HIGHSCORE_FILE));
    EXPECT_NE(
        std::find(fields.begin(), fields.begin() + HIGHSCORE_SLOTS, "BOT"), fields.begin() + HIGHSCORE_SLOTS);
}

// Stage 1: Left from the start drops the hero onto a food, 15 points, then Esc
// and Y quit. The quit offers the table like any end of a game: 15 beats the
// fourth, and OK at once saves the name UNKNOWN at rank 4 in its place.
TEST(HighscoreScenario, AQuitAfterScoringOffersTheTable)
{
    TempFolder folder;
    copyGameFolder();
    const std::string hsFile = "game/" + std::string(HIGHSCORE_FILE);
    writeFile(hsFile, encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    const std::string quit = INTO_GAME + hold(72, 80, "Left") + tap(270, "Esc") + tap(280, "Y");
    HeadlessResult run
        = runHeadless(quit + tap(300, "Y") + tap(320, "Up") + tap(330, "Right") + tap(340, "Enter"),
            "--ticks 380 --trace trace.jsonl");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(jsonField(run.state, "score"), "15");
    EXPECT_TRUE(screenShown("highscore-prompt"));
    EXPECT_EQ(jsonField(run.state, "screen"), "highscores");
    EXPECT_EQ(fileBytes(hsFile), encodeHighscoreFile({ "ANN", "BOB", "CY", "UNKNOWN" }, { 40, 30, 20, 15 }));
}
