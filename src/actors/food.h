#pragma once
#include "state/frame_record.h"

// Lets the hero eat the food it reaches; the frame keeps what was eaten, which is
// still drawn in it.
void updateFood(FrameRecord& frame);
// The hero eats food item `index` when it is close enough; the last one clears the
// stage with five stars. True when it was eaten.
bool tryEat(int index);
// The uneaten food, bobbing, in the view the map is drawn in.
void drawFood(const FrameRecord& frame);
