// The game's icon at each size, drawn from a sprite frame of the hero.
#include "hero_icon.h"

#include <algorithm>
#include <array>

namespace
{

struct Box {
    int left, top, width, height;
};

Box drawnBox(const Frame& frame)
{
    int left = frame.width, top = frame.height, right = -1, bottom = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.at(x, y) != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return { 0, 0, 0, 0 };
    return { left, top, right - left + 1, bottom - top + 1 };
}

// The RGBA of a source pixel of the drawn box's square, transparent outside the frame.
std::array<uint8_t, 4> sourceColour(
    const Frame& frame, const NamedPalette& palette, const Box& box, int side, int x, int y)
{
    int fx = box.left - (side - box.width) / 2 + x, fy = box.top - (side - box.height) / 2 + y;
    if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height || frame.at(fx, fy) == 0)
        return { 0, 0, 0, 0 };
    Rgb c = shownRgb(palette.colours[frame.at(fx, fy)], 1.0);
    return { c.r, c.g, c.b, 255 };
}

// Each icon pixel the average of the source pixels it covers, weighted by
// how much of each it covers, colours weighted by their opacity.
std::array<uint8_t, 4> averaged(
    const Frame& frame, const NamedPalette& palette, const Box& box, int side, int size, int x, int y)
{
    std::array<double, 4> sum {};
    for (int sy = y * side / size; sy < ((y + 1) * side + size - 1) / size; ++sy)
        for (int sx = x * side / size; sx < ((x + 1) * side + size - 1) / size; ++sx) {
            double wx
                = std::min(sx + 1.0, (x + 1.0) * side / size) - std::max(double(sx), double(x) * side / size);
            double wy
                = std::min(sy + 1.0, (y + 1.0) * side / size) - std::max(double(sy), double(y) * side / size);
            std::array<uint8_t, 4> c = sourceColour(frame, palette, box, side, sx, sy);
            double weight = wx * wy * c[3] / 255.0;
            for (int k = 0; k < 3; ++k)
                sum[size_t(k)] += c[size_t(k)] * weight;
            sum[3] += weight;
        }
    double cover = double(side) * side / (double(size) * size);
    if (sum[3] <= 0)
        return { 0, 0, 0, 0 };
    return { uint8_t(sum[0] / sum[3] + 0.5), uint8_t(sum[1] / sum[3] + 0.5), uint8_t(sum[2] / sum[3] + 0.5),
        uint8_t(std::min(255.0, 255.0 * sum[3] / cover + 0.5)) };
}

} // namespace

std::vector<uint8_t> iconPixels(const Frame& frame, const NamedPalette& palette, int size)
{
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
    Box box = drawnBox(frame);
    int side = std::max(box.width, box.height);
    if (side == 0)
        return rgba;
    // Whole-pixel steps when the icon is at least the sprite's size; the rest of
    // the square is an even margin.
    int scale = size / side;
    int margin = (size - scale * side) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::array<uint8_t, 4> c = scale > 0
                ? (x - margin < 0 || y - margin < 0 || x - margin >= scale * side
                            || y - margin >= scale * side
                        ? std::array<uint8_t, 4> {}
                        : sourceColour(frame, palette, box, side, (x - margin) / scale, (y - margin) / scale))
                : averaged(frame, palette, box, side, size, x, y);
            std::copy(c.begin(), c.end(), rgba.begin() + std::ptrdiff_t((size_t(y) * size + x) * 4));
        }
    return rgba;
}
