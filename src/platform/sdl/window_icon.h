#pragma once
#include <cstdint>
#include <vector>

#include "platform/display_services.h"

// The window's icon from one of the game's pictures: a square of side pixels,
// 0xAARRGGBB row by row, the picture blown up by the largest whole factor that
// fits and centred, its colour 0 see-through. Empty when the picture is not
// valid or larger than the square.
std::vector<uint32_t> iconPixels(ImageView image, const ShownColours& colours, int side);
