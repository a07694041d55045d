// Stage 3, the volcano: black rock over a lake of lava, the mountain smoking behind.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// The game's smoke puffs rise from x 70 (about 32 wide): the crater sits under them.
constexpr double CRATER_X = 86;
constexpr double CRATER_Y = 66;
// Half the width of the crater's mouth, used for the dip in the outline as well as for the reach
// of the glow on its lip.
constexpr double CRATER_HALF = 16;
// The lava strips run over rows 130..179 of the middle layer, its near shore from row 166.
constexpr int LAVA_ROW = 128;
// First row of the near shore and the end of the lava painted by volcanoMiddle.
constexpr int SHORE_ROW = 180;

// Gives the mountain's top row for a column. Over the crater d is negative and the outline dips in
// a half ellipse, from row 66 at the rim to about 71 in the centre. Outside it falls away ever
// more steeply: 50 columns from the rim it is about 35 rows lower, before the noise.
double coneTop(int x)
{
    double d = std::abs(x + 0.5 - CRATER_X) - CRATER_HALF;
    if (d < 0)
        return CRATER_Y
            + 5.0 * std::sqrt(1.0 - (d + CRATER_HALF) * (d + CRATER_HALF) / (CRATER_HALF * CRATER_HALF));
    return CRATER_Y + 0.62 * d + 0.0015 * d * d + 3.0 * (fractal1(x / 9.0, 3, 503) - 0.5);
}

void volcanoCone(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> rock
        = { p["castle1"], p["castle2"], p["castle3"], p["sky2_4"], p["sky2_6"], p["sky2_8"] };
    std::vector<double> top(PICTURE_WIDTH);
    // The outline is stored once per column, as both the rock's shading and the glowing lip
    // measure from it.
    for (int x = 0; x < PICTURE_WIDTH; ++x)
        top[size_t(x)] = coneTop(x);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        // tanh turns the light smoothly around the summit: far to the left the rock gains 0.25,
        // far to the right it loses 0.11.
        double lit = 0.18 * std::tanh((CRATER_X - x) / 14.0) + 0.07;
        double ribs = noise2(x / 3.0, y / 14.0, 507) - 0.5;
        double t = 0.55 + lit - 0.35 * (y - top[size_t(x)]) / 60.0 + 0.25 * ribs;
        return rampShade(rock, t, x, y);
    });
    // The lip of the crater glows where the lava light catches it.
    std::vector<uint8_t> lava = ramp(p, "lava", 2, 7);
    for (int x = int(CRATER_X - CRATER_HALF - 6); x < int(CRATER_X + CRATER_HALF + 6); ++x)
        for (int k = 0; k < 3; ++k) {
            int y = int(std::lround(top[size_t(x)])) + k;
            // Heat fades to nothing 22 columns from the centre and loses 0.3 with each row down,
            // so the third row glows only within about 7 columns of the middle.
            double heat = 1.0 - std::abs(x + 0.5 - CRATER_X) / (CRATER_HALF + 6) - 0.3 * k;
            if (heat > 0.05)
                f.at(x, y) = rampShade(lava, heat * 1.2, x, y);
        }
}

void lavaRivulets(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> lava = ramp(p, "lava", 2, 7);
    // Each row holds a sideways drift, a length in rows and a noise seed. The drift also picks the
    // starting point: -0.9 begins 7.2 columns left of the crater's centre.
    const double flows[][3] = { { -0.9, 60, 521 }, { 0.5, 80, 523 }, { 1.5, 40, 527 } };
    for (const auto& flow : flows) {
        double x = CRATER_X + flow[0] * 8, y = coneTop(int(x)) + 1;
        for (int i = 0; i < int(flow[1]); ++i, ++y) {
            // A steady drift plus noise, both added to the last position, so the stream winds
            // without breaking apart.
            x += flow[0] * 0.35 + (noise1(i / 6.0, uint32_t(flow[2])) - 0.5) * 1.2;
            // Cools from 1 at the crater towards 0 at the end. The stream is two pixels wide until
            // half its heat is gone, then one.
            double heat = 1.0 - double(i) / flow[1];
            plot(f, int(x), int(y), rampShade(lava, 0.35 + 0.6 * heat, int(x), int(y)));
            if (heat > 0.5)
                plot(f, int(x) + 1, int(y), rampShade(lava, 0.2 + 0.4 * heat, int(x) + 1, int(y)));
        }
    }
}

