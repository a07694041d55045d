#pragma once
#include "state/image_buffer.h"
#include "state/sprite_sheet.h"

// The near layer is the top 74 rows of its picture.
constexpr int NEAR_LAYER_ROWS = 74;

// The picture buffers and sprite sheets every screen shares; loading overwrites
// them in place.
extern ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer1;
extern ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer2;
extern ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer3;
extern ImageBuffer<FRONT_PICTURE_CAPACITY> frontImage;

extern SpriteSheet mainSheet;
extern SpriteSheet baseSheet;
extern SpriteSheet enemySheet;
extern SpriteSheet stripSheet;
extern SpriteSheet fontSheet;
