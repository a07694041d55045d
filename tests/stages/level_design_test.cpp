// The shipped levels keep the rules that make them fair: the pods' ground is
// whole, nothing can fall below the bottom level, every food lies on a platform a
// hero can reach, and every start stands on floor.
#include <gtest/gtest.h>
#include <set>

#include "stages/stage_catalogue.h"
#include "stages/stage_files.h"
#include "state/game_state.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class LevelDesign : public SharedStateTest
{
};

constexpr int PLAY_ROWS = 6; // levels 0..5; row 6 is the pods' ground

bool floorAt(int column, int row)
{
    return stageMap[size_t(column)][size_t(row)] != 0;
}

struct Segment {
    int row, first, last;
    bool operator<(const Segment& o) const
    {
        return std::tie(row, first, last) < std::tie(o.row, o.first, o.last);
    }
};

std::vector<Segment> segmentsOf(int row)
{
    std::vector<Segment> out;
    for (int c = 0; c < 10; ++c) {
        if (!floorAt(c, row))
            continue;
        if (out.empty() || out.back().last != c - 1)
            out.push_back({ row, c, c });
        else
            out.back().last = c;
    }
    return out;
}

// Platforms a hero reaches: those touching an end, from the pods; then any a
// walker lands on, falling off an end through the pits below it.
std::set<Segment> reachablePlatforms()
{
    std::set<Segment> seen;
    std::vector<Segment> todo;
    for (int row = 0; row < PLAY_ROWS; ++row)
        for (const Segment& s : segmentsOf(row))
            if (s.first == 0 || s.last == 9)
                seen.insert(s), todo.push_back(s);
    while (!todo.empty()) {
        Segment s = todo.back();
        todo.pop_back();
        for (int c : { s.first - 1, s.last + 1 }) {
            if (c < 1 || c > 8 || floorAt(c, s.row))
                continue;
            int row = s.row + 1;
            while (row < PLAY_ROWS && !floorAt(c, row))
                ++row;
            for (const Segment& below : segmentsOf(row))
                if (row < PLAY_ROWS && below.first <= c && c <= below.last && seen.insert(below).second)
                    todo.push_back(below);
        }
    }
    return seen;
}

} // namespace

TEST_F(LevelDesign, EveryLevelIsWholeAndEveryFoodReachable)
{
    InstalledDisplay screen;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::string levels = std::string(NIBLO_SOURCE_DIR) + "/assets/levels/level" + std::to_string(stage);
        readMapFile(levels + "map.dat");
        readPickupFile(levels + "pick.dat");
        for (int c = 0; c < 10; ++c)
            EXPECT_TRUE(floorAt(c, 6)) << "the pods' ground, column " << c;
        for (int c = 1; c <= 8; ++c)
            EXPECT_TRUE(floorAt(c, 5)) << "a fall can begin over column " << c << " of the bottom level";
        std::set<Segment> reachable = reachablePlatforms();
        for (int i = 1; i <= game.foodTotal; ++i) {
            int column = (int(world.food[i].x) - 11) / 32, row = (int(world.food[i].y) - 12) / 47;
            bool onFloor = floorAt(column, row), reached = false;
            for (const Segment& s : reachable)
                reached = reached || (s.row == row && s.first <= column && column <= s.last);
            EXPECT_TRUE(onFloor && reached) << "food at (" << column << "," << row << ")";
        }
        const StageInfo& info = *stageInfo(stage);
        std::vector<std::pair<float, float>> starts = { { info.heroX, info.heroY } };
        for (int i = 0; i < info.enemyCount; ++i)
            starts.push_back({ info.enemies[size_t(i)].x, info.enemies[size_t(i)].y });
        for (auto [x, y] : starts) {
            int row = (int(y) - 1) / 47;
            for (float edge : { 6.0f, 26.0f })
                EXPECT_TRUE(floorAt(int(x + edge) / 32, row)) << "a start at (" << x << "," << y << ")";
        }
    }
}
