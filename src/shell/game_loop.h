#pragma once

// Plays from the current stage, loaded on entry, until the game is over, quit or
// won; offers the highscore entry before it returns.
void runGame();
