#pragma once
#include <cstdint>
#include <vector>

#include "palette_source.h"
#include "pixel_art.h"

// The sizes a desktop looks for in the hicolor icon theme.
constexpr int ICON_SIZES[] = { 16, 32, 48, 64, 128, 192, 256, 512 };

// A square RGBA icon of `size` pixels of a sprite frame: its drawn part centred,
// blown up by whole pixels so the pixel art stays crisp, or averaged down when
// the icon is smaller than the sprite. Colour 0 is transparent.
std::vector<uint8_t> iconPixels(const Frame& frame, const NamedPalette& palette, int size);
