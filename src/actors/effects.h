#pragma once
#include "state/frame_record.h"

// Moves the effect particles: food pops, stars and the near weather.
void updateEffects(FrameRecord& frame);
// Draws them, over the actors.
void drawEffects();
