#pragma once
#include <cstdint>

// Puts the current stage into play: LOAD_ENTER when it is entered (food, data
// check, intro), LOAD_RESTART after a lost life. A stage outside 1..6 loads nothing.
void loadStage(int mode);
// The first scroll of a stage from the hero's start height.
int32_t startScrollY(float heroY, int32_t scrollLimitY);
// The water or lava pieces of the surface strip, at the current stage's height.
void initStripItems();
