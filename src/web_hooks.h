#pragma once

// What the page's script and its tests may ask the running game, by these names.
extern "C" {
// The shared state as the runner's state file gives it, as a JSON object.
const char* niblo_state();
// The picture showing and its palette, "PAGE:PALETTE" as the runner's trace gives them.
const char* niblo_fingerprint();
// The highscore table as the game reads it: "NAME,SCORE" lines, best first.
const char* niblo_highscores();
}
