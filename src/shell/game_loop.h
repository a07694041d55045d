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

// One frame's drawing and moving, up to the status line: GO_ON, or
// STAGE_RESTARTED when the rest of the frame is skipped.
LoopOutcome playFrame();
