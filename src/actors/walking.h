#pragma once
#include <cmath>
#include <cstdint>

#include "actors/rules.h"
#include "display/sprite_frames.h"
#include "state/game_state.h"
#include "state/world_records.h"

// How the hero and the enemies walk: the map codes under them, the column the
// floor test looks at, falling and riding a pod.

// The code of a map cell; a cell outside the 21 x 21 grid reads as empty.
int32_t mapCode(int32_t column, int32_t row);
// floor(v / 32) of a position rounded to the nearest whole pixel.
int32_t columnAt(float x);

// The column tested under a walker that has just stepped: the one under its back
// edge, or the one under its front edge when that code holds from this side
// (3, 4, 8, 9 walking right; 5 and above walking left). `row` is the last tested.
int32_t floorColumn(float x, Facing facing, int32_t row);

// The floor test of a walker: its row from its y, and whether the cell under it
// is a pit it falls into (only between x 30 and 247).
struct FloorTest {
    int32_t row;
    bool falls;
};
FloorTest floorTest(float x, float y, int32_t column);

// Within 1.2 pixels of the next walking line, a fall has landed.
bool landed(float y, int32_t fallStartY);

// A walker that has just stepped or landed over a pit starts to fall: walking
// into it, with a nudge forward and a little hop; landing on it, falling on.
template <typename Walker, typename Motion> void testWalkerFloor(Walker& w, Facing ahead, Motion falling)
{
    constexpr float FALL_NUDGE = 4;
    FloorTest test = floorTest(w.x, w.y, w.col);
    w.row = test.row;
    if (!test.falls)
        return;
    w.motion = falling;
    if (w.frame != mainFrames::FALLING) {
        w.x += ahead == Facing::RIGHT ? FALL_NUDGE : -FALL_NUDGE;
        w.frame = mainFrames::SQUASHED;
        w.vy = FALL_START_VY;
    }
    w.fallStartY = int32_t(std::nearbyint(w.y));
}

// A frame of a fall; true when it landed, the floor test then run, so the
// walking step waits for the next frame.
template <typename Walker, typename Motion>
bool fallWalker(Walker& w, Facing ahead, Motion walking, Motion falling)
{
    w.frame = mainFrames::FALLING;
    w.vy -= game.gravity;
    w.y -= w.vy;
    if (!landed(w.y, w.fallStartY))
        return false;
    w.motion = walking;
    w.y = float(w.fallStartY + TILE_HEIGHT);
    testWalkerFloor(w, ahead, falling);
    return true;
}

// The frame of a pod ride by height, 14 once the rider slows near the top.
int32_t rideFrame(float y, float vy);

// Marks the pod under an actor low in a corner as half or fully pressed.
void pressPods(float x, float y);

// 1 -> 0, 2 -> +1, 3 -> 0, 4 -> -1 pixels; 0 for a phase not yet started.
int32_t bobPixels(int32_t phase);
