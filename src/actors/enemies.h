#pragma once
#include "state/frame_record.h"

// Moves the enemies; every frame of the pods starts here, and the slow effect
// counts down.
void updateEnemies(FrameRecord& frame);
// The enemies in play, in the view the map is drawn in.
void drawEnemies(const FrameRecord& frame);
