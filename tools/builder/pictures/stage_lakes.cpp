// Stage 5, the lakes: frozen water under snowy firs at a pale, cold dawn.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// Paints the frozen lake's sky, middle and near pictures, and a small snowy bush as a separate
// piece. The sky runs from gradient to sun to peaks, with the sun's column also shaping the ridge
// in front of it. The middle picture lays ice up to a shared shore line and then sets bank and
// firs above it. Boughs for the near picture are finished before icicles are hung along their
// curves. Each step paints over the previous ones, so the order of calls matters.
constexpr double SUN_X = 96;
// Centre of the glow; the disc itself is drawn 12 rows higher, at row 100.
constexpr double SUN_Y = 112;
// Bank and ice meet through this row: the bank's last row is SHORE_ROW + 1 and the ice starts at
// SHORE_ROW + 2. Moving one without the other would open a gap or an overlap.
constexpr int SHORE_ROW = 96;

void snowPeaks(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> lit = { p["sky3_12"], p["sky3_14"], p["snow3"], p["snow4"], p["snow5"] };
    std::vector<uint8_t> shade = ramp(p, "sky3_", 6, 11);
    std::vector<double> top = skyline(92, 70, 38, 3, 801);
    // Adding to a row lowers the ridge. The glow term serves as a smooth dip here, nearly 40 rows
    // deep at the sun's column and gone 60 columns away, so the ridge is lower before the sun.
    for (int x = 0; x < PICTURE_WIDTH; ++x)
        top[size_t(x)] += 10.0 * std::abs(std::sin(x / 23.0 + 0.7)) + 40.0 * glowTerm(x, 0, SUN_X, 0, 60);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        double depth = (y - top[size_t(x)]) / 30.0, light = slopeLight(top, x, 3);
        double grain = noise2(x / 3.0, y / 3.0, 803) - 0.5;
        // Lit snow needs a slope facing the light and a place near the ridge. The limit of 0.6 is
        // 18 rows, since depth counts in 30s, and the grain moves it so that the snow line is
        // uneven.
        if (light + 0.4 * grain > 0.0 && depth < 0.6 + grain)
            return rampShade(lit, 0.8 - 0.6 * depth + 0.2 * grain, x, y);
        return rampShade(shade, 0.65 - 0.25 * depth + 0.15 * grain, x, y);
    });
    std::vector<uint8_t> hills = ramp(p, "sky3_", 5, 10);
    std::vector<double> near = firSkyline(136, 6, 16, 6, 807);
    fillBelow(f, near, PICTURE_HEIGHT,
        [&](int x, int y) { return rampShade(hills, 0.7 - 0.4 * (y - 126) / 40.0, x, y); });
}

} // namespace

Frame lakesSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky3_", 1, 20), [](int x, int y) {
        double t
            = 0.3 + 0.62 * std::min(1.0, y / 130.0) + 0.03 * (fractal2(x / 90.0, y / 20.0, 3, 811) - 0.5);
        // The noise is stretched twenty times wider than tall, which gives flat streaks. Only
        // values above 0.6 count, so the sky between them stays plain.
        double stratus = std::max(0.0, fractal2(x / 80.0, y / 4.0, 3, 813) - 0.6) * 0.5;
        return t + 0.14 * glowTerm(x, y, SUN_X, SUN_Y, 110) + stratus;
    });
    // Drawn after the gradient, which would erase it, and before the peaks, which may cover part
    // of it.
    fillDisc(f, SUN_X, SUN_Y - 12, 10, p["sky3_20"]);
    snowPeaks(f, p);
    return f;
}

