#pragma once
#include "state/world_records.h"

// Moves, scrolls and draws the hero for one frame, its ride on a pod included.
void updateHero();
// A life lost: the hero leaves play and drifts toward the middle (RIGHT from the
// left, LEFT from the right) while its death animation runs.
void loseLife(Facing drift);
// Runs and draws the death animation while the hero is out of play; at its end it
// restarts the stage, or ends the game when no life is left.
void updateDeath();