// Must be drawn before the cone, which hides the foot of the plume.
void smokePlume(Frame& f, const NamedPalette& p)
{
    ArtRandom random(541);
    std::vector<uint8_t> smoke = { p["sky2_1"], p["ash1"], p["ash2"], p["sky2_4"], p["ash3"], p["sky2_6"] };
    std::vector<Lump> lumps;
    for (int i = 0; i < 40; ++i) {
        // As t grows the smoke climbs 90 rows, starting 8 above the crater, and bends right with t
        // squared. The puffs also scatter wider, swell and darken on the way.
        double t = i / 40.0, y = CRATER_Y - 8 - t * 90;
        double x = CRATER_X + 110 * t * t + (random.unit() - 0.5) * (8 + 40 * t);
        lumps.push_back({ x, y, 6 + 16 * t + random.unit() * 5, 0.6 - 0.3 * t });
    }
    // A separate frame lets the glow below recolour smoke pixels alone, without tinting the sky.
    Frame plume = emptyPicture();
    drawLumpMass(plume, lumps, { smoke, 0.3, 0.15, 3.0, 0.25, 543 }, 0.15);
    // The crater lights the smoke from below.
    std::vector<uint8_t> glowing = ramp(p, "lava", 1, 4);
    for (int y = 0; y < PICTURE_HEIGHT; ++y)
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            double heat = glowTerm(x, y, CRATER_X, CRATER_Y + 10, 46);
            if (plume.at(x, y) && heat > 0.02)
                plume.at(x, y) = dither(
                    x, y, std::min(1.0, heat * 1.6), plume.at(x, y), rampShade(glowing, heat * 1.2, x, y));
        }
    stamp(f, plume, 0, 0);
}

} // namespace

// Goes from far to near: sky, distant ridge, smoke, cone, lava streams. The embers come last so
// that they float in front of everything.
Frame volcanoSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky2_", 1, 20), [](int x, int y) {
        double t
            = 0.1 + 0.62 * std::min(1.0, y / 150.0) + 0.04 * (fractal2(x / 60.0, y / 20.0, 3, 501) - 0.5);
        return t + 0.3 * glowTerm(x, y, CRATER_X, CRATER_Y, 90);
    });
    std::vector<uint8_t> far = ramp(p, "sky2_", 3, 9);
    std::vector<double> ridge = skyline(128, 40, 50, 2, 509);
    fillBelow(f, ridge, PICTURE_HEIGHT, [&](int x, int y) {
        return rampShade(
            far, 0.45 + 0.3 * slopeLight(ridge, x, 3) - 0.3 * (y - ridge[size_t(x)]) / 50.0, x, y);
    });
    smokePlume(f, p);
    volcanoCone(f, p);
    lavaRivulets(f, p);
    ArtRandom random(547);
    sprinkle(f, random, 30, 0, 320, 110, 60, { p["lava4"], p["lava5"], p["lava3"] });
    return f;
}

