#pragma once
#include <cstdint>

// The setup screen: every help, the sound and the picture, over whatever screen
// is showing, with that screen's game standing still beneath it.

// The line under the menu that says which key opens setup: on for a player who
// has neither settings nor a table yet, off for good once setup has been opened.
extern bool setupHintShowing;
constexpr const char* SETUP_HINT = "PRESS F1 FOR SETUP";
constexpr const char* PAGE_SETUP_HINT = "PRESS F1 OR SETUP BELOW";
// Whether the player's folder holds neither niblo.ini nor a table of its own.
bool firstStartForThePlayer();

// Opens the setup screen when F1 is down; back to the screen beneath once it is
// closed. Called between any two frames.
void openSetupOnKey();
// The setup screen's own loop, until Esc or F1 closes it.
void runSetupScreen();
// How many times setup has opened in this run: the menu's idle wait starts again.
int32_t setupOpenings();
