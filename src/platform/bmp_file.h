#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/display_services.h"

// A 320 x 200 page as an 8-bit Windows bitmap, colours as 0xRRGGBB.
std::vector<uint8_t> encodeScreenBmp(const Page& page, const ShownColours& colours);
