#pragma once
#include <cstdint>

// The hub of the program; never returns (QUIT ends the program).
[[noreturn]] void runMainMenu();

// The stage a new game begins at: 1, or another one for the headless runner's tests.
extern int32_t firstStageOfNewGame;

// Where the menu's cursor stands: the entry 1..6 and its y.
struct MenuCursor {
    int32_t selection;
    float y;
};
MenuCursor menuCursor();
