// The enemies: chasing the hero along a level, heading for a pod, riding it and
// stepping off where the hero walks; their drawing.
#include "actors/enemies.h"

#include <cmath>

#include "actors/rules.h"
#include "actors/walking.h"
#include "display/sprite_frames.h"
#include "platform/display_services.h"
#include "stages/stage_catalogue.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

// Each look's frames of the enemy sheet: 14 of them, numbered as the hero's.
constexpr int32_t LOOK_FRAMES = 14;
constexpr int32_t STANDING_RIGHT = 2;
constexpr int32_t STANDING_LEFT = 6;
// Pod users head for the right pod from the right of the middle.
constexpr float MIDDLE_X = 170;
// A pod user changes level when the walking hero is this far above or below.
constexpr float OTHER_LEVEL_DY = 40;
constexpr float NEAR_ENOUGH_DX = 100;

// The walking phase of this world's beat: later worlds step their legs faster.
int32_t walkPhase()
{
    const StageInfo* info = stageInfo(game.stage);
    Beat beat = info ? info->beat : Beat::TICK_14;
    return beat == Beat::TICK_12 ? game.enemyWalkPhase2
        : beat == Beat::TICK_10  ? game.enemyWalkPhase3
                                 : game.enemyWalkPhase1;
}

// A step in its direction, which stops once the stage is cleared, then the floor test.
void walk(Enemy& e, float divisor)
{
    bool cleared = allFoodEaten();
    if (e.dir == Facing::RIGHT) {
        if (!cleared)
            e.x += e.speed / divisor;
        e.frame = cleared ? STANDING_RIGHT : walkPhase();
    } else {
        if (!cleared)
            e.x -= e.speed / divisor;
        e.frame = cleared ? STANDING_LEFT : walkPhase() + mainFrames::WALKING_LEFT - 1;
    }
    e.col = floorColumn(e.x, e.dir, e.row);
    testWalkerFloor(e, e.dir, EnemyMotion::FALLING);
}

void walkOnLevel(Enemy& e, float divisor)
{
    const Hero& hero = world.hero;
    bool landedNow = e.motion == EnemyMotion::FALLING
        && fallWalker(e, e.dir, EnemyMotion::CHASING, EnemyMotion::FALLING);
    if (e.motion == EnemyMotion::CHASING && !landedNow) {
        e.dir = hero.x > e.x ? Facing::RIGHT : Facing::LEFT;
        walk(e, divisor);
    }
    bool heroWalking = hero.motion == HeroMotion::WALKING;
    if (e.motion == EnemyMotion::CHASING && heroWalking && std::fabs(e.y - hero.y) > OTHER_LEVEL_DY
        && std::fabs(e.x - hero.x) < NEAR_ENOUGH_DX && e.behaviour == EnemyBehaviour::POD_USER)
        e.motion = EnemyMotion::TO_POD;
    if (e.motion == EnemyMotion::TO_POD) {
        e.dir = e.x > MIDDLE_X ? Facing::RIGHT : Facing::LEFT;
        if (std::fabs(e.y - hero.y) <= OTHER_LEVEL_DY && heroWalking)
            e.motion = EnemyMotion::CHASING;
        walk(e, divisor);
    }
}

void enterPod(Enemy& e)
{
    bool toPod = e.motion == EnemyMotion::TO_POD, chasing = e.motion == EnemyMotion::CHASING;
    bool left = (toPod || chasing) && e.x < POD_ENTRY_LEFT_X;
    bool right = (toPod && e.x > POD_ENTRY_RIGHT_X) || (chasing && e.x > CHASER_ENTRY_RIGHT_X);
    if (!left && !right)
        return;
    e.motion = EnemyMotion::BOUNCING;
    e.x = left ? POD_LEFT_X : POD_RIGHT_X;
    e.frame = mainFrames::SQUASHED;
    e.vy = FALL_START_VY;
}

// Rising past the level the hero walks on, toward the hero, an enemy may step
// off: a plain chaser one time in two, a pod user always.
void stepOff(Enemy& e, Random& random)
{
    const Hero& hero = world.hero;
    bool onLeft = e.x < POD_SIDE_X;
    bool onRight = e.x > POD_SIDE_X;
    bool heroAhead = (onLeft && hero.x > e.x) || (onRight && hero.x < e.x);
    if (hero.inPlay != 1 || !heroAhead || std::fabs(hero.x - e.x) <= STEP_OFF_AWAY)
        return;
    for (int32_t level = 0; level <= game.lastLevelRow; ++level) {
        int32_t draw = randomInt(random, 1, 2);
        if (e.behaviour == EnemyBehaviour::POD_USER)
            draw = 2;
        float line = float(TILE_HEIGHT * level + 1);
        if (std::fabs(e.y - float(TILE_HEIGHT * level)) >= STEP_OFF_WINDOW || hero.y != line || draw != 2
            || allFoodEaten())
            continue;
        e.y = line;
        e.motion = EnemyMotion::CHASING;
        e.dir = onLeft ? Facing::RIGHT : Facing::LEFT;
        e.x = onLeft ? STEP_OFF_LEFT_X : ENEMY_STEP_OFF_RIGHT_X;
        return;
    }
}

void ridePod(Enemy& e, Random& random)
{
    if (e.motion == EnemyMotion::POD_CONTACT) {
        e.frame = mainFrames::FALLING;
        e.motion = EnemyMotion::BOUNCING;
        e.vy = e.bounceSpeed;
    }
    if (e.motion != EnemyMotion::BOUNCING)
        return;
    e.frame = rideFrame(e.y, e.vy);
    e.vy -= game.enemyPodGravity;
    e.y -= e.vy;
    if (e.y > float(game.scrollLimitY + POD_CONTACT_BELOW_LIMIT))
        e.motion = EnemyMotion::POD_CONTACT;
    if (e.vy > 0)
        stepOff(e, random);
}

// The slow pickup halves the enemies' steps for 1000 frames.
float slowDivisor()
{
    if (game.slowActive != 1)
        return 1;
    if (--game.slowTimer < 1)
        game.slowActive = 0;
    return 2;
}

} // namespace

void updateEnemies(FrameRecord& frame)
{
    float divisor = slowDivisor();
    game.podFrame = { baseFrames::POD_AT_REST, baseFrames::POD_AT_REST };
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        Enemy& e = world.enemies[i];
        if (e.active != 1)
            continue;
        walkOnLevel(e, divisor);
        enterPod(e);
        ridePod(e, frame.random);
        // The frame kept is the sheet's, with the look's offset: the contact test reads it.
        e.frame += LOOK_FRAMES * (e.look - 1);
        pressPods(e.x, e.y);
    }
}

void drawEnemies(const FrameRecord& frame)
{
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        if (e.active == 1 && e.frame >= 1)
            display().putImage(
                e.x, e.y - float(frame.mapScrollY), frameImage(enemySheet, e.frame), PutMode::TRANSPARENT);
    }
}
