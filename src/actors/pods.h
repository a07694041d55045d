#pragma once
#include <cstdint>

#include "state/world_records.h"

// Where an actor rides the left and the right pod.
constexpr float POD_LEFT_X = -2;
constexpr float POD_RIGHT_X = 286;
// Every contact throws the hero up this fast: about 272 pixels, to y -27.
constexpr float HERO_BOUNCE_SPEED = float(3.3);

// A pod's colour, counted by the hero's contacts with it.
enum class PodColour : int32_t { BROWN = 0, BLUE = 1, YELLOW = 2, RED = 3 };

// The hero on a pod: the pod rule on contact, then the ride and stepping off while
// rising. False when a red pod killed the hero this frame.
bool rideHeroPod(Hero& hero);
// Draws both pods in their colours and press states.
void drawPods();
