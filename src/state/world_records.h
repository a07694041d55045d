#pragma once
#include <cstdint>
#include <string>

#include "state/fixed_table.h"

// Playfield geometry: cells of 32 x 47, walking lines at y = 47r + 1, no sideways scroll.
constexpr int TILE_WIDTH = 32;
constexpr int TILE_HEIGHT = 47;
constexpr int MAP_CELLS = 21;

enum HeroMotion : int32_t { POD_CONTACT = 1, WALKING = 2, BOUNCING = 3, FALLING = 4 };
namespace EnemyMotion
{
constexpr int32_t CHASING = 2;
constexpr int32_t TO_POD = 6;
} // namespace EnemyMotion
enum PickupKind : int32_t { SCORE_500 = 1, SCORE_1000 = 2, SLOW_ENEMIES = 3, SKIP_STAGE = 4, EXTRA_LIFE = 5 };
enum EffectKind : int32_t { FOOD_POP = 1, SPARK = 2, WEATHER = 6, FAR_WEATHER = 7 };

struct Hero {
    float x = 0, y = 0;
    float walkSpeed = 0;
    int32_t inPlay = 0;
    int32_t score = 0;
    float vy = 0;
    int32_t frame = 0;
    int32_t facing = 0;
    int32_t motion = 0;
    int32_t col = 0, row = 0;
    int32_t fallStartY = 0;
    int32_t lives = 0;
    int32_t deathTimer = 0;
    std::string playerName;
};

struct Enemy {
    float x = 0, y = 0;
    float speed = 0;
    int32_t active = 0;
    float vy = 0;
    int32_t frame = 0;
    int32_t look = 0;
    int32_t dir = 0;
    int32_t motion = 0;
    int32_t col = 0, row = 0;
    int32_t fallStartY = 0;
    float bounceSpeed = 0;
    int32_t behaviour = 0;
};

struct FoodItem {
    float x = 0, y = 0;
    int32_t alive = 0;
    int32_t bobGroup = 0;
};

struct StripItem {
    float x = 0, y = 0;
    float speed = 0;
};

struct DecorItem {
    float x = 0, y = 0;
    float speed = 0;
    float riseSpeed = 0;
    int32_t frame = 0;
    int32_t layer = 0;
};

struct SpecialPickup {
    float x = 0, y = 0;
    int32_t active = 0;
    int32_t frame = 0;
    int32_t kind = 0;
    int32_t timer = 0;
};

struct Effect {
    float x = 0, y = 0;
    float drift = 0;
    float vy = 0;
    int32_t homeX = 0;
    int32_t frame = 0;
    int32_t kind = 0;
    int32_t dir = 0;
    int32_t life = 0;
    int32_t active = 0;
};

constexpr int ENEMY_SLOTS = 4;
constexpr int EFFECT_SLOTS = 100;

// Everything that lives on the playfield. The stage's food frames are kept with
// the catalogue values they come from.
struct World {
    Hero hero;
    FixedTable<Enemy, 7> enemies;
    FixedTable<FoodItem, 71> food;
    SpecialPickup pickup;
    FixedTable<Effect, 102> effects;
    FixedTable<StripItem, 42> stripItems;
    FixedTable<DecorItem, 9> decorItems;
    int32_t foodFrame = 0;
    int32_t foodPopFrame = 0;
};

extern World world;

// Puts a particle into the lowest free effect record 1..100 and gives its number;
// with none free, nothing happens and the answer is 0.
int spawnEffect(int32_t kind, float x, float y, int32_t life, float vy, int32_t dir, float drift);