namespace
{

std::vector<uint8_t> basalt(const NamedPalette& p)
{
    return { p["castle1"], p["ash1"], p["castle3"], p["ash2"], p["ash3"], p["ash4"] };
}

// Lava light from below: the lower a rock face, the redder it glows.
uint8_t lavaLit(const NamedPalette& p, int x, int y, double t)
{
    // Heat is 0 down to row 102 and 1 from row 128, the lava's surface; row 115 gives 0.5. Under
    // 0.2, which is down to about row 107, the rock keeps its plain basalt shades.
    double heat = std::clamp((y - (LAVA_ROW - 26.0)) / 26.0, 0.0, 1.0);
    if (heat < 0.2)
        return rampShade(basalt(p), t, x, y);
    std::vector<uint8_t> hot = { p["castle1"], p["castle2"], p["lava1"], p["lava2"], p["lava3"] };
    // Heat is squared so the red gathers close to the lava, while t still adds a little of the
    // rock's own light and dark.
    return rampShade(hot, 0.15 + 0.85 * heat * heat + 0.3 * (t - 0.5), x, y);
}

// left and right are how far the foot reaches on each side of the peak at x. Both are used as
// divisors and must not be zero.
struct Spire {
    double x, left, right, height;
};

// Basalt crags: each lit on its left face, darker on its right, cracked in layers.
void drawCrags(Frame& f, const NamedPalette& p, const std::vector<Spire>& spires, double base)
{
    // For each column the highest spire wins and also decides which way the face is lit. Where
    // none rises above base, the rock is still filled from there down to the lava, with neutral
    // light.
    for (int x = 0; x < PICTURE_WIDTH; ++x) {
        double best = base, side = 0;
        for (const Spire& s : spires) {
            // Distance from the peak as a share of that side's reach: 0 at the peak, 1 at the
            // foot. The minus sign keeps it positive on the left, so 5 columns left of a peak with
            // left 20 gives 0.25.
            double d = (x + 0.5 - s.x) / (x + 0.5 < s.x ? -s.left : s.right);
            // Rounding the noise down gives steps of whole pairs of rows, so the outline breaks
            // into ledges instead of a smooth slope.
            double ledges = std::floor(noise1(x / 5.0, 611) * 4.0) * 2.0;
            // The limit of 0.9 cuts off the top tenth of a spire, which leaves a flat summit
            // instead of a needle.
            double top = base - std::min(s.height * (1.0 - d), s.height * 0.9) + ledges;
            if (d < 1.0 && top < best)
                best = top, side = x + 0.5 < s.x ? 1.0 : -1.0;
        }
        for (int y = std::max(0, int(best)); y < LAVA_ROW; ++y) {
            bool crack = noise2(x / 14.0, y / 1.2, 613) > 0.72;
            double t
                = 0.48 + 0.22 * side - 0.2 * (y - best) / 60.0 + 0.15 * (noise2(x / 2.0, y / 5.0, 617) - 0.5);
            f.at(x, y) = lavaLit(p, x, y, crack ? t - 0.3 : t);
        }
    }
}

std::vector<Spire> cragSpires()
{
    // Two fixed spires frame the left edge; the rest come from one seeded generator. Values in
    // braces are evaluated from left to right, so the order of draws, and with it the picture, is
    // fixed.
    std::vector<Spire> spires = { { 4, 20, 26, 74 }, { 26, 10, 18, 40 } };
    ArtRandom random(601);
    // Low rocks in front of the volcano, tall crags to the right of it.
    for (double x = 40; x < 150; x += 10 + random.unit() * 14)
        spires.push_back({ x, 8 + random.unit() * 12, 8 + random.unit() * 12, 6 + random.unit() * 14 });
    for (double x = 150; x < 340; x += 14 + random.unit() * 18)
        spires.push_back({ x, 8 + random.unit() * 18, 12 + random.unit() * 20, 30 + random.unit() * 48 });
    return spires;
}

} // namespace

