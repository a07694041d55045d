/*
 * Checks the walking helpers with tables of values that lie just on either side of each limit, so
 * a changed rounding or comparison shows up at once. The floor test reads the shared stageMap, so
 * the cells it depends on are set before it is called.
 */
#include <gtest/gtest.h>

#include "actors/walking.h"
#include "state/game_state.h"
#include "support/shared_state.h"

namespace
{

class Walking : public SharedStateTest
{
};

} // namespace

TEST_F(Walking, ColumnsRowsAndPits)
{
    // Rounded to the nearest pixel, halves to even, then floor division by 32.
    const std::pair<float, int32_t> columns[] = { { 31.4f, 0 }, { 31.5f, 1 }, { 32.5f, 1 }, { 63.5f, 2 },
        { -0.5f, 0 }, { -0.6f, -1 }, { -32.5f, -1 }, { -33, -2 } };
    for (auto [x, column] : columns)
        EXPECT_EQ(columnAt(x), column) << "x " << x;
    // Row 0 is filled and row 1 is empty, which is why the case at y 17.6 stands while the one at
    // 18.6 falls.
    stageMap[4][1] = 0;
    stageMap[4][0] = 1;
    // The row from y + 28.5, rounded; a pit only between x 30 and 247.
    struct Case {
        float x, y;
        int32_t row;
        bool falls;
    };
    // 17.6 + 28.5 rounds to 46, still row 0; 18.6 + 28.5 rounds to 47, where row 1 begins. Both x
    // limits are themselves outside the pit range.
    const Case cases[] = { { 100, 17.6f, 0, false }, { 100, 18.6f, 1, true }, { 100, 48, 1, true },
        { 30, 48, 1, false }, { 30.5f, 48, 1, true }, { 246.9f, 48, 1, true }, { 247, 48, 1, false } };
    for (const Case& c : cases) {
        FloorTest test = floorTest(c.x, c.y, 4);
        EXPECT_EQ(test.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(test.falls, c.falls) << c.x << "," << c.y;
    }
    EXPECT_EQ(mapCode(-1, 0), 0);
    EXPECT_EQ(mapCode(21, 0), 0);
    EXPECT_EQ(mapCode(0, 21), 0) << "outside the grid a cell is empty";
}

TEST_F(Walking, RideFramesByHeight)
{
    struct Case {
        float y, vy;
        int32_t frame;
    };
    // A height limit belongs to the lower frame number: 250 gives 9, 249.9 gives 10. A vy below
    // 0.1 gives 14 even at y 300, so speed is decided before height.
    const Case cases[] = { { 250, 1, 9 }, { 249.9f, 1, 10 }, { 150, 1, 10 }, { 149.9f, 1, 11 },
        { 100, 1, 11 }, { 99.9f, 1, 12 }, { 50, 1, 12 }, { 49.9f, 1, 13 }, { 49.9f, 0.1f, 13 },
        { 49.9f, 0.09f, 14 }, { 300, -2, 14 } };
    for (const Case& c : cases)
        EXPECT_EQ(rideFrame(c.y, c.vy), c.frame) << c.y << "," << c.vy;
}
