// A page turned into 32-bit colours through the palette.
#include "platform/page_colours.h"

namespace
{

constexpr uint32_t OPAQUE_ALPHA = 0xFF000000u;

} // namespace

void colourPage(const Page& page, const ShownColours& colours, uint32_t* pixels, size_t pitchPixels)
{
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const uint8_t* from = page.data() + y * SCREEN_WIDTH;
        uint32_t* to = pixels + size_t(y) * pitchPixels;
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            to[x] = OPAQUE_ALPHA | colours[from[x]];
    }
}
