#pragma once
#include <cstdint>

#include "shell/game_loop.h"

// The stage ends once this many frames have passed since the last food (fewer
// after the skip pickup) and a key says so.
constexpr int32_t CLEAR_DELAY_LIMIT = 200;

// "STAGE:", "LIVES:", "FPS:" and "SCORE:" over the playfield.
void drawStatusLine();
// The end-of-stage message, the bonus and the next stage, or the ending.
LoopOutcome finishStage();
// Esc asks "ARE YOU SURE(Y/N)?"; GAME_ENDED when the player said yes.
LoopOutcome offerQuit();
// The game-over message once the last life is gone; GAME_ENDED when it was shown.
LoopOutcome waitAfterGameOver();
