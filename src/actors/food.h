#pragma once

// Draws the food and lets the hero eat it.
void updateFood();
// The special pickup's timer, appearance and drawing.
void updatePickup();
// Moves and draws the effect particles.
void updateEffects();
