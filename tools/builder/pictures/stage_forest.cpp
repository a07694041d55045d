// Stage 2, the forest: deep under old trees, the light coming down through the leaves.
#include <algorithm>
#include <cmath>

#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// Paints the forest's three pictures as palette indexes, where 0 stays blank. Each picture starts
// from an empty frame and is built back to front: later calls overwrite earlier ones, so the order
// of calls is the depth order. The sky covers its whole frame with a gradient before the hills go
// on, while the middle and near pictures leave blank pixels for the layers behind. Placement and
// texture come from constant seeds, so an extra random draw moves everything placed after it from
// the same generator.
void mistyHills(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> haze = ramp(p, "sky1_", 8, 19);
    std::vector<double> far = firSkyline(104, 10, 26, 9, 307);
    fillBelow(f, far, PICTURE_HEIGHT,
        [&](int x, int y) { return rampShade(haze, 0.62 - 0.1 * (y - 94) / 40.0, x, y); });
    std::vector<uint8_t> blue = ramp(p, "sky1_", 5, 12);
    std::vector<double> mid = firSkyline(126, 12, 30, 8, 311);
    fillBelow(f, mid, PICTURE_HEIGHT, [&](int x, int y) {
        double mist = 0.15 * (noise2(x / 30.0, y / 8.0, 313) - 0.5);
        return rampShade(blue, 0.75 - 0.5 * (y - 114) / 40.0 + mist, x, y);
    });
    std::vector<uint8_t> pines = ramp(p, "pine", 2, 6);
    std::vector<double> near = firSkyline(150, 16, 36, 10, 317);
    fillBelow(f, near, PICTURE_HEIGHT, [&](int x, int y) {
        return rampShade(pines, 0.8 - 0.5 * (y - 136) / 40.0 + 0.2 * slopeLight(near, x, 1), x, y);
    });
}

} // namespace

// A gradient over the full picture comes first, since the hills cover only the rows below their
// own outlines.
Frame forestSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky1_", 1, 20), [](int x, int y) {
        double t
            = 0.42 + 0.55 * std::min(1.0, y / 130.0) + 0.03 * (fractal2(x / 90.0, y / 30.0, 3, 301) - 0.5);
        // The sine is clipped at 0 before the power, because an even exponent would turn its
        // negative half into a second set of rays. Along a ray x - 0.7y is constant, so it leans
        // right on the way down. The glow factor fades rays out within 220 pixels of the light,
        // whose centre lies above the picture.
        double ray
            = std::pow(std::max(0.0, std::sin((x - y * 0.7) / 23.0)), 16.0) * glowTerm(x, y, 40, -10, 220);
        return t + 0.35 * glowTerm(x, y, 40, -10, 110) + 0.12 * ray;
    });
    mistyHills(f, p);
    return f;
}

namespace
{

LumpStyle canopyStyle(const NamedPalette& p, uint32_t seed)
{
    // Filled by position, so the order must follow LumpStyle: shades, light 0.35, grain 0.22,
    // grainSize 2.0, ragged 0.28, seed.
    return { ramp(p, "leaf", 1, 7), 0.35, 0.22, 2.0, 0.28, seed };
}

void forestDepth(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> depth = { p["pine1"], p["pine2"], p["pine3"], p["pine4"], p["pine5"] };
    std::vector<double> top = skyline(52, 16, 30, 3, 331);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        // Raising the clipped sine to the tenth power leaves narrow bands with wide gaps. They
        // shift one column right for every two rows down.
        double shaft = std::pow(std::max(0.0, std::sin((x - y * 0.5) / 14.0)), 10.0);
        return rampShade(depth, 0.75 - 0.5 * (y - 50) / 110.0 + 0.25 * shaft, x, y);
    });
    std::vector<uint8_t> misty = { p["pine2"], p["pine3"], p["pine4"], p["pine5"], p["pine6"] };
    ArtRandom random(337);
    // The braces fix the order of the two draws, column first and then width. Each trunk also gets
    // its own seed.
    for (int i = 0; i < 22; ++i)
        drawTreeTrunk(
            f, { random.unit() * 330 - 5, 40, 150, 2.0 + random.unit() * 4, 0.4 }, misty, 339 + uint32_t(i));
}

void canopy(Frame& f, const NamedPalette& p, double base, double darker, uint32_t seed)
{
    ArtRandom random(seed);
    std::vector<Lump> lumps;
    // Starts and ends outside the picture so that the foliage has no gap at either border.
    for (double x = -10; x < 335; x += 7 + random.unit() * 8) {
        double y = 30 + 22 * (fractal1(x / 60.0, 3, seed) - 0.5) + random.unit() * 26;
        // Higher lumps sit further up the ramp: with base 0.3, a lump at row 10 gets 0.45, one at
        // row 40 gets 0.3 and one at row 70 gets 0.15.
        lumps.push_back({ x, y, 7 + random.unit() * 9, base + 0.15 * (40 - y) / 30.0 });
    }
    drawLumpMass(f, lumps, canopyStyle(p, seed + 1), darker);
}

