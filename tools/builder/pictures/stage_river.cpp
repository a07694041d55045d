// Stage 1, the river: a summer day over a slow river between wooded banks.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// The water strips of the game run over rows 102..151 of the middle layer.
constexpr int BANK_ROW = 100;

// Paints the river stage's sky, middle and near pictures from back to front. In the sky, clouds
// and then mountains cover the gradient and the sun. The middle picture relies on overlap: the
// bank hides the feet of the trees and the water hides the feet of the reeds. Two willow boughs
// reaching in from the sides frame the near picture, which is cut to the rows in use at the end.
// Each group of shapes shares one seeded generator, so adding a draw changes the shapes after it.
void riverClouds(Frame& f, const NamedPalette& p)
{
    LumpStyle puff { ramp(p, "sky1_", 10, 20), 0.3, 0.06, 3.0, 0.18, 11 };
    ArtRandom random(101);
    const double clouds[][4]
        = { { 52, 58, 70, 20 }, { 150, 34, 44, 12 }, { 226, 78, 96, 24 }, { 306, 28, 40, 10 } };
    for (const auto& c : clouds)
        drawCloud(f, random, c[0], c[1], c[2], c[3], puff, 0.62);
}

void farMountains(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> haze = ramp(p, "sky1_", 7, 18);
    std::vector<double> top = skyline(104, 56, 70, 3, 17);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        double depth = (y - top[size_t(x)]) / 50.0;
        // Shade climbs with depth, from 0.58 at the ridge to 0.83 fifty rows below, so the
        // mountains fade into haze at their foot. The slope term adds or takes at most 0.12.
        return rampShade(haze, 0.58 + 0.12 * slopeLight(top, x, 6) + 0.25 * depth, x, y);
    });
    std::vector<uint8_t> hills = { p["pine3"], p["pine4"], p["pine5"], p["pine6"], p["sky1_9"] };
    std::vector<double> near = skyline(124, 18, 45, 3, 19);
    // Raises columns by up to 3 rows of fine noise, so the hills look wooded. It must precede the
    // fill, which uses the outline for both its start and its shading.
    for (int x = 0; x < PICTURE_WIDTH; ++x)
        near[size_t(x)] -= 3.0 * noise1(x / 4.0, 29);
    fillBelow(f, near, PICTURE_HEIGHT, [&](int x, int y) {
        double grain = fractal2(x / 3.0, y / 3.0, 2, 23) - 0.5;
        return rampShade(hills, 0.85 - 0.3 * (y - near[size_t(x)]) / 30.0 + 0.1 * grain, x, y);
    });
}

} // namespace

Frame riverSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky1_", 1, 20), [](int x, int y) {
        double t = 0.3 + 0.62 * std::min(1.0, y / 150.0) + 0.03 * (fractal2(x / 90.0, y / 30.0, 3, 3) - 0.5);
        // The glow has the same centre as the disc below; move both together.
        return t + 0.45 * glowTerm(x, y, 262, 30, 60);
    });
    fillDisc(f, 262, 30, 8, p["sky1_20"]);
    riverClouds(f, p);
    farMountains(f, p);
    return f;
}

