#pragma once
#include "state/play_frame.h"

// Moves the effect particles: food pops, stars and the near weather.
void updateEffects(PlayFrame& frame);
// Draws them, over the actors.
void drawEffects();
