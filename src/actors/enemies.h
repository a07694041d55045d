#pragma once
#include "state/play_frame.h"

// Moves the enemies; every frame of the pods starts here, and the slow effect
// counts down.
void updateEnemies(PlayFrame& frame);
// The enemies in play, in the view the map is drawn in.
void drawEnemies(const PlayFrame& frame);
