#pragma once
#include "shell/game_start.h"

// Start-up: settings, screen, shared sheets, palette, defaults, then the menu.
// Never returns; the program ends by ProgramExit.
[[noreturn]] void runProgram(const GameStart& start);
