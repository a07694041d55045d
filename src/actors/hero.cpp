// The hero: walking, falling and the view that follows it, the victory dance,
// losing a life and the death animation.
#include "actors/hero.h"

#include <cmath>

#include "actors/pods.h"
#include "actors/rules.h"
#include "actors/walking.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

// Above this height the limited view stops following the hero up.
constexpr float VIEW_TOP_Y = 70;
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
// The victory dance, by clearTimer: tucked until 100, then a frame every 10, the
// last one held until 210.
constexpr DanceStep DANCE[] = { { 0, mainFrames::TUCKED }, { 100, mainFrames::DANCE },
    { 110, mainFrames::DANCE + 1 }, { 120, mainFrames::DANCE + 2 }, { 130, mainFrames::DANCE + 3 },
    { 140, mainFrames::DANCE + 4 }, { 150, mainFrames::DANCE + 5 }, { 160, mainFrames::DANCE + 6 },
    { 170, mainFrames::DANCE + 7 }, { 180, mainFrames::DANCE_LAST }, { 210, mainFrames::TUCKED } };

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

void walk(Hero& hero, FrameRecord& frame)
{
    bool right = frame.keyDown(scan::RIGHT), left = frame.keyDown(scan::LEFT);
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
    if (hero.motion == HeroMotion::FALLING)
        frame.sound(SoundId::FALL);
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

// False when the hero died on a red pod: it is not shown again this frame.
bool move(Hero& hero, FrameRecord& frame)
{
    scrollView(hero);
    bool landedNow = hero.motion == HeroMotion::FALLING
        && fallWalker(hero, hero.facing, HeroMotion::WALKING, HeroMotion::FALLING);
    if (hero.motion == HeroMotion::WALKING && !landedNow)
        walk(hero, frame);
    enterPod(hero);
    return rideHeroPod(hero, frame);
}

int32_t danceFrame(int32_t clearTimer)
{
    int32_t frame = mainFrames::TUCKED;
    for (const DanceStep& step : DANCE)
        if (clearTimer >= step.fromTimer)
            frame = step.frame;
    return frame;
}

// Once the stage is cleared the hero stands still where it is, even in mid-air
// on a pod, unless it is falling through a pit: that fall ends first.
bool frozen(const Hero& hero)
{
    return allFoodEaten() && hero.motion != HeroMotion::FALLING;
}

void putHero(const Hero& hero)
{
    if (hero.frame >= 1)
        display().putImage(
            hero.x, hero.y - float(game.scrollY), frameImage(mainSheet, hero.frame), PutMode::TRANSPARENT);
}

} // namespace

void updateHero(FrameRecord& frame)
{
    Hero& hero = world.hero;
    if (!frozen(hero)) {
        if (hero.inPlay == 0)
            return;
        if (!move(hero, frame))
            return;
    }
    if (allFoodEaten())
        hero.frame = danceFrame(game.clearTimer);
    pressPods(hero.x, hero.y);
}

void drawHero()
{
    const Hero& hero = world.hero;
    if (hero.inPlay == 1 || frozen(hero))
        putHero(hero);
}

void loseLife(Facing drift)
{
    Hero& hero = world.hero;
    if (game.practice == 0)
        hero.lives -= 1;
    hero.x -= DEATH_SHIFT_X;
    hero.y -= DEATH_SHIFT_Y;
    hero.vy = DEATH_JUMP_VY;
    hero.facing = drift;
    hero.deathTimer = 0;
    hero.inPlay = 0;
}

DeathOutcome updateDeath(FrameRecord& frame)
{
    Hero& hero = world.hero;
    if (hero.inPlay != 0)
        return DeathOutcome::NONE;
    if (hero.deathTimer == 0)
        frame.sound(SoundId::DEATH);
    hero.deathTimer += DEATH_TIMER_STEP;
    hero.frame = mainFrames::DYING;
    for (int32_t after : { 90, 170, 260 })
        if (hero.deathTimer > after)
            ++hero.frame;
    hero.x += hero.facing == Facing::RIGHT ? DEATH_DRIFT : -DEATH_DRIFT;
    hero.vy -= 2 * game.gravity;
    hero.y -= 2 * hero.vy;
    if (hero.deathTimer != DEATH_TIMER_END)
        return DeathOutcome::NONE;
    return hero.lives <= 0 ? DeathOutcome::GAME_OVER : DeathOutcome::RESTART;
}

void drawDyingHero()
{
    if (world.hero.inPlay == 0)
        putHero(world.hero);
}
