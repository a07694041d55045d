/*
 * Checks how map and pickup files are read into the shared grid, food table and game sizes, and
 * what figure and refusal each read hands back. Most tests write small files into a temporary
 * folder, read them and look at the globals; others read the shipped levels against the catalogue.
 * Both readers set the same last column and last row, so the order of the reads decides which
 * file's sizes remain.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "stages/data_check.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"
#include "state/game_state.h"
#include "support/shared_state.h"
#include "support/test_support.h"

class StageFiles : public SharedStateTest
{
};

namespace
{

// Builds a file whose first line names the last column and row, counted from 0, not the number of
// them. With 9 and 6 it holds 10 x 7 = 70 values, and a line break replaces the comma after values
// 9, 19 and so on.
std::string gridFile(int lastColumn, int lastRow, int value)
{
    std::string text = std::to_string(lastColumn) + "," + std::to_string(lastRow) + "\n";
    for (int i = 0; i < (lastColumn + 1) * (lastRow + 1); ++i)
        text += std::to_string(value) + (i % (lastColumn + 1) == lastColumn ? "\n" : ",");
    return text;
}

} // namespace

TEST_F(StageFiles, MapFileFillsTheGridAndSumsEveryValue)
{
    TempFolder folder;
    // A marker outside the small file's 3 by 2 cells, to show that a read does not clear the rest
    // of the grid.
    stageMap[5][5] = 77;
    writeFile("map.dat", std::string("2 1\n1,2,-3\n4,0,6\n"));
    StageFileRead map = readMapFile("map.dat");
    EXPECT_EQ(game.mapLastColumn, 2);
    EXPECT_EQ(game.mapLastRow, 1);
    // 1 + 2 - 3 + 4 + 0 + 6 = 10: negative values count with their sign.
    EXPECT_EQ(map.figure, 10);
    EXPECT_EQ(stageMap[2][0], -3);
    EXPECT_EQ(stageMap[0][1], 4);
    EXPECT_EQ(stageMap[5][5], 77) << "cells outside the sizes keep what they held";
    EXPECT_FALSE(map.refused);

    // The sum wraps as a 32-bit sum does.
    writeFile("map.dat", std::string("1,0\n2147483647,1\n"));
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_EQ(readMapFile("map.dat").figure, -2147483647 - 1);
    writeFile("map.dat", std::string("2,0\n-2147483648,-1,5\n"));
    // -2147483648 - 1 wraps to 2147483647, and adding 5 wraps back to -2147483644, so the sum goes
    // over both ends.
    EXPECT_EQ(readMapFile("map.dat").figure, -2147483644);
}

TEST_F(StageFiles, PickupFilePlacesFoodOnlyOnOnesInReadingOrder)
{
    InstalledDisplay screen;
    TempFolder folder;
    // Entering marks food 1 to 50 eaten before placing the new ones; the records
    // above 50 are never read past foodTotal, so they are left as they were.
    for (int i : { 3, 50, 51 })
        world.food[i].alive = 1;
    // Four columns by three rows, with a 2 and a 3 among the ones: only the ones at column 1, row
    // 1 and column 3, row 2 may become food.
    writeFile("pick.dat", std::string("3,2\n0,0,0,2\n0,1,3,0\n0,0,0,1\n"));
    readPickupFile("pick.dat");
    ASSERT_EQ(game.foodTotal, 2);
    EXPECT_EQ(world.food[3].alive, 0);
    EXPECT_EQ(world.food[50].alive, 0);
    EXPECT_EQ(world.food[51].alive, 1);
    EXPECT_EQ(game.foodEaten, 0);
    // A food stands at x = 32 x column + 11 and y = 47 x row + 12, so column 1, row 1 gives 43 and
    // 59.
    EXPECT_EQ(world.food[1].x, 43.0f);
    EXPECT_EQ(world.food[1].y, 59.0f);
    EXPECT_EQ(world.food[2].x, 107.0f) << "column 3, row 2";
    EXPECT_EQ(world.food[2].y, 106.0f);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(world.food[i].alive, 1);
        EXPECT_TRUE(world.food[i].bobGroup >= 1 && world.food[i].bobGroup <= 3);
    }
    EXPECT_EQ(game.mapLastColumn, 3) << "the pickup file's sizes are the last ones read";

    // Ten columns by six rows of ones, all on one line with a comma at the end. That makes 60
    // foods, more than the 50 records cleared on entering.
    std::string full = "9,5\n";
    for (int i = 0; i < 60; ++i)
        full += "1,";
    writeFile("pick.dat", full);
    readPickupFile("pick.dat");
    ASSERT_EQ(game.foodTotal, 60);
    std::set<int32_t> groups;
    for (int i = 1; i <= 60; ++i)
        groups.insert(world.food[i].bobGroup);
    EXPECT_EQ(groups, (std::set<int32_t> { 1, 2, 3 })) << "each of the three bob groups, and no other";
}

TEST_F(StageFiles, FilesThatDoNotFitTheTablesAreRefused)
{
    InstalledDisplay screen;
    TempFolder folder;
    struct Case {
        const char* what;
        std::string map;
        std::string pickups;
    };
    // Each row pairs one bad file with one that fits, so the refusal can only come from the bad
    // one. The last row has 11 x 7 = 77 foods for a table of 70.
    const Case cases[] = {
        { "a map wider than the grid", gridFile(21, 3, 1), gridFile(9, 6, 0) },
        { "a map with negative sizes", "-1,4\n1,1\n", gridFile(9, 6, 0) },
        { "pickups taller than the grid", gridFile(9, 6, 1), gridFile(9, 40, 1) },
        { "more food than the table holds", gridFile(9, 6, 1), gridFile(10, 6, 1) },
    };
    for (const Case& c : cases) {
        writeFile("map.dat", c.map);
        writeFile("pick.dat", c.pickups);
        bool refused = readMapFile("map.dat").refused;
        // The read stands left of the || so that it runs even when the map was already refused;
        // the other way round it would be skipped.
        refused = readPickupFile("pick.dat").refused || refused;
        EXPECT_TRUE(refused) << c.what;
        // The limits are checked after both reads, so they judge the state the pair leaves behind,
        // refused or not.
        EXPECT_LE(game.foodTotal, 70) << c.what;
        EXPECT_LE(game.mapLastColumn, 20) << c.what;
        EXPECT_LE(game.mapLastRow, 20) << c.what;
    }
}

TEST_F(StageFiles, MissingOrShortFilesReadAsZeros)
{
    InstalledDisplay screen;
    TempFolder folder;
    EXPECT_EQ(readMapFile("none.dat").figure, 0);
    EXPECT_EQ(game.mapLastColumn, 0);
    // Three of the 70 promised values, the last with nothing after it: it still counts, and the
    // missing 67 add no food.
    writeFile("short.dat", std::string("9,6\n1,1,1"));
    readPickupFile("short.dat");
    EXPECT_EQ(game.foodTotal, 3);
}

// The catalogue's figures are those of the shipped levels, so editing a level
// without updating them fails here, not in front of a player.
TEST_F(StageFiles, CatalogueFiguresMatchTheShippedLevels)
{
    InstalledDisplay screen;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        std::string levels = std::string(NIBLO_SOURCE_DIR) + "/assets/levels/level" + std::to_string(stage);
        StageFileRead map = readMapFile(levels + "map.dat");
        StageFileRead pickups = readPickupFile(levels + "pick.dat");
        const StageInfo* info = stageInfo(stage);
        EXPECT_EQ(map.figure, info->expectedMapSum) << "stage " << stage;
        EXPECT_EQ(pickups.figure, info->expectedFoodCount) << "stage " << stage;
        EXPECT_FALSE(map.refused || pickups.refused);
        // These sizes come from the pickup file, which was read last.
        EXPECT_EQ(game.mapLastColumn, 9);
        EXPECT_EQ(game.mapLastRow, 6);
    }
    // 0 and 7 are the numbers just outside the catalogue.
    EXPECT_EQ(stageInfo(0), nullptr);
    EXPECT_EQ(stageInfo(7), nullptr);
}

TEST_F(StageFiles, ACommaMayStartTheNextLine)
{
    InstalledDisplay screen;
    TempFolder folder;
    std::string file = std::string(NIBLO_SOURCE_DIR) + "/assets/levels/level1map.dat";
    std::vector<uint8_t> bytes = fileBytes(file);
    std::string shipped(bytes.begin(), bytes.end());
    StageFileRead original = readMapFile(file);
    StageMap grid = stageMap;
    // The same values with a comma after every line break instead of before it.
    std::string moved;
    // The last line break gets no comma, as no value follows it.
    for (size_t i = 0; i < shipped.size(); ++i)
        moved
            += shipped[i] == '\n' && i + 1 < shipped.size() ? std::string("\n,") : std::string(1, shipped[i]);
    writeFile("map.dat", moved);
    // The grid is emptied so that the comparison below depends on the second read; otherwise the
    // cells of the first would still be there and match.
    stageMap = StageMap {};
    StageFileRead read = readMapFile("map.dat");
    EXPECT_EQ(read.figure, original.figure);
    EXPECT_FALSE(read.refused);
    EXPECT_TRUE(stageMap == grid);
}
