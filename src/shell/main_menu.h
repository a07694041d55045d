#pragma once
#include <cstdint>

#include "shell/game_start.h"

// The hub of the program; never returns (QUIT ends the program).
[[noreturn]] void runMainMenu(const GameStart& start);

// Where the menu's cursor stands: the entry 1..6 and its y.
struct MenuCursor {
    int32_t selection;
    float y;
};
MenuCursor menuCursor();
