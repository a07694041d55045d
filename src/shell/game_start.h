#pragma once
#include <cstdint>

// How the program is started. The game itself always begins a new game at stage
// 1; the headless runner's tests may begin at another.
struct GameStart {
    int32_t firstStage = 1;
};
