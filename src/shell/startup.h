#pragma once
#include "shell/game_options.h"

// Start-up: settings, screen, shared sheets, palette, defaults, then the menu.
// Never returns; the program ends by ProgramExit.
[[noreturn]] void runProgram(const GameOptions& options);
