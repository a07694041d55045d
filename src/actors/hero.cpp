#include "actors/hero.h"

#include <cmath>

#include "actors/pods.h"
#include "actors/walking.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

// Above this height the limited view stops following the hero up.
constexpr float VIEW_TOP_Y = 70;
constexpr float POD_ENTRY_LEFT_X = 6;
constexpr float POD_ENTRY_RIGHT_X = 286;
// The death frames are larger than the walking ones and drawn up and to the left.
constexpr float DEATH_SHIFT_X = 18;
constexpr float DEATH_SHIFT_Y = 14;
constexpr float DEATH_JUMP_VY = float(1.3);
constexpr float DEATH_DRIFT = float(1.4);
constexpr int32_t DEATH_TIMER_STEP = 2;
constexpr int32_t DEATH_TIMER_END = 300; // 150 frames

struct DanceStep {
    int32_t fromTimer;
    int32_t frame;
};
// The victory dance, by clearTimer: 13 until 100, then a frame every 10, the last
// one held until 210.
constexpr DanceStep DANCE[] = { { 0, mainFrames::TUCKED }, { 100, 27 }, { 110, 28 }, { 120, 29 }, { 130, 30 },
    { 140, 31 }, { 150, 32 }, { 160, 33 }, { 170, 34 }, { 180, 35 }, { 210, mainFrames::TUCKED } };

bool stageCleared()
{
    return game.foodEaten == game.foodTotal;
}

// The view follows the hero's y of the previous frame; the limited view stops
// near the top of the playfield.
void scrollView(const Hero& hero)
{
    float bottom = float(game.scrollLimitY + 100);
    if (hero.y >= bottom)
        game.scrollY = game.scrollLimitY;
    else if (settings.scrollMode == 1 || hero.y > VIEW_TOP_Y)
        game.scrollY = int32_t(std::nearbyint(hero.y - 100.0f));
}

void walk(Hero& hero)
{
    DisplayServices& d = display();
    bool right = d.keyDown(scan::RIGHT), left = d.keyDown(scan::LEFT);
    if (right && !left)
        hero.facing = Facing::RIGHT;
    if (left && !right)
        hero.facing = Facing::LEFT;
    if (hero.facing == Facing::RIGHT) {
        hero.x += hero.walkSpeed;
        hero.frame = game.heroWalkPhase;
    } else {
        hero.x -= hero.walkSpeed;
        hero.frame = game.heroWalkPhase + mainFrames::WALKING_LEFT - 1;
    }
    hero.col = floorColumn(hero.x, hero.facing, hero.row);
    testWalkerFloor(hero, hero.facing, HeroMotion::FALLING);
}

void enterPod(Hero& hero)
{
    if (hero.motion != HeroMotion::WALKING || (hero.x >= POD_ENTRY_LEFT_X && hero.x <= POD_ENTRY_RIGHT_X))
        return;
    hero.x = hero.x < POD_ENTRY_LEFT_X ? POD_LEFT_X : POD_RIGHT_X;
    hero.motion = HeroMotion::BOUNCING;
    hero.frame = mainFrames::SQUASHED;
    hero.vy = FALL_START_VY;
}

// False when the hero died on a red pod: nothing more of it is drawn this frame.
bool move(Hero& hero)
{
    scrollView(hero);
    bool landedNow = hero.motion == HeroMotion::FALLING
        && fallWalker(hero, hero.facing, HeroMotion::WALKING, HeroMotion::FALLING);
    if (hero.motion == HeroMotion::WALKING && !landedNow)
        walk(hero);
    enterPod(hero);
    return rideHeroPod(hero);
}

int32_t danceFrame(int32_t clearTimer)
{
    int32_t frame = mainFrames::TUCKED;
    for (const DanceStep& step : DANCE)
        if (clearTimer >= step.fromTimer)
            frame = step.frame;
    return frame;
}

void draw(Hero& hero)
{
    if (stageCleared())
        hero.frame = danceFrame(game.clearTimer);
    if (hero.frame >= 1)
        display().putImage(
            hero.x, hero.y - float(game.scrollY), frameImage(mainSheet, hero.frame), PutMode::TRANSPARENT);
    pressPods(hero.x, hero.y);
}

} // namespace

void updateHero()
{
    Hero& hero = world.hero;
    if (!stageCleared() || hero.motion == HeroMotion::FALLING) {
        if (hero.inPlay == 0)
            return;
        if (!move(hero))
            return;
    }
    draw(hero);
}

void loseLife(Facing drift)
{
    Hero& hero = world.hero;
    hero.lives -= 1;
    hero.x -= DEATH_SHIFT_X;
    hero.y -= DEATH_SHIFT_Y;
    hero.vy = DEATH_JUMP_VY;
    hero.facing = drift;
    hero.deathTimer = 0;
    hero.inPlay = 0;
}

void updateDeath()
{
    Hero& hero = world.hero;
    if (hero.inPlay != 0)
        return;
    hero.deathTimer += DEATH_TIMER_STEP;
    hero.frame = mainFrames::DYING;
    for (int32_t after : { 90, 170, 260 })
        if (hero.deathTimer > after)
            ++hero.frame;
    hero.x += hero.facing == Facing::RIGHT ? DEATH_DRIFT : -DEATH_DRIFT;
    hero.vy -= 2 * game.gravity;
    hero.y -= 2 * hero.vy;
    if (hero.frame >= 1)
        display().putImage(
            hero.x, hero.y - float(game.scrollY), frameImage(mainSheet, hero.frame), PutMode::TRANSPARENT);
    if (hero.deathTimer != DEATH_TIMER_END)
        return;
    if (hero.lives <= 0) {
        game.gameOver = 1;
        return;
    }
    game.skipRestOfFrame = 1;
    loadStage(LOAD_RESTART);
}