namespace
{

LumpStyle leafStyle(const NamedPalette& p, uint32_t seed)
{
    // Positional, in LumpStyle's order: light 0.35, grain 0.2, grainSize 2.0, ragged 0.25.
    return { ramp(p, "leaf", 1, 7), 0.35, 0.2, 2.0, 0.25, seed };
}

void bankTrees(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> bark = ramp(p, "bark", 1, 5);
    ArtRandom random(211);
    // Back rank first, darker, then the front rank over it.
    const double back[][4] = { { 30, 88, 56, 40 }, { 70, 88, 48, 38 }, { 180, 90, 40, 34 },
        { 236, 88, 60, 44 }, { 282, 88, 52, 40 }, { 316, 88, 58, 40 } };
    for (const auto& t : back)
        drawLeafyTree(f, random, { t[0], t[1], t[2], t[3], 0.32 }, leafStyle(p, 213), bark);
    const double front[][4] = { { 8, 94, 74, 50 }, { 50, 94, 60, 42 }, { 90, 95, 48, 34 },
        { 212, 95, 54, 42 }, { 258, 95, 76, 54 }, { 304, 95, 58, 44 } };
    for (const auto& t : front)
        drawLeafyTree(f, random, { t[0], t[1], t[2], t[3], 0.5 }, leafStyle(p, 217), bark);
    // Two slim trees stand in the wide gap that the front rank leaves between columns 90 and 212.
    drawLeafyTree(f, random, { 124, 93, 58, 16, 0.55 }, leafStyle(p, 219), bark);
    drawLeafyTree(f, random, { 140, 93, 46, 14, 0.45 }, leafStyle(p, 221), bark);
}

void riverBank(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> grass = ramp(p, "grass", 1, 8), earth = ramp(p, "earth", 1, 6);
    std::vector<double> meadow = skyline(86, 8, 60, 3, 223);
    fillBelow(f, meadow, BANK_ROW, [&](int x, int y) {
        double depth = y - meadow[size_t(x)], grain = noise2(x / 2.0, y / 1.5, 227) - 0.5;
        // The lowest 3 to 5 rows of the bank become bare earth: the limit moves between row 95 and
        // row 97 with the noise, so the grass ends unevenly.
        if (y >= BANK_ROW - 3 - 2 * noise1(x / 5.0, 229))
            return rampShade(earth, 0.45 - 0.1 * (y - BANK_ROW + 4) + 0.2 * grain, x, y);
        return rampShade(grass, 0.62 - 0.04 * depth + 0.2 * grain, x, y);
    });
    ArtRandom random(233);
    const double clumps[][2] = { { 0, 44 }, { 96, 132 }, { 166, 196 }, { 270, 320 } };
    // Reeds grow in four clumps with open bank between them. Their number is half the clump's
    // width, so columns 0 to 44 get 22. They stand at row 101, just inside the water painted
    // later.
    for (const auto& c : clumps)
        drawReeds(f, random, c[0], c[1], BANK_ROW + 1, 20, int(c[1] - c[0]) / 2, ramp(p, "grass", 2, 7),
            p["bark2"]);
}

void riverWater(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> water = ramp(p, "water", 1, 8);
    shadeRows(f, BANK_ROW, PICTURE_HEIGHT, water, [](int x, int y) {
        // Noise cells of 14 columns by 1.6 rows give long, flat ripples.
        double ripple = noise2(x / 14.0, y / 1.6, 239) - 0.5;
        return 0.6 - 0.4 * (y - BANK_ROW) / 100.0 + 0.25 * ripple;
    });
    ArtRandom random(241);
    // Short glints of 2 to 6 pixels. One that starts near column 315 can run past the right
    // border, where plot drops the rest.
    for (int i = 0; i < 70; ++i) {
        int x = random.range(0, 315), y = random.range(BANK_ROW + 2, PICTURE_HEIGHT - 1),
            w = random.range(2, 6);
        for (int k = 0; k < w; ++k)
            plot(f, x + k, y, water[size_t(y < 150 ? 6 : 5)]);
    }
}

// Each path entry holds column, row and stroke width, and points must match the array's length.
// Fewer than two points draw nothing.
void willowBough(Frame& f, const NamedPalette& p, const double (*path)[3], int points, uint32_t seed)
{
    std::vector<uint8_t> bark = ramp(p, "bark", 1, 3), strands = ramp(p, "leaf", 2, 6);
    for (int i = 0; i + 1 < points; ++i)
        drawStroke(f, path[i][0], path[i][1], path[i + 1][0], path[i + 1][1], path[i][2], path[i + 1][2],
            [&](int x, int y) { return rampShade(bark, 0.2 + 0.3 * (y < path[0][1] ? 1 : 0), x, y); });
    ArtRandom random(seed);
    std::vector<Lump> lumps;
    for (int i = 0; i + 1 < points; ++i)
        for (double t = 0; t < 1.0; t += 0.2) {
            double x = path[i][0] + (path[i + 1][0] - path[i][0]) * t;
            double y = path[i][1] + (path[i + 1][1] - path[i][1]) * t;
            double r = 3.0 + path[i][2] * (0.4 + 0.4 * random.unit());
            lumps.push_back({ x + random.range(-4, 4), y + random.range(-3, 3), r, 0.35 });
            // The first limit stops strands by row 62, well above the cut at row 74. For width 9
            // at row 10 the second term gives 32 to 68, so the longer ones are held to 52.
            double length = std::min(62.0 - y, 14.0 + path[i][2] * 4.0 * (0.5 + random.unit()));
            for (int k = 0; k < 4; ++k)
                drawStrand(f, x + random.range(-6, 6), y, length * (0.6 + 0.4 * random.unit()),
                    random.range(-3, 3), strands, seed + uint32_t(k));
        }
    // Leaves come after the bark and strands, hiding the wood and the points where the strands
    // begin.
    drawLumpMass(f, lumps, { ramp(p, "leaf", 1, 6), 0.4, 0.2, 2.0, 0.3, seed }, 0.3);
}

} // namespace

// The order is fixed by the overlaps: trees stand at rows 88 to 95, the bank covers their feet
// down to row 99, and the water starts at row 100.
Frame riverMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    bankTrees(f, p);
    riverBank(f, p);
    riverWater(f, p);
    return f;
}

Frame riverNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    // Both boughs start outside the picture and taper to width 2 at columns 128 and 200, leaving
    // the middle more open.
    const double left[][3] = { { -6, 10, 9 }, { 40, 15, 7 }, { 90, 13, 5 }, { 128, 18, 2 } };
    const double right[][3] = { { 326, 9, 10 }, { 280, 16, 7 }, { 236, 12, 5 }, { 200, 17, 2 } };
    willowBough(f, p, left, 4, 251);
    willowBough(f, p, right, 4, 257);
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}
