// Setup's list of kept games: every rank and last game, always, each with its
// file where the game keeps one.
#include <gtest/gtest.h>

#include "platform/file_paths.h"
#include "screens/highscore_file.h"
#include "screens/kept_games.h"
#include "support/test_support.h"

TEST(KeptGames, TheListHasARowForEveryRankAndLastGameKeptOrNot)
{
    TempFolder folder;
    useFileFolders({ { "mine/" }, "mine/" });
    ASSERT_TRUE(writeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    writeFile("mine/" + keptTableFile(2), std::string("a game"));
    writeFile("mine/" + keptLastFile(3), std::string("a game"));
    // Not a file of the game's own making: a folder in a kept file's place.
    std::filesystem::create_directories("mine/" + keptTableFile(1));
    const std::array<KeptGame, KEPT_GAME_ROWS> games = keptGames();
    useFileFolders({});
    const std::pair<const char*, const char*> want[KEPT_GAME_ROWS] = {
        { "1 ANN 40", "" },
        { "2 BOB 30", "mine/data/table-2.rec" },
        { "3 CY 20", "" },
        { "4 DI 10", "" },
        { "LAST 1", "" },
        { "LAST 2", "" },
        { "LAST 3", "mine/data/last-3.rec" },
    };
    for (size_t row = 0; row < games.size(); ++row) {
        EXPECT_EQ(games[row].label, want[row].first) << row;
        EXPECT_EQ(games[row].path, want[row].second) << row;
    }
}
