// The special pickup: its timer, where and what it comes out as, collecting it.
#include "actors/pickup.h"

#include <cmath>

#include "actors/rules.h"
#include "actors/walking.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

// Hidden for 1500 frames, shown for 500, each time somewhere else.
constexpr int32_t HIDDEN_FRAMES = 1500;
constexpr int32_t SHOWN_FRAMES = 500;
// Exclusive on both axes. With the offsets, the hero touches while its x minus the pickup's is
// between -11 and 9, and its y minus the pickup's between -22 and -2.
constexpr float TOUCH_REACH = 10;
constexpr float TOUCH_OFFSET_X = 1;
constexpr float TOUCH_OFFSET_Y = 12;
constexpr int32_t SLOW_FRAMES = 1000;
constexpr int32_t SKIP_CLEAR_TIMER = 79;
constexpr int32_t PICKUP_CELL_X = 6;
constexpr int32_t PICKUP_CELL_Y = 10;

struct KindDraw {
    int32_t upTo; // of a draw 1..20
    PickupKind kind;
};
// Running upper bounds, which must stay ascending because the first match wins. A draw of 9 passes
// 2 and 8 and stops at 13, so it gives SCORE_1000; the chances are 2, 6, 5, 4 and 3 in 20.
constexpr KindDraw KIND_DRAWS[] = {
    { 2, PickupKind::SKIP_STAGE },
    { 8, PickupKind::SCORE_500 },
    { 13, PickupKind::SCORE_1000 },
    { 17, PickupKind::SLOW_ENEMIES },
    { 20, PickupKind::EXTRA_LIFE },
};

// Never in the end columns, so it cannot be taken from a pod, nor on the bottom row.
void comeOut(SpecialPickup& pickup, Random& random)
{
    pickup.active = 1;
    pickup.timer = 0;
    int32_t column = randomInt(random, 1, 8);
    int32_t row = randomInt(random, 0, game.mapLastRow - 1);
    pickup.x = float(TILE_WIDTH * column + PICKUP_CELL_X);
    pickup.y = float(TILE_HEIGHT * row + PICKUP_CELL_Y);
    pickup.kind = pickupKindOfDraw(randomInt(random, 1, 20));
}

} // namespace

PickupKind pickupKindOfDraw(int32_t draw)
{
    for (const KindDraw& k : KIND_DRAWS)
        if (draw <= k.upTo)
            return k.kind;
    // Reached only by a draw above 20, which comeOut never makes.
    return PickupKind::EXTRA_LIFE;
}

void updatePickup(FrameRecord& frame)
{
    SpecialPickup& pickup = world.pickup;
    // One timer counts both the hidden and the shown phase, so every switch between them zeroes
    // it. Counted from 0, the pickup comes out on the 1501st update.
    ++pickup.timer;
    if (pickup.active == 0 && pickup.timer > HIDDEN_FRAMES) {
        comeOut(pickup, frame.random);
        frame.sound(SoundId::PICKUP_APPEARS);
    }
    // Set after comeOut, so a pickup that has just appeared already has the frame of its new kind.
    pickup.frame = int32_t(pickup.kind) + mainFrames::PICKUP_BEFORE;
    if (pickup.active == 1 && pickup.timer > SHOWN_FRAMES)
        pickup.active = pickup.timer = 0;
}

void drawPickup(const FrameRecord& frame)
{
    const SpecialPickup& pickup = world.pickup;
    // The same phase as food of group 1, so the two bob together.
    float offset = float(bobPixels(game.bobPhase1));
    if (pickup.active == 1)
        display().putImage(pickup.x, pickup.y - float(frame.mapScrollY) + offset,
            frameImage(mainSheet, pickup.frame), PutMode::TRANSPARENT);
}

void collectPickup(FrameRecord& frame)
{
    Hero& hero = world.hero;
    SpecialPickup& pickup = world.pickup;
    if (hero.inPlay != 1 || pickup.active != 1 || std::fabs(hero.x - pickup.x + TOUCH_OFFSET_X) >= TOUCH_REACH
        || std::fabs(hero.y - pickup.y + TOUCH_OFFSET_Y) >= TOUCH_REACH)
        return;
    // Restarts the hidden wait; the kind is left alone for the switch below.
    pickup.active = pickup.timer = 0;
    switch (pickup.kind) {
    case PickupKind::SCORE_500:
        hero.score += PICKUP_SMALL_POINTS;
        frame.sound(SoundId::PICKUP_500);
        break;
    case PickupKind::SCORE_1000:
        hero.score += PICKUP_LARGE_POINTS;
        frame.sound(SoundId::PICKUP_1000);
        break;
    case PickupKind::SLOW_ENEMIES:
        game.slowActive = 1;
        // Set, not added: a second slow pickup brings the count back to 1000.
        game.slowTimer = SLOW_FRAMES;
        frame.sound(SoundId::PICKUP_SLOW);
        break;
    case PickupKind::SKIP_STAGE:
        // Counts the whole stage as eaten while uneaten items stay alive. tryEat still scores
        // those, but returns before it counts them or calls clearStage, so no stars are thrown.
        game.foodEaten = game.foodTotal;
        game.stageCleared = 0;
        game.clearTimer = SKIP_CLEAR_TIMER;
        frame.sound(SoundId::PICKUP_SKIP);
        break;
    case PickupKind::EXTRA_LIFE:
        hero.lives += 1;
        frame.sound(SoundId::PICKUP_LIFE);
        break;
    }
}
