#pragma once
#include <array>
#include <cstdint>

#include "display/scenery.h"
#include "platform/audio.h"
#include "state/world_records.h"

constexpr int STAGE_COUNT = 6;

// How loadStage puts a stage into play: entered, or restarted after a lost life.
constexpr int LOAD_ENTER = 1;
constexpr int LOAD_RESTART = 2;

// The tick whose cycle a stage's slow toggle follows: each world has its own beat.
enum class Beat { TICK_14, TICK_12, TICK_10 };

struct EnemyStart {
    float x, y;
    int32_t look;
};

// One stage: its files, its start values and everything else that is its own.
struct StageInfo {
    const char* stripSheet;
    const char* baseSheet;
    const char* enemySheet;
    const char* layer1;
    const char* layer2;
    const char* layer3;
    float heroX, heroY;
    Facing heroFacing;
    int32_t foodFrame, foodPopFrame;
    std::array<double, 2> speedBase; // of an enemy's speed, by look
    std::array<double, 2> bounceSpeed; // by look
    int enemyCount;
    std::array<EnemyStart, ENEMY_SLOTS> enemies;
    int32_t podUserLook; // enemies of this look walk to the pods on their own; 0: none
    Beat beat;
    MusicId music; // the world's theme
    Scenery scenery;
    const char* nameLine;
    int32_t expectedMapSum; // the shipped files' figures, for the data check
    int32_t expectedFoodCount;
};

// The catalogue row of a stage 1..6, or nullptr.
const StageInfo* stageInfo(int32_t stage);
// The scenery of a stage; a stage outside the catalogue has none.
const Scenery& sceneryOf(int32_t stage);
