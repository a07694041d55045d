#pragma once
#include <cstdint>

#include "state/world_records.h"

// Points of the game's rules.
constexpr int32_t FOOD_POINTS = 15;

// Draws the uneaten food, bobbing, and lets the hero eat it.
void updateFood();
// The hero eats food item `index` when it is close enough; the last one clears the
// stage with five stars.
void tryEat(int index);
// The special pickup's timer, its appearance at a new place and kind, its drawing.
void updatePickup();
// The kind a draw 1..20 gives the pickup: 2 in 20 skip the stage, 6 give 500
// points, 5 give 1000, 4 slow the enemies, 3 give a life.
PickupKind pickupKindOfDraw(int32_t draw);
// The hero collects the special pickup it touches, and its effect follows.
void collectPickup();
// Moves and draws the effect particles: food pops, stars and the near weather.
void updateEffects();
