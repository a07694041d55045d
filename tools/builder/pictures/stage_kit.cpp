// What the stage pictures share: skylines, slopes, light and shading.
#include "pictures/stage_kit.h"

#include <algorithm>
#include <cmath>

// Supplies the drawing steps that the stage pictures combine, all working on a caller's frame of
// palette indexes. An outline is a list of rows, one per column, which a fill turns into pixels by
// asking a callback for each colour. Foliage takes another path: scattered lumps are handed to the
// mass painter, which draws each lump twice. Painting is clipped to the frame and overwrites what
// was there, so callers control depth by call order.
Frame emptyPicture()
{
    return blankFrame(PICTURE_WIDTH, PICTURE_HEIGHT);
}

// A negative row clears the whole frame, and a row at or past the height changes nothing.
void clearFromRow(Frame& f, int row)
{
    for (int y = std::max(0, row); y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            f.at(x, y) = 0;
}

// With noise in 0..1 the outline stays within half the amplitude of base: base 158 and amplitude
// 10 give rows 153 to 163.
std::vector<double> skyline(double base, double amplitude, double period, int octaves, uint32_t seed)
{
    std::vector<double> rows(PICTURE_WIDTH);
    for (int x = 0; x < PICTURE_WIDTH; ++x)
        rows[size_t(x)] = base + amplitude * (fractal1(x / period, octaves, seed) - 0.5);
    return rows;
}

std::vector<double> firSkyline(double base, double hMin, double hMax, double spacing, uint32_t seed)
{
    std::vector<double> rows(PICTURE_WIDTH, base);
    ArtRandom random(seed);
    // Trees start and end one spacing outside the picture so that the borders are wooded too.
    // Steps vary from 0.5 to 1.5 spacings, and spacing must be positive or the loop would not end.
    for (double c = -spacing; c < PICTURE_WIDTH + spacing; c += spacing * (0.5 + random.unit())) {
        double h = hMin + (hMax - hMin) * random.unit(), half = h * (0.22 + 0.1 * random.unit());
        for (int x = std::max(0, int(c - half)); x <= std::min(PICTURE_WIDTH - 1, int(c + half)); ++x) {
            // The edge runs from base - h at the trunk to base at half a width away, and odd
            // columns drop one row for a jagged look. With base 150, h 20, c 100 and half 5,
            // column 100 gives row 130 and column 103 gives 143. Taking the minimum keeps the
            // taller of two overlapping trees.
            double edge = base - h + std::abs(x - c) / half * h + (x % 2) * 1.0;
            rows[size_t(x)] = std::min(rows[size_t(x)], edge);
        }
    }
    return rows;
}

// Needs a non-empty outline and a positive reach.
double slopeLight(const std::vector<double>& top, int x, int reach)
{
    int last = int(top.size()) - 1;
    // Rows count downwards, so a smaller row on the right means a climb. With reach 3, a change
    // from row 100 to row 94 gives 6 / 6 = 1. At the borders the clamped columns lie closer
    // together, which weakens the result.
    double rise = top[size_t(std::clamp(x - reach, 0, last))] - top[size_t(std::clamp(x + reach, 0, last))];
    return std::clamp(rise / (2.0 * reach), -1.0, 1.0);
}

// Outline rows above the picture start at row 0. Columns past the end of the outline, or whose row
// is at or below bottom, stay untouched.
void fillBelow(Frame& f, const std::vector<double>& top, int bottom, const Shader& shade)
{
    for (int x = 0; x < f.width && size_t(x) < top.size(); ++x)
        for (int y = std::max(0, int(std::lround(top[size_t(x)]))); y < std::min(bottom, f.height); ++y)
            f.at(x, y) = shade(x, y);
}

void shadeRows(Frame& f, int y0, int y1, const std::vector<uint8_t>& shades, const Field& t)
{
    for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y)
        for (int x = 0; x < f.width; ++x)
            f.at(x, y) = rampShade(shades, t(x, y), x, y);
}

double glowTerm(double x, double y, double cx, double cy, double r)
{
    double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
    // Squaring makes the glow meet 0 without a visible edge; at half the radius it is 0.25. r must
    // not be 0.
    return d < 1.0 ? (1.0 - d) * (1.0 - d) : 0.0;
}

