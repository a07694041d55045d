/*
 * Builds a small stage in memory so that hero code can be stepped without loading a stage file.
 * SetUp clears the shared records before filling them, then lays the default map and places the
 * hero; a test may call setMap and placeHero again before it runs heroFrames.
 */
#include "support/play_fixture.h"

#include "actors/hero.h"
#include "state/game_state.h"
#include "state/settings.h"

const std::vector<std::string>& solidMap()
{
    static const std::vector<std::string> rows(7, "##########");
    return rows;
}

void PlayTest::SetUp()
{
    SharedStateTest::SetUp();
    installDisplay(&screen);
    settings.detailLevel = DetailLevel::FULL;
    game.stage = 1;
    game.scrollLimitY = SCROLL_LIMIT_Y;
    game.bgScrollLimitY = BG_SCROLL_LIMIT_Y;
    game.lastLevelRow = LAST_LEVEL_ROW;
    game.gravity = GRAVITY;
    game.enemyPodGravity = ENEMY_POD_GRAVITY;
    game.podFrame = { 16, 16 };
    game.heroWalkPhase = 1;
    game.enemyWalkPhase1 = game.enemyWalkPhase2 = game.enemyWalkPhase3 = 1;
    game.foodTotal = 1;
    world.food[1] = { .x = 1000, .y = 1000, .alive = 1, .bobGroup = 1 };
    world.hero.lives = 3;
    setMap(solidMap());
    placeHero(150, 2, Facing::RIGHT);
}

void PlayTest::setMap(const std::vector<std::string>& rows)
{
    // Clearing first removes tiles of an earlier, larger map that the new rows would not
    // overwrite.
    stageMap = StageMap {};
    // These are last indices, not sizes: seven rows of ten give 6 and 9. There must be at least
    // one row, and the first one sets the width.
    game.mapLastRow = int32_t(rows.size()) - 1;
    game.mapLastColumn = int32_t(rows.front().size()) - 1;
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t col = 0; col < rows[row].size(); ++col) {
            char c = rows[row][col];
            // The map is indexed column first, the text row first. A digit gives its own value, so
            // '5' stores 5.
            stageMap[col][row] = c == '.' ? 0 : c == '#' ? 1 : c - '0';
        }
}

void PlayTest::placeHero(float x, int level, Facing facing)
{
    Hero& hero = world.hero;
    hero.x = x;
    // Level 2 gives y = 95.
    hero.y = float(47 * level + 1);
    hero.facing = facing;
    hero.motion = HeroMotion::WALKING;
    hero.inPlay = 1;
    hero.walkSpeed = 0.8f;
    hero.vy = 0;
    hero.frame = 1;
    hero.row = level;
    // Columns are 32 wide and the fraction is dropped, so x = 150 falls in column 4.
    hero.col = int32_t(x) / 32;
}

void PlayTest::heroFrames(int n)
{
    for (int i = 0; i < n; ++i)
        updateHero(play);
}
