#pragma once
#include "actors/hero.h"
#include "shell/game_loop.h"
#include "state/frame_record.h"

// The steps of one frame of play, in the game's order: every change of the state
// and every random draw of the frame happens here, and nothing is drawn. Returns
// what the end of a death animation leaves the loop to do.
DeathOutcome stepPlayFrame(FrameRecord& frame);
// The picture of that frame on the work page, from the state and what the steps
// left in `frame`; changes nothing else.
void drawPlayFrame(const FrameRecord& frame);
// One frame of play with the display's keys and random numbers, up to the status
// line: the steps, a restart or the game over they call for, the frames counted
// after the last food, the picture. STAGE_RESTARTED when the rest of the frame is
// skipped.
LoopOutcome playFrame();