Frame volcanoMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    drawCrags(f, p, cragSpires(), 120);
    // The rim is added while the frame holds nothing but the crags, so the shore and lava drawn
    // afterwards take no part in it. The copy keeps their state from before the call.
    rimLight(f, Frame(f), p["sky2_11"], -1, -1);
    std::vector<double> shore = skyline(119, 6, 18, 3, 605);
    fillBelow(f, shore, LAVA_ROW,
        [&](int x, int y) { return lavaLit(p, x, y, 0.3 + 0.2 * noise2(x / 3.0, y, 609)); });
    // The lake darkens towards the viewer, from about 0.85 at its far edge to 0.35 at the near
    // shore 52 rows below.
    shadeRows(f, LAVA_ROW, SHORE_ROW, ramp(p, "lava", 2, 7), [](int x, int y) {
        return 0.85 - 0.5 * (y - LAVA_ROW) / 52.0 + 0.3 * (noise2(x / 9.0, y / 2.0, 611) - 0.5);
    });
    shadeRows(f, SHORE_ROW, PICTURE_HEIGHT, basalt(p), [](int x, int y) {
        return 0.35 - 0.25 * (y - SHORE_ROW) / 20.0 + 0.25 * (noise2(x / 3.0, y / 2.0, 613) - 0.5);
    });
    return f;
}

Frame volcanoNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    ArtRandom random(621);
    std::vector<uint8_t> smoke
        = { p["castle1"], p["sky2_1"], p["castle2"], p["sky2_3"], p["castle4"], p["sky2_5"] };
    std::vector<Lump> lumps;
    for (double x = -10; x < 335; x += 7 + random.unit() * 9) {
        // An opening over the crater, so the mountain shows when the hero is high.
        double heavy
            = x < CRATER_X ? std::clamp((50 - x) / 50.0, 0.0, 1.0) : std::clamp((x - 150) / 120.0, 0.0, 1.0);
        // Leaves the sky free from about column 45 to 162. Only from column 270 on, and at the far
        // left edge, does the smoke reach full weight.
        if (heavy < 0.1)
            continue;
        // Heavier smoke has larger puffs that may hang lower. The centre is always more than a
        // radius below row 0, so each puff's underside shows.
        double r = 5 + random.unit() * 5 + 11 * heavy;
        lumps.push_back({ x, r + 1 + random.unit() * (4 + 20 * heavy), r, 0.45 });
    }
    Frame cloud = emptyPicture();
    drawLumpMass(cloud, lumps, { smoke, 0.3, 0.15, 3.0, 0.3, 623 }, 0.2);
    // The lava lights the smoke's underside.
    std::vector<uint8_t> glowing = ramp(p, "lava", 1, 4);
    for (int y = 0; y < 74; ++y)
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            // Counts the smoke pixels directly beneath, up to 6. At 0 the pixel is on the
            // underside and takes the full glow; at 5 only a sixth is mixed in, and deeper smoke
            // stays dark.
            int below = 0;
            while (below < 6 && painted(cloud, x, y + below + 1))
                ++below;
            if (cloud.at(x, y) && below < 6)
                cloud.at(x, y) = dither(
                    x, y, 1.0 - below / 6.0, cloud.at(x, y), rampShade(glowing, 0.8 - below * 0.12, x, y));
        }
    stamp(f, cloud, 0, 0);
    sprinkle(f, random, 0, 20, 320, 70, 40, { p["lava4"], p["lava5"], p["lava6"] });
    // Comes after the smoke and embers so that neither leaves anything from this row down.
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}

// Fills a strip that ends at row 14 under a wavy top edge: four bright rows of molten lava, then
// dark crust with glowing cracks.
Frame lavaEdge(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    std::vector<uint8_t> lava = ramp(p, "lava", 1, 8);
    std::vector<double> edge = skyline(3, 6, 7, 3, 631);
    fillBelow(f, edge, 14, [&](int x, int y) {
        double depth = y - edge[size_t(x)];
        // The molten rim cools from 1.0 at the edge by 0.15 per row.
        if (depth < 4)
            return rampShade(lava, 1.0 - depth * 0.15, x, y);
        // Cracks take a steady lava shade. The crust passes lavaLit the row 166 + y, which is
        // below LAVA_ROW, so the heat there is at its limit and the hot ramp is used throughout.
        double crack = noise2(x / 4.0, y / 1.5, 633);
        return crack > 0.72 ? rampShade(lava, 0.45, x, y)
                            : lavaLit(p, x, SHORE_ROW + y - 14, 0.45 - 0.03 * (y - 4));
    });
    return f;
}
