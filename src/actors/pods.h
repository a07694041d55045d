#pragma once
#include <array>
#include <cstdint>

#include "state/frame_record.h"
#include "state/world_records.h"

// A pod's colour, counted by the hero's contacts with it.
enum class PodColour : int32_t { BROWN = 0, BLUE = 1, YELLOW = 2, RED = 3 };

// The hero on a pod: the pod rule on contact, then the ride and stepping off while
// rising, with the arrows of the frame. False when a red pod killed the hero.
bool rideHeroPod(Hero& hero, FrameRecord& frame);
// Each pod's frame: its press state, marked by the riders, in its colour.
void updatePods();
// Draws both pods.
void drawPods();
// Both pods' colours as small pods under the status line, left pod on the left,
// so a pod out of view is never a surprise; beside each, its symbol.
void drawPodMarkers();

// A pod's colour told without colour, in a few pixels: rows of '#' (lit) and '.'.
constexpr int POD_SYMBOL_WIDTH = 3, POD_SYMBOL_HEIGHT = 5;
using PodSymbol = std::array<const char*, POD_SYMBOL_HEIGHT>;
const PodSymbol& podSymbol(int32_t colour);
