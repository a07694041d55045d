// The walking rules the hero and the enemies share: the floor under them, falls,
// a pod ride's frames and the pod press marks.
#include "actors/walking.h"

#include <cmath>

#include "display/sprite_frames.h"
#include "state/counting.h"
#include "state/game_state.h"

namespace
{

constexpr float FALL_LANDING_WINDOW = float(1.2);
constexpr float FEET_BELOW_TOP = float(28.5);
constexpr int32_t HALF_PRESS_BELOW_LIMIT = 150;
constexpr int32_t FULL_PRESS_BELOW_LIMIT = 157;

bool holdsWalkingRight(int32_t code)
{
    // Codes 5, 6 and 7 are missing here but hold a left walker, so the same cell can be floor one
    // way and not the other.
    return code == 3 || code == 4 || code == 8 || code == 9;
}

bool holdsWalkingLeft(int32_t code)
{
    return code >= 5;
}

} // namespace

int32_t mapCode(int32_t column, int32_t row)
{
    if (column < 0 || column > MAP_LAST_INDEX || row < 0 || row > MAP_LAST_INDEX)
        return 0;
    return stageMap[size_t(column)][size_t(row)];
}

int32_t columnAt(float x)
{
    int32_t pixel = int32_t(std::nearbyint(x));
    // Plain division truncates toward zero and would put -1 in column 0; this form gives -1 for -1
    // to -32 and -2 for -33.
    return pixel >= 0 ? pixel / TILE_WIDTH : -((-pixel + TILE_WIDTH - 1) / TILE_WIDTH);
}

int32_t floorColumn(float x, Facing facing, int32_t row)
{
    if (facing == Facing::RIGHT) {
        int32_t front = columnAt(x + WALKER_FRONT_EDGE);
        return holdsWalkingRight(mapCode(front, row)) ? front : columnAt(x + WALKER_BACK_EDGE);
    }
    int32_t front = columnAt(x + WALKER_BACK_EDGE);
    return holdsWalkingLeft(mapCode(front, row)) ? front : columnAt(x + WALKER_FRONT_EDGE);
}

FloorTest floorTest(float x, float y, int32_t column)
{
    // At y 33, 61.5 rounds to 62, which is row 1.
    int32_t row = int32_t(std::nearbyint(y + FEET_BELOW_TOP)) / TILE_HEIGHT;
    bool falls = mapCode(column, row) == 0 && x > FIRST_PIT_X && x < LAST_PIT_X;
    return { row, falls };
}

bool landed(float y, int32_t fallStartY)
{
    // The window is under 2.4 pixels wide, so a longer fall step could jump over it.
    return std::fabs(y - float(fallStartY + TILE_HEIGHT)) < FALL_LANDING_WINDOW;
}

int32_t rideFrame(float y, float vy)
{
    // Upward speed is positive, so this catches descent at any height before the height bands are
    // tried.
    if (vy < float(0.1))
        return mainFrames::FALLING;
    if (y < 50)
        return mainFrames::TUCKED;
    if (y < 100)
        return mainFrames::SLOWING;
    if (y < 150)
        return mainFrames::RISING;
    if (y < 250)
        return mainFrames::LAUNCHED;
    return mainFrames::SQUASHED;
}

void pressPods(float x, float y)
{
    int32_t frame = 0;
    // The deeper limit goes first, since passing it passes the other too.
    if (y > float(game.scrollLimitY + FULL_PRESS_BELOW_LIMIT))
        frame = baseFrames::POD_FULLY_PRESSED;
    else if (y > float(game.scrollLimitY + HALF_PRESS_BELOW_LIMIT))
        frame = baseFrames::POD_HALF_PRESSED;
    else
        return;
    // Stores the uncoloured frame, to which updatePods adds the colour step; a later actor on the
    // same side overwrites it, and x of exactly 100 marks neither pod.
    if (x < POD_SIDE_X)
        game.podFrame[0] = frame;
    if (x > POD_SIDE_X)
        game.podFrame[1] = frame;
}

int32_t bobPixels(int32_t phase)
{
    return bobOffset(phase, 0);
}
