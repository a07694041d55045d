// What the menu and text screen pictures share: night skies, stars, panels.
#include "pictures/screen_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "draw.h"

namespace screen_art
{

// Column x becomes an angle, so columns 0 and 320 fall on the same point of the circle. A larger
// radius travels further through the noise and gives more bumps per width. Needs at least one
// octave, as the sum is divided by the total weight.
double loopNoise(double x, double y, double radius, int octaves, uint32_t seed)
{
    double angle = 2.0 * std::numbers::pi * x / PICTURE_W;
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i, radius *= 2, y *= 2, weight *= 0.5) {
        // The third coordinate (y) shifts the circle so octaves do not line up.
        double u = radius * std::cos(angle) + y * 0.37, v = radius * std::sin(angle) + y;
        sum += noise2(u, v, seed + uint32_t(i) * 977u) * weight;
        total += weight;
    }
    return sum / total;
}

void nightGradient(Frame& f, const NamedPalette& p, int y0, int y1, double top, double bottom)
{
    std::vector<uint8_t> night = ramp(p, "night", 1, 7);
    for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y) {
        // Measured from the unclipped y0, so a gradient that starts above the picture keeps its
        // slope. A single row takes the top shade, which avoids dividing by zero.
        double t = y1 - y0 > 1 ? double(y - y0) / double(y1 - y0 - 1) : 0.0;
        for (int x = 0; x < f.width; ++x)
            f.at(x, y) = rampShade(night, top + (bottom - top) * t, x, y);
    }
}

// Pixels off the picture are dropped silently; wrapped stars and trees at the edges rely on this.
void plot(Frame& f, int x, int y, uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < f.width && y < f.height)
        f.at(x, y) = colour;
}

void drawStar(Frame& f, const NamedPalette& p, int x, int y, int size)
{
    if (size <= 0) {
        plot(f, x, y, size < 0 ? p["night6"] : p["grey11"]);
        return;
    }
    uint8_t arm = size == 1 ? p["night6"] : p["gold4"];
    // Size 1 has one dim pixel per arm. Size 2 has a brighter inner pixel and a darker tip, which
    // makes the sparkle taper.
    for (int d = 1; d <= size; ++d) {
        uint8_t c = d == size ? (size == 1 ? arm : p["gold3"]) : arm;
        plot(f, x - d, y, c);
        plot(f, x + d, y, c);
        plot(f, x, y - d, c);
        plot(f, x, y + d, c);
    }
    plot(f, x, y, size == 1 ? p["grey14"] : p["gold5"]);
}

void scatterStars(Frame& f, const NamedPalette& p, const StarField& field)
{
    ArtRandom random(field.seed);
    for (int i = 0; i < field.count; ++i) {
        int x = random.range(field.x0, field.x1 - 1), y = random.range(field.y0, field.y1 - 1);
        // Drawn even for dim fields, so changing dim or largest alters the look of the stars but
        // not their places.
        int roll = random.range(0, 99);
        int size = field.dim ? -1 : std::min(field.largest, roll < 80 ? 0 : roll < 95 ? 1 : 2);
        // A size 2 star at x = 1 loses its left tip at -1; the copy at 321 puts that tip at column
        // 319.
        if (field.x1 - field.x0 == PICTURE_W) {
            // A tiled picture: draw the star once more a width away so it wraps.
            drawStar(f, p, x - PICTURE_W, y, size);
            drawStar(f, p, x + PICTURE_W, y, size);
        }
        drawStar(f, p, x, y, size);
    }
}

namespace
{

// Inside a rectangle with corners cut to radius r (a pixel-art rounding).
bool insideRounded(int x, int y, int w, int h, int r)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    // Distance past the centre of the nearest corner arc, 0 along the straight sides. With r = 4
    // the limit is 18: pixel (1, 1) gives 9 + 9 and stays, (0, 2) gives 16 + 4 and is cut.
    int cx = x < r ? r - x : x >= w - r ? x - (w - 1 - r) : 0;
    int cy = y < r ? r - y : y >= h - r ? y - (h - 1 - r) : 0;
    return cx * cx + cy * cy <= r * r + r / 2;
}

// How far (in rings) a panel pixel lies from the panel's edge: 0 on the edge.
int ring(int x, int y, int w, int h)
{
    int d = 0;
    // Each step shrinks the box by a pixel on every side and its corner radius by one, so the
    // rings follow the rounding. Stops at 4, which stands for the whole interior. The caller has
    // already checked that the pixel is in the box.
    while (d < 4 && insideRounded(x - d - 1, y - d - 1, w - 2 * d - 2, h - 2 * d - 2, std::max(0, 4 - d - 1)))
        ++d;
    return d;
}

} // namespace

