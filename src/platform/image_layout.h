#pragma once
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

// Some C libraries (emscripten's musl) name the memory page PAGE_SIZE; ours is the
// screen's, and <climits> is in already, so it cannot come back.
#ifdef PAGE_SIZE
#undef PAGE_SIZE
#endif

// The binary layouts of the game's screen, pictures, palettes and screenshots, in
// one place for the game, the asset builder and the tests.

constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 200;
constexpr int PAGE_SIZE = SCREEN_WIDTH * SCREEN_HEIGHT;

// An image, in memory and in sheets: u16 width x 8 + bytes per pixel, u16 height,
// then one palette index per pixel, row by row.
constexpr size_t IMAGE_HEADER_BYTES = 4;
constexpr int BYTES_PER_PIXEL = 1;
constexpr uint16_t imageHeaderWord(int width)
{
    return uint16_t(width * 8 + BYTES_PER_PIXEL);
}
constexpr int imageWidthOf(uint32_t headerWord)
{
    return int(headerWord >> 3);
}
constexpr size_t imageBytes(int width, int height)
{
    return IMAGE_HEADER_BYTES + size_t(width) * size_t(height);
}

// Saved-image files (sheets, the font, pictures): a marker, the length L of the
// data, the L data bytes.
constexpr uint8_t SAVED_IMAGE_SHORT = 0xFD; // marker, u16, u16, u16 L
constexpr size_t SHORT_HEADER_BYTES = 7;
constexpr size_t SHORT_LENGTH_AT = 5;
constexpr uint8_t SAVED_IMAGE_LONG = 0xFE; // marker, u32 L
constexpr size_t LONG_HEADER_BYTES = 5;
constexpr size_t LONG_LENGTH_AT = 1;
// A full-screen picture's data are its pixels; its own palette may follow them as
// 256 entries of r, g, b (levels 0..255) and one unused byte.
constexpr size_t PICTURE_DATA_BYTES = PAGE_SIZE;
constexpr size_t PICTURE_PALETTE_BYTES = 256 * 4;
static_assert(PICTURE_DATA_BYTES <= 0xFFFF, "a picture's length fits the short header");

// Palettes: 256 entries, each r + 256 g + 65536 b of levels 0..63, as palette files
// hold them (little-endian int32).
constexpr int PALETTE_SIZE = 256;
constexpr size_t PALETTE_FILE_BYTES = PALETTE_SIZE * 4;
constexpr int32_t paletteValue(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}
// A 0..255 level as the display's 0..63 one, and back over the full range.
constexpr int level6(uint8_t level8)
{
    return level8 >> 2;
}
constexpr uint32_t level8(int32_t level6)
{
    return uint32_t(std::clamp(level6, 0, 63) * 255 + 31) / 63;
}

// The screenshot: an 8-bit BMP of the whole screen with its 256 colours.
constexpr uint32_t BMP_FILE_HEADER_BYTES = 14;
constexpr uint32_t BMP_INFO_HEADER_BYTES = 40;
constexpr uint32_t SCREEN_BMP_PIXEL_OFFSET = BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES + PALETTE_SIZE * 4;
constexpr uint32_t SCREEN_BMP_SIZE = SCREEN_BMP_PIXEL_OFFSET + PAGE_SIZE;
static_assert(SCREEN_BMP_PIXEL_OFFSET == 1078);
static_assert(SCREEN_BMP_SIZE == 65078);