namespace
{

PineStyle snowyPines(const NamedPalette& p, uint32_t seed)
{
    return { ramp(p, "pine", 1, 6), ramp(p, "snow", 1, 7), ramp(p, "bark", 1, 3), seed };
}

// Plants two ranks of firs, the taller and darker first, and then paints the snow bank over their
// feet.
void shoreForest(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> snow = ramp(p, "snow", 1, 7);
    std::vector<double> bank = skyline(SHORE_ROW - 8, 10, 50, 3, 821);
    ArtRandom random(823);
    for (int rank = 0; rank < 2; ++rank)
        for (double x = -6 + rank * 5; x < 330; x += 5 + random.unit() * 9) {
            double grove = noise1(x / 45.0, 825 + uint32_t(rank));
            // Low noise leaves clearings. The value changes slowly with x, so firs stand in groups
            // and grow taller towards the middle of a grove.
            if (grove < 0.3)
                continue;
            double h = (rank ? 20 : 30) + (rank ? 40 : 50) * grove * (0.5 + 0.5 * random.unit());
            // Columns are clamped because trees also stand outside the picture. With the bank at
            // row 88, the first rank ends up at row 87 and the second at 88, slightly nearer the
            // viewer.
            double foot = bank[size_t(std::clamp(int(x), 0, 319))] + 3 - rank * 3;
            // x starts left of the picture: a negative double goes through int64_t,
            // since turning it straight into uint32_t is undefined.
            drawPine(f, { x, foot - (rank ? 0 : 4), h, h * 0.42, (rank ? 0.5 : 0.3) + 0.2 * random.unit() },
                snowyPines(p, 827 + uint32_t(int64_t(x))));
        }
    fillBelow(f, bank, SHORE_ROW + 2, [&](int x, int y) {
        return rampShade(
            snow, 0.85 - 0.08 * (y - bank[size_t(x)]) + 0.15 * (noise2(x / 4.0, y / 2.0, 829) - 0.5), x, y);
    });
}

void frozenLake(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> ice
        = { p["snowshade2"], p["snowshade3"], p["snowshade4"], p["snowshade5"], p["snow1"], p["snow2"] };
    std::vector<uint8_t> gloss = { p["ice4"], p["ice5"], p["snow6"] };
    shadeRows(f, SHORE_ROW + 2, PICTURE_HEIGHT, ice, [](int x, int y) {
        double sheen = fractal2(x / 60.0, y / 3.0, 3, 831) - 0.5;
        // Falls from 0.75 at the shore to about 0.25 at the bottom row, before the sheen is added.
        return 0.75 - 0.5 * (y - SHORE_ROW) / 104.0 + 0.35 * sheen;
    });
    for (int y = SHORE_ROW + 4; y < PICTURE_HEIGHT; ++y)
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            double shine = fractal2(x / 40.0, y / 2.0, 3, 837);
            // Only noise above 0.64 becomes a glossy streak, and its shade starts near 0 there:
            // 0.74 gives 0.4, plus at most 0.1 close to the shore.
            if (shine > 0.64)
                f.at(x, y)
                    = rampShade(gloss, (shine - 0.64) * 4.0 + 0.1 * (1.0 - (y - SHORE_ROW) / 104.0), x, y);
        }
    std::vector<uint8_t> cracks = { p["ice1"], p["ice2"], p["ice5"] };
    ArtRandom random(833);
    for (int i = 0; i < 10; ++i) {
        double x = random.unit() * 320, y = SHORE_ROW + 8 + random.unit() * 96;
        // Each crack wanders right for 24 points, 1 to 2 columns apart, with small steps up or
        // down. Every third point takes the last colour of the list. Points that leave the picture
        // are dropped by plot.
        for (int k = 0; k < 24; ++k) {
            x += 1.0 + random.unit(), y += random.range(-1, 1) * 0.5;
            plot(f, int(x), int(y), cracks[size_t(k % 3 == 2 ? 2 : 0)]);
        }
    }
    std::vector<uint8_t> drift
        = { p["snowshade4"], p["snow1"], p["snow2"], p["snow3"], p["snow4"], p["snow5"] };
    const double drifts[][4]
        = { { 40, 172, 34, 8 }, { 150, 194, 50, 10 }, { 270, 164, 26, 6 }, { 318, 198, 40, 12 } };
    // Drifts come last so that they lie over the cracks and streaks.
    for (const auto& d : drifts)
        drawMound(f, d[0], d[1], d[2], d[3], drift, 839 + uint32_t(d[0]));
}

} // namespace

