#pragma once

// What became of the game in a step of its loop.
enum class LoopOutcome {
    GO_ON, // the game goes on
    STAGE_RESTARTED, // a lost life restarted the stage in the middle of the frame
    GAME_ENDED, // over, quit or won; the highscore entry has been offered
};

// Plays from the current stage, loaded on entry, until the game is over, quit or
// won; offers the highscore entry before it returns.
void runGame();
