#pragma once

// Start-up: settings, screen, shared sheets, palette, defaults, then the menu.
// Never returns; the program ends by ProgramExit.
void runProgram();
