#pragma once
#include <cstdint>

// Points of the game's rules.
constexpr int32_t FOOD_POINTS = 15;

// Draws the uneaten food, bobbing, and lets the hero eat it.
void updateFood();
// The hero eats food item `index` when it is close enough; the last one clears the
// stage with five stars.
void tryEat(int index);
// The special pickup's timer, its appearance at a new place and kind, its drawing.
void updatePickup();
// The hero collects the special pickup it touches, and its effect follows.
void collectPickup();
// Moves and draws the effect particles: food pops, stars and the near weather.
void updateEffects();