void forestTrunks(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> bark = ramp(p, "bark", 1, 6);
    const double mid[][3]
        = { { 48, 160, 9 }, { 102, 158, 7 }, { 150, 162, 11 }, { 206, 158, 8 }, { 254, 160, 10 } };
    for (const auto& t : mid)
        drawTreeTrunk(f, { t[0], 30, t[1], t[2], 0.35 }, bark, 347 + uint32_t(t[0]));
}

// Every trunk is drawn alone on a blank frame first, so that the moss test finds this trunk's own
// left edge and not the scenery behind it.
void nearTrunks(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> bark = ramp(p, "bark", 1, 7), moss = ramp(p, "leaf", 3, 6);
    const double near[][3] = { { 14, 170, 20 }, { 300, 172, 22 }, { 178, 168, 14 } };
    for (const auto& t : near) {
        Frame trunk = emptyPicture();
        drawTreeTrunk(trunk, { t[0], 22, t[1], t[2], 0.45 }, bark, 353 + uint32_t(t[0]));
        stamp(f, trunk, 0, 0);
        for (int y = 0; y < PICTURE_HEIGHT; ++y)
            for (int x = 0; x < PICTURE_WIDTH; ++x)
                if (trunk.at(x, y) && !painted(trunk, x - 2, y) && noise2(x / 2.0, y / 5.0, 359) > 0.45)
                    f.at(x, y) = rampShade(moss, noise2(x / 1.5, y / 2.0, 361), x, y);
        ArtRandom random(363 + uint32_t(t[0]));
        // Leaves around row 24 cover the trunk's start at row 22, spreading 1.4 trunk widths to
        // each side.
        drawLumpMass(f, scatterLumps(random, t[0], 24, t[2] * 1.4, 10, 7, 5, 10), canopyStyle(p, 365), 0.25);
    }
}

void forestFloor(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> ground = { p["pine1"], p["leaf1"], p["leaf2"], p["earth2"], p["leaf3"] };
    std::vector<double> top = skyline(158, 10, 40, 3, 367);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        double grain = noise2(x / 2.5, y / 2.0, 371) - 0.5;
        // Shade depends on depth below the ground's own outline, not on the row: 0.6 at the
        // surface, 0.1 forty rows down, before grain.
        return rampShade(ground, 0.6 - 0.5 * (y - top[size_t(x)]) / 40.0 + 0.3 * grain, x, y);
    });
    ArtRandom random(373);
    for (int i = 0; i < 18; ++i) {
        double x = random.unit() * 320, foot = 160 + random.unit() * 14;
        std::vector<Lump> fern = scatterLumps(random, x, foot - 6, 14, 6, 6, 3, 6);
        drawLumpMass(f, fern, canopyStyle(p, 377), 0.25);
    }
}

} // namespace

// The dark canopy goes behind the middle trunks and the lighter one over their tops. The floor
// comes last because its outline, at about rows 153 to 163, has to cover the feet of the trunks.
Frame forestMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    forestDepth(f, p);
    canopy(f, p, 0.3, 0.3, 341);
    forestTrunks(f, p);
    canopy(f, p, 0.48, 0.25, 343);
    nearTrunks(f, p);
    forestFloor(f, p);
    return f;
}

namespace
{

// x0 must not be negative, because x is converted to an unsigned seed. With top at 16, start and
// length add up to at most 66, which stays above the cut at row 74.
void hangingVines(Frame& f, const NamedPalette& p, ArtRandom& random, double x0, double x1, double top)
{
    std::vector<uint8_t> vine = ramp(p, "leaf", 2, 6);
    for (double x = x0; x < x1; x += 5 + random.unit() * 14) {
        double length = 12 + random.unit() * 30;
        drawStrand(f, x, top + random.unit() * 8, length, random.range(-4, 4), vine, 401 + uint32_t(x));
    }
}

} // namespace

Frame forestNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    ArtRandom random(397);
    std::vector<uint8_t> bark = ramp(p, "bark", 1, 4);
    auto branch = [&](int x, int y) { return rampShade(bark, 0.35, x, y); };
    drawStroke(f, -4, 30, 70, 14, 7, 3, branch);
    drawStroke(f, 324, 26, 250, 12, 8, 3, branch);
    hangingVines(f, p, random, 0, 320, 16);
    std::vector<Lump> lumps;
    for (double x = -8; x < 330; x += 6 + random.unit() * 7) {
        // Weight grows from 0 at column 165 to 1 at 150 or more columns away: column 90 gives 0.5
        // to the power 1.5, about 0.35. It makes the lumps larger and lets them hang lower at the
        // sides, keeping the middle open.
        double heavy = std::pow(std::min(1.0, std::abs(x - 165) / 150.0), 1.5);
        double r = 5 + random.unit() * 5 + 9 * heavy;
        double y = r + 1 + random.unit() * (3 + 24 * heavy);
        lumps.push_back({ x, y, r, 0.32 + 0.1 * random.unit() });
    }
    drawLumpMass(f, lumps, { ramp(p, "leaf", 1, 5), 0.35, 0.22, 2.0, 0.3, 409 }, 0.3);
    // Has to follow all the painting, since it blanks whatever reaches below the kept rows.
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}
