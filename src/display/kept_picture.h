#pragma once
#include <array>

#include "platform/display_services.h"

// Both pages and the palette, kept while something else draws over the game and
// put back as they were.
struct KeptPicture {
    std::array<Page, 2> pages {};
    std::array<int32_t, PALETTE_SIZE> palette {};
};

KeptPicture keepPicture();
// The pages, and the palette unless `withPalette` is false; the work page is then 1.
void putBackPicture(const KeptPicture& kept, bool withPalette = true);
