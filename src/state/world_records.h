#pragma once
#include <cstdint>
#include <string>

#include "state/fixed_table.h"

// Playfield geometry: cells of 32 x 47, walking lines at y = 47r + 1, no sideways scroll.
constexpr int TILE_WIDTH = 32;
constexpr int TILE_HEIGHT = 47;
// The stage map is 21 x 21 cells, columns and rows 0..20.
constexpr int MAP_CELLS = 21;
constexpr int MAP_LAST_INDEX = MAP_CELLS - 1;
// A food item of cell (c, r) sits at x 32c + 11, y 47r + 12.
constexpr int FOOD_CELL_X = 11;
constexpr int FOOD_CELL_Y = 12;

enum class HeroMotion : int32_t { POD_CONTACT = 1, WALKING = 2, BOUNCING = 3, FALLING = 4 };
// 1 to 4 mean what they mean for the hero.
enum class EnemyMotion : int32_t { POD_CONTACT = 1, CHASING = 2, BOUNCING = 3, FALLING = 4, TO_POD = 6 };
enum class EnemyBehaviour : int32_t { CHASER = 1, POD_USER = 2 };
enum class Facing : int32_t { RIGHT = 1, LEFT = 2 };
enum class PickupKind : int32_t {
    SCORE_500 = 1,
    SCORE_1000 = 2,
    SLOW_ENEMIES = 3,
    SKIP_STAGE = 4,
    EXTRA_LIFE = 5
};
enum class EffectKind : int32_t { FOOD_POP = 1, SPARK = 2, WEATHER = 6, FAR_WEATHER = 7 };

struct Hero {
    float x = 0, y = 0;
    float walkSpeed = 0;
    int32_t inPlay = 0;
    int32_t score = 0;
    float vy = 0;
    int32_t frame = 0;
    Facing facing {};
    HeroMotion motion {};
    int32_t col = 0, row = 0;
    int32_t fallStartY = 0;
    int32_t lives = 0;
    int32_t deathTimer = 0;
    std::string playerName;

    bool operator==(const Hero&) const = default;
};

struct Enemy {
    float x = 0, y = 0;
    float speed = 0;
    int32_t active = 0;
    float vy = 0;
    int32_t frame = 0;
    int32_t look = 0;
    Facing dir {};
    EnemyMotion motion {};
    int32_t col = 0, row = 0;
    int32_t fallStartY = 0;
    float bounceSpeed = 0;
    EnemyBehaviour behaviour {};

    bool operator==(const Enemy&) const = default;
};

struct FoodItem {
    float x = 0, y = 0;
    int32_t alive = 0;
    int32_t bobGroup = 0;

    bool operator==(const FoodItem&) const = default;
};

struct StripItem {
    float x = 0, y = 0;
    float speed = 0;

    bool operator==(const StripItem&) const = default;
};

struct DecorItem {
    float x = 0, y = 0;
    float speed = 0;
    float riseSpeed = 0;
    int32_t frame = 0;
    int32_t layer = 0;

    bool operator==(const DecorItem&) const = default;
};

struct SpecialPickup {
    float x = 0, y = 0;
    int32_t active = 0;
    int32_t frame = 0;
    PickupKind kind {};
    int32_t timer = 0;

    bool operator==(const SpecialPickup&) const = default;
};

struct Effect {
    float x = 0, y = 0;
    float drift = 0;
    float vy = 0;
    int32_t homeX = 0;
    int32_t frame = 0;
    EffectKind kind {};
    int32_t dir = 0;
    int32_t life = 0;
    int32_t active = 0;

    bool operator==(const Effect&) const = default;
};

// Table sizes. Each table has a record or two more than the game uses, which
// stay untouched.
constexpr int ENEMY_RECORDS = 7;
constexpr int FOOD_RECORDS = 71;
constexpr int EFFECT_RECORDS = 102;
constexpr int STRIP_RECORDS = 42;
constexpr int DECOR_RECORDS = 9;

// Only enemies 1..4 move, draw and touch the hero.
constexpr int ENEMY_SLOTS = 4;
// Every load clears enemies 1..5: one past the slots in play, as the rule has it.
constexpr int ENEMIES_CLEARED = 5;
// At most 70 food items: records 1..70, one left over.
constexpr int FOOD_SLOTS = 70;
// Entering a stage marks food 1..50 eaten; items past the new foodTotal are never
// read, so the records above 50 may keep an earlier stage's values.
constexpr int FOOD_CLEARED = 50;
constexpr int EFFECT_SLOTS = 100;
// The water or lava surface: 8 rows of 5 pieces.
constexpr int STRIP_ROWS = 8;
constexpr int STRIP_PIECES_PER_ROW = 5;
constexpr int STRIP_SLOTS = STRIP_ROWS * STRIP_PIECES_PER_ROW;
static_assert(STRIP_SLOTS < STRIP_RECORDS);

// Everything that lives on the playfield. The stage's food frames are kept with
// the catalogue values they come from.
struct World {
    Hero hero;
    FixedTable<Enemy, ENEMY_RECORDS> enemies;
    FixedTable<FoodItem, FOOD_RECORDS> food;
    SpecialPickup pickup;
    FixedTable<Effect, EFFECT_RECORDS> effects;
    FixedTable<StripItem, STRIP_RECORDS> stripItems;
    FixedTable<DecorItem, DECOR_RECORDS> decorItems;
    int32_t foodFrame = 0;
    int32_t foodPopFrame = 0;

    bool operator==(const World&) const = default;
};

extern World world;

// Puts a particle into the lowest free effect record 1..100 and gives its number;
// with none free, nothing happens and the answer is 0.
int spawnEffect(EffectKind kind, float x, float y, int32_t life, float vy, int32_t dir, float drift);
