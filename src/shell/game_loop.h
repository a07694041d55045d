#pragma once

// Plays from the current stage, loaded on entry, until the game is over, quit or
// won; offers the highscore entry before it returns.
void runGame();

// One frame's drawing and moving, up to the status line. False when the stage
// restarted in the middle of it.
bool playFrame();
