#pragma once
#include <cstdint>

#include "state/world_records.h"

// The rules the hero, the enemies and the automatic player share, in one place.
// Each says where it is used.

// Recordings name the rules they were made under and replay only under the same.
// Raise this with any change that makes a recording replay differently (a rule,
// a level, the random numbers, what is polled when), not with every release.
constexpr uint16_t RULES_VERSION = 1;

// Pods. An actor x below POD_SIDE_X is on the left pod's side, above it on the
// right's (pods, walking, enemies, bot). Riders sit at these x (hero, enemies).
constexpr float POD_SIDE_X = 100;
constexpr float POD_LEFT_X = -2;
constexpr float POD_RIGHT_X = 286;
// A walker steps onto a pod left of this x or right of the other (hero, pod
// users); a plain chaser takes the right pod a pixel earlier (enemies).
constexpr float POD_ENTRY_LEFT_X = 6;
constexpr float POD_ENTRY_RIGHT_X = 286;
constexpr float CHASER_ENTRY_RIGHT_X = 285;
// Below scrollLimitY + this a rider has hit the bottom of its pod (pods, enemies, bot).
constexpr int32_t POD_CONTACT_BELOW_LIMIT = 155;
// Every contact throws the hero up this fast: about 272 pixels, to y -27 (pods, bot).
constexpr float HERO_BOUNCE_SPEED = float(3.3);

// Stepping off a rising pod: within this many pixels of a walking line (pods,
// enemies, bot), onto these x (hero); an enemy steps off on the right at 285.
constexpr float STEP_OFF_WINDOW = 4;
constexpr float STEP_OFF_LEFT_X = 6;
constexpr float STEP_OFF_RIGHT_X = 286;
constexpr float ENEMY_STEP_OFF_RIGHT_X = 285;
// An enemy steps off only toward a hero more than this far away (enemies).
constexpr float STEP_OFF_AWAY = 30;

// A walker's sprite: the floor under it is looked for below these x of it, the
// back and the front edge as it walks right (walking, bot).
constexpr float WALKER_BACK_EDGE = 6;
constexpr float WALKER_FRONT_EDGE = 26;

// Falls. No fall begins at x of 30 or less nor at 247 or more: the ends of a level
// always hold (walking, bot). A fall starts at this speed, a little hop (walking,
// hero, enemies, pods).
constexpr float FIRST_PIT_X = 30;
constexpr float LAST_PIT_X = 247;
constexpr float FALL_START_VY = -1.0f;

// Eating: the hero eats an item when |hero x - x + 5| and |hero y - y + 18| are
// both under 10 (food, bot).
constexpr float EAT_REACH = 10;
constexpr float EAT_OFFSET_X = 5;
constexpr float EAT_OFFSET_Y = 18;

// Points (food, pickup, the game loop).
constexpr int32_t FOOD_POINTS = 15;
constexpr int32_t PICKUP_SMALL_POINTS = 500;
constexpr int32_t PICKUP_LARGE_POINTS = 1000;
constexpr int32_t STAGE_CLEARED_BONUS = 300;
constexpr int32_t LAST_STAGE_BONUS = 500;

// Only a chasing or falling enemy in play bites (contacts, bot).
inline bool enemyBites(const Enemy& e)
{
    return e.active == 1 && (e.motion == EnemyMotion::CHASING || e.motion == EnemyMotion::FALLING);
}
