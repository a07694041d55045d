// The window's icon, blown up from a picture of the game.
#include "platform/sdl/window_icon.h"

#include <algorithm>

namespace
{

constexpr uint32_t OPAQUE = 0xFF000000u;

} // namespace

std::vector<uint32_t> iconPixels(ImageView image, const ShownColours& colours, int side)
{
    int w = image.width(), h = image.height();
    if (!image.valid() || w <= 0 || h <= 0 || side <= 0 || w > side || h > side)
        return {};
    // Whole factors keep each pixel a sharp block, as the game shows it.
    int scale = std::min(side / w, side / h);
    int left = (side - w * scale) / 2, top = (side - h * scale) / 2;
    std::vector<uint32_t> icon(size_t(side) * size_t(side), 0);
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            uint8_t index = image.pixels()[size_t(y / scale) * size_t(w) + size_t(x / scale)];
            if (index != 0)
                icon[size_t(top + y) * size_t(side) + size_t(left + x)] = OPAQUE | colours[index];
        }
    return icon;
}
