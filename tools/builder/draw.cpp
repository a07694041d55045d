// Drawing on a frame: rectangles, discs, outlines, ordered dithering.
#include "draw.h"

#include <algorithm>

void fillRect(Frame& f, int x, int y, int w, int h, uint8_t colour)
{
    // Clipping sits in the loop bounds, so a rectangle wholly outside, or with no size, draws
    // nothing.
    for (int yy = std::max(0, y); yy < std::min(f.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(f.width, x + w); ++xx)
            f.at(xx, yy) = colour;
}

void fillDisc(Frame& f, double cx, double cy, double r, uint8_t colour)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // Distances run from pixel centres, so a disc centred on a whole coordinate comes out
            // symmetric: around cx = 2, columns 1 and 2 are both 0.5 away.
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                f.at(x, y) = colour;
        }
}

void addOutline(Frame& f, uint8_t colour)
{
    // Neighbours are tested in a copy; otherwise fresh outline pixels would count as drawn and the
    // outline would spread.
    Frame before = f;
    auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < f.width && y < f.height && before.at(x, y) != 0;
    };
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (!drawn(x, y) && (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                f.at(x, y) = colour;
}

uint8_t dither(int x, int y, double t, uint8_t a, uint8_t b)
{
    static constexpr int BAYER[4][4]
        = { { 0, 8, 2, 10 }, { 12, 4, 14, 6 }, { 3, 11, 1, 9 }, { 15, 7, 13, 5 } };
    // t = 0.5 gives 8, above eight of the sixteen thresholds, so half the pixels take b.
    return t * 16.0 > BAYER[y & 3][x & 3] + 0.5 ? b : a;
}
