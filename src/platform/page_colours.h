#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/display_services.h"

// A page of palette indices as opaque 0xAARRGGBB pixels, rows pitchPixels apart:
// what the window uploads at every retrace.
void colourPage(const Page& page, const ShownColours& colours, uint32_t* pixels, size_t pitchPixels);
