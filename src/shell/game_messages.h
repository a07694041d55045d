#pragma once

constexpr int CLEAR_DELAY_LIMIT = 200;

// "STAGE:", "LIVES:", "FPS:" and "SCORE:" over the playfield.
void drawStatusLine();
// The end-of-stage message, the bonus and the next stage (or the ending).
// False when the game is over.
bool finishStage();
// Esc asks "ARE YOU SURE(Y/N)?"; false when the player said yes.
bool offerQuit();
// The game-over message once the last life is gone; false when it was shown.
bool waitAfterGameOver();
