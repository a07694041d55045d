#pragma once

// Moves, scrolls and draws the hero for one frame.
void updateHero();
// Runs and draws the death animation while the hero is out of play.
void updateDeath();
