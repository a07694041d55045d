#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "state/world_records.h"

// The values every load of a stage gives the play.
constexpr int32_t SCROLL_LIMIT_Y = 90;
constexpr int32_t BG_SCROLL_LIMIT_Y = 74;
constexpr int32_t LAST_LEVEL_ROW = 6; // where the two pods stand
// Constants of the play are worked out in double and kept as single floats.
constexpr float GRAVITY = float(0.02);
constexpr float ENEMY_POD_GRAVITY = float(0.015);
constexpr float HERO_WALK_SPEED = float(0.8);

// The one set of values the screens and actors share. The game's score, lives
// and player name live in the hero's record (world.hero).
struct GameState {
    // progress
    int32_t stage = 0;
    int32_t foodTotal = 0;
    int32_t foodEaten = 0;
    int32_t stageCleared = 0;
    int32_t clearTimer = 0;
    int32_t gameOver = 0;
    int32_t practice = 0; // the stage a practice game began at: lives kept, no table; 0 in a game

    // scrolling and level geometry
    int32_t scrollY = 0;
    int32_t scrollLimitY = 0;
    int32_t bgScrollY = 0;
    int32_t bgScrollLimitY = 0;
    int32_t lastLevelRow = 0;
    int32_t mapLastColumn = 0;
    int32_t mapLastRow = 0;
    float gravity = 0;
    float enemyPodGravity = 0;
    std::array<int32_t, 2> podCount {};
    std::array<int32_t, 2> podFrame {};
    int32_t slowActive = 0;
    int32_t slowTimer = 0;

    // animation ticks and phases
    int32_t animTick = 0;
    int32_t animTick12 = 0;
    int32_t animTick10 = 0;
    int32_t wavePhase = 0;
    int32_t slowToggle = 0;
    int32_t enemyWalkPhase1 = 0;
    int32_t enemyWalkPhase2 = 0;
    int32_t enemyWalkPhase3 = 0;
    int32_t heroWalkPhase = 0;
    int32_t bobPhase1 = 0;
    int32_t bobPhase2 = 0;
    int32_t bobPhase3 = 0;

    // screen bookkeeping
    int32_t fps = 0;
    int32_t screenshotNumber = 0;
    std::string dataDir;

    bool operator==(const GameState&) const = default;
};

extern GameState game;

// The tile grid, addressed [column][row] from 0.
using StageMap = std::array<std::array<int32_t, MAP_CELLS>, MAP_CELLS>;
extern StageMap stageMap;

void newGame();
// Every record of the game as a new process has them, for a game started again
// in a process where another has run (the menu's demo, forked from the game).
void freshGameRecords();

// The stage is over once the last food is eaten, or the skip pickup counted it all
// eaten: no more contacts, pickups or quitting, and the hero dances.
inline bool allFoodEaten()
{
    return game.foodEaten >= game.foodTotal;
}