void drawLump(Frame& f, const Lump& lump, const LumpStyle& style)
{
    double reach = lump.r * (1.0 + style.ragged);
    for (int y = std::max(0, int(lump.y - reach)); y <= std::min(f.height - 1, int(lump.y + reach)); ++y)
        for (int x = std::max(0, int(lump.x - reach)); x <= std::min(f.width - 1, int(lump.x + reach)); ++x) {
            double dx = x + 0.5 - lump.x, dy = y + 0.5 - lump.y;
            // Keeps the divisions below finite when the lump's centre falls exactly on a pixel's
            // centre.
            double d = std::max(1e-6, std::hypot(dx, dy));
            // The noise is sampled by direction only, so all pixels on one ray from the centre
            // agree on the edge and the outline has no holes. The offsets from the lump's position
            // give lumps with the same seed different outlines.
            double bump = noise2(dx / d * 1.6 + lump.x * 0.37, dy / d * 1.6 + lump.y * 0.41, style.seed);
            double edge = lump.r * (1.0 + style.ragged * (bump - 0.5) * 2.0);
            if (dx * dx + dy * dy > edge * edge)
                continue;
            // 0 in the middle and about +0.7 at the top-left edge, where dx and dy are both -0.7
            // r.
            double lit = -(dx + dy) / (2.0 * lump.r);
            double grain = noise2(x / style.grainSize, y / style.grainSize, style.seed + 7) - 0.5;
            f.at(x, y) = rampShade(style.shades, lump.base + style.light * lit + style.grain * grain, x, y);
        }
}

std::vector<Lump> scatterLumps(
    ArtRandom& random, double cx, double cy, double rx, double ry, int count, double rMin, double rMax)
{
    std::vector<Lump> lumps;
    for (int i = 0; i < count; ++i) {
        // The square root spreads the lumps evenly over the area; a plain random distance would
        // crowd them in the middle.
        double a = random.unit() * 6.2831853, d = std::sqrt(random.unit());
        double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
        // With rMin 5 and rMax 10, a lump at the centre gets a radius of 8 to 10 and one on the
        // rim 5.9 to 6.5.
        double r = rMin + (rMax - rMin) * (1.0 - d * 0.7) * (0.6 + 0.4 * random.unit());
        lumps.push_back({ x, y, r, 0.5 });
    }
    return lumps;
}

// All the backs are painted before any front, so no dark back covers a lit lump. The list is taken
// by value because it gets sorted here.
void drawLumpMass(Frame& f, std::vector<Lump> lumps, const LumpStyle& style, double backDarken)
{
    LumpStyle back = style;
    back.light = style.light * 0.3;
    for (const Lump& lump : lumps)
        drawLump(f, { lump.x, lump.y, lump.r, lump.base - backDarken }, back);
    std::stable_sort(lumps.begin(), lumps.end(), [](const Lump& a, const Lump& b) { return a.y > b.y; });
    // Fronts are smaller and shifted up and left, so the back shows as a shadow: for radius 10,
    // about 3.5 pixels on the right and 4 below, but none on top.
    for (const Lump& lump : lumps)
        drawLump(f, { lump.x - lump.r * 0.15, lump.y - lump.r * 0.2, lump.r * 0.8, lump.base }, style);
}

void plot(Frame& f, int x, int y, uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < f.width && y < f.height)
        f.at(x, y) = colour;
}

bool painted(const Frame& f, int x, int y)
{
    return x >= 0 && y >= 0 && x < f.width && y < f.height && f.at(x, y) != 0;
}

void drawLine(Frame& f, double x0, double y0, double x1, double y1, uint8_t colour)
{
    // One step more than the longer axis needs, which leaves no gaps and keeps the division below
    // valid when both ends coincide.
    int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
        double t = double(i) / steps;
        // Floor, not a plain cast: -0.5 must become -1 and be clipped, where a cast would pull it
        // onto column or row 0.
        plot(f, int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), colour);
    }
}

// Sweeps a disc of changing width along the line, two steps per pixel. Discs overlap, so the
// shader runs several times for one pixel and should depend on its position alone.
void drawStroke(
    Frame& f, double x0, double y0, double x1, double y1, double w0, double w1, const Shader& shade)
{
    double length = std::hypot(x1 - x0, y1 - y0);
    int steps = int(length * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
        double t = double(i) / steps, cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
        double half = (w0 + (w1 - w0) * t) / 2.0;
        for (int y = int(std::floor(cy - half)); y <= int(std::floor(cy + half)); ++y)
            for (int x = int(std::floor(cx - half)); x <= int(std::floor(cx + half)); ++x)
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= std::max(half, 0.5))
                    plot(f, x, y, shade(x, y));
    }
}

void rimLight(Frame& f, const Frame& shape, uint8_t colour, int dx, int dy)
{
    // The picture's own border is no edge of the shape.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < shape.width && y < shape.height; };
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x)
            if (shape.at(x, y) && inside(x + dx, y + dy) && !shape.at(x + dx, y + dy))
                plot(f, x, y, colour);
}