// The ice goes first, so the firs and the bank are painted over it where they meet.
Frame lakesMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    frozenLake(f, p);
    shoreForest(f, p);
    return f;
}

namespace
{

LumpStyle needleStyle(const NamedPalette& p, uint32_t seed)
{
    // Positional, in LumpStyle's order; a grainSize of 1.2 pixels with strong grain gives a
    // needle-like texture.
    return { ramp(p, "pine", 1, 6), 0.35, 0.35, 1.2, 0.3, seed };
}

std::vector<uint8_t> snowShades(const NamedPalette& p)
{
    return { p["snowshade4"], p["snow1"], p["snow2"], p["snow3"], p["snow4"], p["snow5"], p["snow6"] };
}

} // namespace

Frame lakesNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    ArtRandom random(851);
    const Bough boughs[]
        = { { -8, 10, 110, 20, 10, 18 }, { -6, 30, 70, 44, 6, 14 }, { 60, 8, 160, 14, 5, 12 },
              { 328, 8, 206, 22, 10, 18 }, { 326, 32, 254, 46, 6, 14 }, { 270, 6, 170, 12, 5, 11 } };
    for (const Bough& b : boughs)
        drawFirBough(f, random, b, needleStyle(p, 853), snowShades(p));
    std::vector<uint8_t> ice = ramp(p, "ice", 2, 7);
    // A second pass over the boughs, so that no later bough is painted across an icicle.
    for (const Bough& b : boughs)
        for (double t = 0.05; t < 0.85; t += 0.1 + random.unit() * 0.12) {
            // Follows the bough's sag: 4t(1 - t) is 0 at both ends, 0.75 at t = 0.25 and 1 at the
            // middle, where the full droop applies. Adding 0.45 of the thickness moves the icicle
            // to the underside.
            double x = b.x0 + (b.x1 - b.x0) * t, y = b.y0 + (b.y1 - b.y0) * t + b.droop * 4.0 * t * (1.0 - t);
            drawIcicle(f, x + random.range(-3, 3), y + b.thickness * 0.45, 4 + random.unit() * 12, 2.5, ice);
        }
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}

// Painted at the top left of a full picture, cropped to 66 x 37, outlined at that size and then
// placed on a blank full picture.
Frame snowyBush(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame bush = blankFrame(66, 37);
    ArtRandom random(861);
    std::vector<Lump> lumps = scatterLumps(random, 33, 22, 24, 10, 16, 7, 11);
    for (Lump& lump : lumps)
        lump.base = 0.45;
    Frame leaves = emptyPicture();
    drawLumpMass(leaves, lumps, needleStyle(p, 863), 0.25);
    // A second frame takes the snow while the bare leaf shape stays unchanged as its guide.
    Frame all = leaves;
    snowOnTop(all, leaves, 6, snowShades(p), 865);
    // Seven berries, one per 7 columns with a shift of 0 to 3, so that they never touch; they fall
    // in columns 10 to 55.
    for (int k = 0; k < 7; ++k)
        plot(all, 10 + k * 7 + random.range(0, 3), 26 + random.range(0, 5), p["brick4"]);
    std::vector<uint8_t> drift
        = { p["snowshade3"], p["snowshade5"], p["snow1"], p["snow2"], p["snow3"], p["snow4"], p["snow5"] };
    drawMound(all, 33, 37, 33, 8, drift, 867);
    stamp(bush, all, 0, 0);
    addOutline(bush, p["snowshade1"]);
    Frame f = emptyPicture();
    stamp(f, bush, 0, 0);
    return f;
}