void drawPanelShape(Frame& f, const NamedPalette& p, std::initializer_list<PanelBox> boxes)
{
    std::vector<uint8_t> inside = { p["night1"], p["night2"] };
    // The extent of all the boxes together, so the inside shading runs on across a join. An empty
    // list leaves bottom below top and draws nothing.
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    for (const PanelBox& b : boxes) {
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y + b.h);
    }
    for (int y = std::max(0, top); y < std::min(f.height, bottom); ++y)
        for (int x = 0; x < f.width; ++x) {
            // The deepest ring any box gives the pixel: where boxes overlap, their
            // rims give way to the inside, so the shape has one rim all round.
            int d = -1;
            bool litSide = false;
            for (const PanelBox& b : boxes) {
                int bx = x - b.x, by = y - b.y;
                int r = insideRounded(bx, by, b.w, b.h, 4) ? ring(bx, by, b.w, b.h) : -1;
                // On a tie the earlier box keeps the pixel, and with it the choice of lit or
                // shaded rim.
                if (r <= d)
                    continue;
                d = r;
                // The top and left sides are lit, except for their last 4 pixels, where the rim
                // turns into the shaded right and bottom sides.
                litSide = (by <= 2 && bx < b.w - 4) || (bx <= 2 && by < b.h - 4);
            }
            if (d < 0)
                continue;
            uint8_t c;
            if (d == 0 || d == 2)
                c = p["outline"];
            else if (d == 1)
                c = litSide ? p["gold4"] : p["gold2"];
            else if (d == 3)
                c = p["night3"];
            else
                c = rampShade(inside, 0.55 - 0.45 * double(y - top) / double(bottom - top), x, y);
            f.at(x, y) = c;
        }
}

void drawPanel(Frame& f, const NamedPalette& p, int x, int y, int w, int h)
{
    drawPanelShape(f, p, { PanelBox { x, y, w, h } });
}

void drawMarkerTab(Frame& f, const NamedPalette& p)
{
    // At (300, 194) the strip gives ring 0 but the tab gives 4, so the strip's rim opens under the
    // tab.
    drawPanelShape(f, p, { MARKER_TAB, FOOT_STRIP });
}

void stampWithShadow(Frame& f, const NamedPalette& p, const Frame& sprite, int x, int y, int groundY)
{
    // An empty sprite would make rx zero, and the ellipse test divides by it.
    if (sprite.width == 0)
        return;
    double cx = x + sprite.width / 2.0, rx = sprite.width * 0.36;
    for (int yy = groundY - 2; yy <= groundY + 1; ++yy)
        for (int xx = int(cx - rx); xx <= int(cx + rx); ++xx) {
            double dx = (xx + 0.5 - cx) / rx, dy = (yy + 0.5 - groundY) / 2.2;
            if (dx * dx + dy * dy <= 1.0)
                plot(f, xx, yy, p["outline"]);
        }
    // Stamped after the shadow so the feet cover it.
    stamp(f, sprite, x, y);
}

void stampFlat(Frame& f, const Frame& sprite, int x, int y, uint8_t colour)
{
    for (int sy = 0; sy < sprite.height; ++sy)
        for (int sx = 0; sx < sprite.width; ++sx)
            if (sprite.at(sx, sy))
                plot(f, x + sx, y + sy, colour);
}

// Ground row for each of the 320 columns, also used to stand things on the hills. Noise of 0 to 1
// only raises the ground: base 152 with amplitude 34 gives rows 118 to 152.
std::vector<int> hillTops(const HillBand& band)
{
    std::vector<int> tops(PICTURE_W);
    for (int x = 0; x < PICTURE_W; ++x)
        tops[size_t(x)] = int(band.base - band.amplitude * loopNoise(x, 0.0, band.scale, 3, band.seed));
    return tops;
}

void drawHills(Frame& f, const HillBand& band, const std::vector<int>& tops)
{
    for (int x = 0; x < f.width; ++x) {
        int top = tops[size_t(x % PICTURE_W)];
        for (int y = std::max(0, top); y < f.height; ++y) {
            // The fill reaches its last shade 40 rows below the top and keeps it from there down.
            double t = std::min(1.0, double(y - top) / 40.0);
            f.at(x, y) = y == top ? band.rim : rampShade(band.fill, t, x, y);
        }
    }
}

void drawPine(Frame& f, int x, int groundY, int h, uint8_t body, uint8_t rim)
{
    for (int dy = 0; dy < h; ++dy) {
        // Three stacked tiers, each wider at its foot.
        double tier = std::fmod(double(dy) / h * 3.0, 1.0);
        // The tier runs from 0 to 1 three times down the tree while the second factor widens the
        // whole. For h = 14 the top row has half = 0, one pixel, and the last row has half = 4,
        // nine pixels.
        int half = int((0.25 + 0.75 * tier) * (1.0 + 2.0 * dy / h) * h / 7.0);
        int y = groundY - h + dy;
        for (int dx = -half; dx <= half; ++dx)
            plot(f, x + dx, y, dx == -half && half > 0 ? rim : body);
    }
    // The tip sits above the h rows, so the tree is h + 1 pixels tall.
    plot(f, x, groundY - h - 1, rim);
}

} // namespace screen_art
