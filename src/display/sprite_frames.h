#pragma once
#include <cstdint>

// The frames of the shared sheets that the game and the asset builder both name.
// Frames count from 1.

// Graphic/MAIN.spr: the hero, the pickups, the menu's sky.
namespace mainFrames
{
constexpr int32_t WALKING_RIGHT = 1; // 1..4, by the walking phase
constexpr int32_t WALKING_LEFT = 5; // 5..8
constexpr int32_t SQUASHED = 9; // the first frame of a fall; riding a pod low
constexpr int32_t LAUNCHED = 10; // 10..13: riding a pod up, higher and higher
constexpr int32_t RISING = 11;
constexpr int32_t SLOWING = 12;
constexpr int32_t TUCKED = 13; // at the top of a ride; frozen before and after the dance
constexpr int32_t FALLING = 14; // through a pit, or riding a pod down
constexpr int32_t DYING = 15; // 15..18
constexpr int32_t PICKUP_BEFORE = 18; // a pickup of kind k is frame 18 + k (19..23)
constexpr int32_t SMALL_CLOUD = 24;
constexpr int32_t BIG_CLOUD = 25;
constexpr int32_t BALLOON = 26;
constexpr int32_t DRIFTER_BEFORE = 23; // the menu's drifters are frames 24..26
constexpr int32_t DANCE = 27; // 27..35: the victory dance
constexpr int32_t DANCE_LAST = 35;
constexpr int32_t LAST = 35;
} // namespace mainFrames

// Graphic/W1BASE.spr, W2BASE.spr, W3BASE.spr: the tiles 1..13, then the rest.
namespace baseFrames
{
constexpr int32_t TILE_MIDDLE = 1; // 1, 2 and the variants 10..13
constexpr int32_t TILE_LEFT_END = 3; // 3, 4
constexpr int32_t TILE_RIGHT_END = 5; // 5..7
constexpr int32_t TILE_SINGLE = 8; // 8, 9
constexpr int32_t FOOD_A = 14; // each world's two foods
constexpr int32_t FOOD_B = 15;
constexpr int32_t POD_AT_REST = 16; // 16, 17, 18 brown; each colour after it 3 further
constexpr int32_t POD_HALF_PRESSED = 17;
constexpr int32_t POD_FULLY_PRESSED = 18;
constexpr int32_t POD_COLOUR_STEP = 3;
constexpr int32_t FOOD_A_BITTEN = 28; // the pop of an eaten food
constexpr int32_t FOOD_B_BITTEN = 29;
constexpr int32_t STAR = 30; // 30..34
constexpr int32_t FLYER_BEFORE = 36; // stage 2's flyers: 36 + walking phase + 0 or 4
constexpr int32_t SMOKE = 37; // stage 3's crater smoke, thinning: 37, 38, 39
constexpr int32_t SMOKE_THIN = 38;
constexpr int32_t SMOKE_THINNEST = 39;
constexpr int32_t WEATHER = 41; // a raindrop or a snowflake
} // namespace baseFrames

// PFONT1.FNT: glyph g of character code g + 32 is frame g + 1.
namespace fontFrames
{
constexpr int32_t CURSOR = 11; // the glyph of '*', the menus' cursor
constexpr int32_t CELL_MARKER = 97; // after the 96 glyphs: the name grid's cell marker
} // namespace fontFrames
