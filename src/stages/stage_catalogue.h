#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int STAGE_COUNT = 6;
constexpr int LOAD_ENTER = 1;
constexpr int LOAD_RESTART = 2;

struct EnemyStart {
    float x, y;
    int32_t look;
};

// One stage's files and start values.
struct StageInfo {
    const char* stripSheet;
    const char* baseSheet;
    const char* enemySheet;
    const char* layer1;
    const char* layer2;
    const char* layer3;
    const char* frontImage; // nullptr: none
    int frontRight, frontBottom; // inclusive corner of the captured piece
    float heroX, heroY;
    int32_t heroFacing;
    int32_t foodFrame, foodPopFrame;
    std::array<double, 2> speedBase; // by look
    std::array<double, 2> bounceSpeed; // by look
    int enemyCount;
    std::array<EnemyStart, 4> enemies;
    const char* nameLine;
    int32_t expectedMapSum;
    int32_t expectedFoodCount;
};

// The catalogue row of a stage 1..6, or nullptr.
const StageInfo* stageInfo(int32_t stage);
