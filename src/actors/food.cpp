// Food: eating it, the stage cleared by the last item, and its drawing.
#include "actors/food.h"

#include <cmath>

#include "actors/rules.h"
#include "actors/walking.h"
#include "platform/display_services.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

constexpr int32_t POP_LIFE = 500;
constexpr float POP_VY = 1.0f;
constexpr float POP_DRIFT = float(0.2);
// Clearing moves the hero back a little for its dance, and the timer starts at 20.
constexpr float CLEAR_STEP_BACK = 4;
constexpr int32_t CLEAR_TIMER_START = 20;
constexpr float STAR_VY = float(1.5);

struct Star {
    float dx, dy;
    int32_t dir;
    float drift;
};
// Five stars thrown from the hero: two low, two higher, one straight up.
constexpr Star STARS[] = {
    { 9, 10, 1, POP_DRIFT },
    { 9, 10, 2, POP_DRIFT },
    { 7, 5, 1, POP_DRIFT },
    { 11, 5, 2, POP_DRIFT },
    { 9, 3, 0, 0.0f },
};

int32_t bobPhaseOf(int32_t group)
{
    return group == 1 ? game.bobPhase1 : group == 2 ? game.bobPhase2 : group == 3 ? game.bobPhase3 : 0;
}

void clearStage()
{
    Hero& hero = world.hero;
    hero.x -= CLEAR_STEP_BACK;
    game.stageCleared = 1;
    game.clearTimer = CLEAR_TIMER_START;
    for (const Star& star : STARS)
        spawnEffect(
            EffectKind::SPARK, hero.x + star.dx, hero.y + star.dy, POP_LIFE, STAR_VY, star.dir, star.drift);
}

} // namespace

void updateFood(FrameRecord& frame)
{
    bool clearedBefore = allFoodEaten();
    for (int i = 1; i <= game.foodTotal && i <= FOOD_SLOTS; ++i)
        if (world.food[i].alive == 1 && tryEat(i)) {
            frame.eatenNow[size_t(i)] = true;
            frame.sound(SoundId::EAT);
        }
    if (!clearedBefore && allFoodEaten())
        frame.sound(SoundId::STAGE_CLEAR);
}

bool tryEat(int index)
{
    const Hero& hero = world.hero;
    FoodItem& item = world.food[index];
    if (hero.inPlay != 1 || std::fabs(hero.x - item.x + EAT_OFFSET_X) >= EAT_REACH
        || std::fabs(hero.y - item.y + EAT_OFFSET_Y) >= EAT_REACH)
        return false;
    spawnEffect(EffectKind::FOOD_POP, item.x, item.y, POP_LIFE, POP_VY, int32_t(hero.facing), POP_DRIFT);
    item.alive = 0;
    world.hero.score += FOOD_POINTS;
    if (allFoodEaten())
        return true; // left over after the skip pickup: the stage stays skipped
    ++game.foodEaten;
    if (allFoodEaten())
        clearStage();
    return true;
}

void drawFood(const FrameRecord& frame)
{
    for (int i = 1; i <= game.foodTotal && i <= FOOD_SLOTS; ++i) {
        const FoodItem& item = world.food[i];
        if (item.alive != 1 && !frame.eatenNow[size_t(i)])
            continue;
        float offset = float(bobPixels(bobPhaseOf(item.bobGroup)));
        display().putImage(item.x, item.y - float(frame.mapScrollY) + offset,
            frameImage(baseSheet, world.foodFrame), PutMode::TRANSPARENT);
    }
}
