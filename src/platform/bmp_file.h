#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_services.h"

constexpr uint32_t SCREEN_BMP_SIZE = 65078;
constexpr uint32_t SCREEN_BMP_PIXEL_OFFSET = 1078;

// A 320 x 200 page as an 8-bit Windows bitmap, colours as 0xRRGGBB.
std::vector<uint8_t> encodeScreenBmp(const Page& page, const ShownColours& colours);
