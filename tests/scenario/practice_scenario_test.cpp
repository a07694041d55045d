// Practice through the runner: a game at a stage already reached, its lives kept
// and the table never offered; the stage reached kept by a normal game.
#include <gtest/gtest.h>

#include "screens/highscore_file.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

// Right at once on stage 3: the hero eats its way to the right pod (105 points),
// rides it to red and dies on it, then walks into the enemies again and again.
const std::string PLAYED = tap(10, "Enter") + tap(70, "Enter") + hold(72, 80, "Right");
const std::string QUIT = tap(2000, "Esc") + tap(2010, "Y");

struct Seen {
    int deaths = 0;
    bool livesKept = true;
    bool tableOffered = false;
    std::string firstStage;
};

Seen seenIn(const std::string& traceFile)
{
    Seen seen;
    std::string inPlay = "0";
    for (const std::string& line : traceLines(traceFile)) {
        std::string screen = jsonField(line, "screen");
        if (screen == "highscore-prompt" || screen == "name-entry")
            seen.tableOffered = true;
        if (screen != "game")
            continue;
        if (seen.firstStage.empty())
            seen.firstStage = jsonField(line, "stage");
        seen.livesKept = seen.livesKept && jsonField(line, "lives") == "3";
        std::string now = line.substr(line.find("\"inPlay\":") + 9, 1);
        seen.deaths += inPlay == "1" && now == "0";
        inPlay = now;
    }
    return seen;
}

} // namespace

// The same keys in a normal game at stage 3 lose lives and offer the table; in
// practice the lives stay, the quit offers nothing and the table file is as it was.
TEST(Practice, LivesStayAndTheTableIsNeverOffered)
{
    TempFolder folder;
    copyGameFolder();
    const std::vector<uint8_t> table = encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 });
    // A game folder the runner may write keeps the table itself, not the player's.
    const std::string tableFile = "game/" + std::string(HIGHSCORE_FILE);

    std::string player = playerFolderWith("reached = 3\n");
    writeFile(tableFile, table);
    HeadlessResult normal
        = runHeadless(PLAYED + QUIT, "--stage 3 --ticks 2100 --trace normal.jsonl" + player);
    ASSERT_EQ(normal.status, 0) << normal.stderrText;
    const Seen inGame = seenIn("normal.jsonl");
    EXPECT_FALSE(inGame.livesKept);
    EXPECT_TRUE(inGame.tableOffered) << "the score would enter the table";

    const std::string settings = "practice = 3\nreached = 3\n";
    player = playerFolderWith(settings);
    writeFile(tableFile, table);
    HeadlessResult practice = runHeadless(PLAYED + QUIT, "--ticks 2100 --trace practice.jsonl" + player);
    ASSERT_EQ(practice.status, 0) << practice.stderrText;
    const Seen inPractice = seenIn("practice.jsonl");
    EXPECT_EQ(inPractice.firstStage, "3");
    EXPECT_GE(inPractice.deaths, 3);
    EXPECT_TRUE(inPractice.livesKept);
    EXPECT_FALSE(inPractice.tableOffered);
    EXPECT_EQ(jsonField(practice.state, "screen"), "menu") << "Esc and Y ended the game";
    EXPECT_GE(std::stoi(jsonField(practice.state, "score")), 105);
    EXPECT_EQ(fileBytes(tableFile), table);
    EXPECT_EQ(fileText("player/niblo.ini"), settings);
}

// A stage a normal game enters is kept in niblo.ini as reached; one entered in
// practice is not, so that practice never opens a stage of its own.
TEST(Practice, OnlyANormalGameRaisesTheStageReached)
{
    TempFolder folder;
    copyGameFolder();
    // The automatic player clears stage 3 in about 3300 ticks.
    const std::string arguments = "--bot --stage 3 --ticks 3500";
    HeadlessResult normal = runHeadless("", arguments + playerFolderWith("reached = 2\n"));
    ASSERT_EQ(normal.status, 0) << normal.stderrText;
    EXPECT_EQ(jsonField(normal.state, "stage"), "4");
    std::string ini = fileText("player/niblo.ini");
    EXPECT_TRUE(ini.starts_with("reached = 4\n")) << ini;
    EXPECT_NE(ini.find("\npractice = no\n"), std::string::npos) << ini;

    const std::string settings = "practice = 3\nreached = 3\n";
    HeadlessResult practice = runHeadless("", arguments + playerFolderWith(settings));
    ASSERT_EQ(practice.status, 0) << practice.stderrText;
    EXPECT_EQ(jsonField(practice.state, "stage"), "4");
    EXPECT_EQ(fileText("player/niblo.ini"), settings);
}
