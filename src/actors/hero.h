#pragma once
#include "state/frame_record.h"
#include "state/world_records.h"

// What the end of the death animation leaves the game loop to do.
enum class DeathOutcome { NONE, RESTART, GAME_OVER };

// Moves and scrolls the hero for one frame, its ride on a pod included; once the
// stage is cleared it freezes and dances. Reads the arrows from the frame.
void updateHero(FrameRecord& frame);
// The hero while in play, or frozen in its dance.
void drawHero();
// A life lost: the hero leaves play and drifts toward the middle (RIGHT from the
// left, LEFT from the right) while its death animation runs.
void loseLife(Facing drift);
// Runs the death animation while the hero is out of play; at its end the stage
// restarts, or the game is over when no life is left.
DeathOutcome updateDeath(FrameRecord& frame);
// The dying hero, over everything but the status line.
void drawDyingHero();
