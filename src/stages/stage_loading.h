#pragma once
#include <cstdint>

// Puts the current stage into play: LOAD_ENTER when it is entered (food, data
// check, intro), LOAD_RESTART after a lost life. A stage outside 1..6 loads nothing.
void loadStage(int mode);
// The water or lava pieces of the surface strip, 28 pixels lower on stage 3.
void initStripItems();
