// The loaded picture buffers and sprite sheets.
#include "state/pictures.h"

ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer1;
ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer2;
ImageBuffer<FULL_PICTURE_CAPACITY> bgLayer3;
ImageBuffer<FRONT_PICTURE_CAPACITY> frontImage;

SpriteSheet mainSheet;
SpriteSheet baseSheet;
SpriteSheet enemySheet;
SpriteSheet stripSheet;
SpriteSheet fontSheet;
