// Stage 6, the village: snowy roofs and lit windows on a winter evening.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// The sky's glow, the space kept free of stars and the two moon discs all use this centre.
constexpr double MOON_X = 58;
constexpr double MOON_Y = 34;

// The shades run from shaded to bright, because the callers pass higher values for lit snow.
std::vector<uint8_t> snowShades(const NamedPalette& p)
{
    return { p["snowshade3"], p["snowshade5"], p["snow1"], p["snow2"], p["snow3"], p["snow4"], p["snow5"],
        p["snow6"] };
}

// The far hills go in first, the nearer fir ridge covers their lower part, and the small lights
// are added last with a test against both outlines.
void eveningHills(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> far
        = { p["sky3_3"], p["sky3_4"], p["snowshade4"], p["sky3_6"], p["snowshade5"], p["sky3_8"] };
    std::vector<double> top = skyline(112, 40, 80, 3, 901);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        return rampShade(far, 0.7 + 0.3 * slopeLight(top, x, 4) - 0.5 * (y - 100) / 60.0, x, y);
    });
    std::vector<uint8_t> near = ramp(p, "snowshade", 1, 5);
    std::vector<double> ridge = firSkyline(140, 4, 14, 7, 903);
    fillBelow(f, ridge, PICTURE_HEIGHT,
        [&](int x, int y) { return rampShade(near, 0.6 - 0.4 * (y - 130) / 50.0, x, y); });
    ArtRandom random(905);
    for (int i = 0; i < 14; ++i) {
        // The column also indexes top and ridge, so its range must stay within their length.
        int x = random.range(0, 319);
        int y = int(top[size_t(x)]) + random.range(3, 20);
        // Each light sits 3 to 20 rows under the far skyline and is dropped if the near ridge
        // would hide it, so fewer than 14 may appear.
        if (y < int(ridge[size_t(x)]) - 1)
            plot(f, x, y, random.unit() < 0.5 ? p["gold4"] : p["gold5"]);
    }
}

} // namespace

// Sky, stars and moon come before the hills, which then cover the stars that fall behind them.
Frame villageSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky3_", 1, 14), [](int x, int y) {
        double t
            = 0.05 + 0.75 * std::min(1.0, y / 140.0) + 0.03 * (fractal2(x / 90.0, y / 20.0, 3, 907) - 0.5);
        // Only noise above 0.62 counts, so a value of 0.72 adds 0.06 and most lower values add
        // nothing. Dividing x by 70 but y by 4 draws the bands out sideways.
        double streak = std::max(0.0, fractal2(x / 70.0, y / 4.0, 3, 909) - 0.62) * 0.6;
        return t + 0.25 * glowTerm(x, y, MOON_X, MOON_Y, 50) + streak;
    });
    ArtRandom random(911);
    for (int i = 0; i < 90; ++i) {
        int x = random.range(0, 319), y = random.range(0, 90);
        // Stars are kept off the moon and its bright surroundings. The reach of 40 is less than
        // the 50 of the sky's glow, so some may stand in its faint outer part.
        if (glowTerm(x, y, MOON_X, MOON_Y, 40) == 0.0)
            plot(f, x, y,
                random.unit() < 0.2 ? p["snow6"] : (random.unit() < 0.5 ? p["sky3_12"] : p["sky3_10"]));
    }
    // The brighter second disc is smaller and moved up and right, which leaves the first one
    // visible as a duller rim at the lower left.
    fillDisc(f, MOON_X, MOON_Y, 9, p["snow5"]);
    fillDisc(f, MOON_X + 3, MOON_Y - 2, 8, p["snow6"]);
    eveningHills(f, p);
    return f;
}

namespace
{

// Walls, doors and pines all end at this row; streetSnow builds its uneven surface around it and
// is drawn after them to cover their feet.
constexpr int STREET_ROW = 122;

// x is the left wall and the walls reach from wallTop down to STREET_ROW. The roof rises roofH
// rows above them and juts out 4 pixels on each side.
struct House {
    int x, w, wallTop, roofH;
    bool stone;
    bool chimney;
};

// The dark frame is painted one pixel larger all round, then the panes and bars go over it. With
// the snowy sill the window takes rows y - 1 to y + h + 1.
void litWindow(Frame& f, const NamedPalette& p, int x, int y, int w, int h, bool lit)
{
    fillRect(f, x - 1, y - 1, w + 2, h + 2, p["bark1"]);
    // In a lit pane the share of gold4 grows from 0.3 at the top towards 0.8 at the bottom; a dark
    // pane keeps an even mix.
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            plot(f, xx, yy,
                lit ? dither(xx, yy, 0.3 + 0.5 * (yy - y) / h, p["gold5"], p["gold4"])
                    : dither(xx, yy, 0.3, p["snowshade2"], p["snowshade3"]));
    fillRect(f, x + w / 2, y, 1, h, p["bark2"]);
    fillRect(f, x, y + h / 2, w, 1, p["bark2"]);
    fillRect(f, x - 1, y + h + 1, w + 2, 1, p["snow4"]);
}

void houseWalls(Frame& f, const NamedPalette& p, const House& h, uint32_t seed)
{
    if (h.stone) {
        drawMasonry(f, { h.x, h.wallTop, h.x + h.w, STREET_ROW, 6, 4, 0.45 }, ramp(p, "stone", 1, 5), seed);
    } else {
        std::vector<uint8_t> plaster = ramp(p, "earth", 2, 6);
        for (int y = h.wallTop; y < STREET_ROW; ++y)
            for (int x = h.x; x < h.x + h.w; ++x) {
                // Beams repeat every 12 columns and 14 rows from the wall's top left corner. The
                // last column is added by name, since a width need not fit that step.
                bool beam = (x - h.x) % 12 == 0 || x == h.x + h.w - 1 || (y - h.wallTop) % 14 == 0;
                plot(f, x, y, beam ? p["bark2"] : rampShade(plaster, 0.55 - 0.3 * (x - h.x) / h.w, x, y));
            }
    }
    for (int y = h.wallTop; y < STREET_ROW; ++y)
        plot(f, h.x + h.w - 1, y, p["bark1"]);
    // The generator starts from the house's own seed, so changing one house does not alter which
    // windows are lit in the others.
    ArtRandom random(seed);
    // Storeys are 16 rows apart and stop clear of the street. The church nave, with wallTop 70,
    // gets window rows at 76 and 92, in columns 10 and 37 of its width of 54.
    for (int wy = h.wallTop + 6; wy + 8 < STREET_ROW - 8; wy += 16)
        for (int wx : { h.x + h.w / 5, h.x + h.w * 4 / 5 - 6 })
            if (wy + 14 < STREET_ROW || std::abs(wx + 3 - (h.x + h.w / 2)) > 8)
                litWindow(f, p, wx, wy, 6, 7, random.unit() < 0.75);
    int door = h.x + h.w / 2 - 3;
    fillRect(f, door, STREET_ROW - 11, 7, 11, p["bark2"]);
    fillRect(f, door + 1, STREET_ROW - 10, 5, 10, p["bark3"]);
    plot(f, door + 4, STREET_ROW - 5, p["gold4"]);
}

// Roof and chimney share a separate frame so that snowOnTop lays snow on that outline alone. The
// smoke goes straight into f before the stamp, so the roof covers it where they meet and it
// catches no snow.
void houseRoof(Frame& f, const NamedPalette& p, const House& h, ArtRandom& random)
{
    Frame roof = emptyPicture();
    double cx = h.x + h.w / 2.0;
    drawConeRoof(roof, cx, h.wallTop + 1, h.w / 2.0 + 4, h.roofH, ramp(p, "brick", 1, 4));
    if (h.chimney) {
        int cx0 = int(cx + h.w * 0.2);
        fillRect(roof, cx0, h.wallTop - h.roofH + 2, 5, h.roofH - 4, p["brick2"]);
        fillRect(roof, cx0, h.wallTop - h.roofH + 2, 2, h.roofH - 4, p["brick3"]);
        LumpStyle smoke { { p["sky3_5"], p["sky3_7"], p["sky3_9"], p["sky3_11"] }, 0.3, 0.1, 3.0, 0.3, 913 };
        // Each puff sits 4.5 rows higher and about 3.5 columns further left than the last, while
        // its radius grows from 1.5 to 5 and its shade falls from 0.75 to 0.25.
        for (int k = 0; k < 6; ++k)
            drawLump(f,
                { cx0 + 2.0 - k * 3.5 - random.unit() * 2, h.wallTop - h.roofH - 1.0 - k * 4.5, 1.5 + k * 0.7,
                    0.75 - 0.1 * k },
                smoke);
    }
    stamp(f, roof, 0, 0);
    snowOnTop(f, roof, 7, snowShades(p), 915 + uint32_t(h.x));
    // The cone ends at row wallTop, so this shaded line lies directly beneath the eaves and sets
    // them off from the wall.
    for (int x = h.x - 4; x < h.x + h.w + 4; ++x)
        plot(f, x, h.wallTop + 1, p["snowshade4"]);
}

// The tower follows the nave because it has to cover the part of the nave's roof that juts out to
// the left, over columns 192 to 195.
void drawChurch(Frame& f, const NamedPalette& p, ArtRandom& random)
{
    House nave { 196, 54, 70, 24, true, false };
    houseWalls(f, p, nave, 921);
    houseRoof(f, p, nave, random);
    const int tx = 176, tw = 20, tTop = 40;
    drawMasonry(f, { tx, tTop, tx + tw, STREET_ROW, 5, 4, 0.5 }, ramp(p, "stone", 1, 5), 923);
    Frame spire = emptyPicture();
    drawConeRoof(spire, tx + tw / 2.0 - 0.5, tTop + 1, tw / 2.0 + 2, 30, ramp(p, "snowshade", 1, 5));
    stamp(f, spire, 0, 0);
    snowOnTop(f, spire, 3, snowShades(p), 925);
    // The spire's tip is at row 11 and this upright fills rows 4 to 10, so the cross stands right
    // on it. Both follow from tTop and need to move together.
    fillRect(f, tx + tw / 2 - 1, tTop - 36, 1, 7, p["stone2"]);
    fillRect(f, tx + tw / 2 - 3, tTop - 33, 5, 1, p["stone2"]);
    fillDisc(f, tx + tw / 2.0, tTop + 12, 5, p["snow6"]);
    // The long hand points up and the short one right, so the clock shows three.
    drawLine(f, tx + tw / 2.0, tTop + 12, tx + tw / 2.0, tTop + 8, p["bark1"]);
    drawLine(f, tx + tw / 2.0, tTop + 12, tx + tw / 2.0 + 3, tTop + 12, p["bark1"]);
    drawArchWindow(f, tx + tw / 2 - 2, tTop + 22, 4, 9, p["gold4"], p["snow4"]);
}

void streetSnow(Frame& f, const NamedPalette& p)
{
    std::vector<double> top = skyline(STREET_ROW, 6, 40, 3, 931);
    std::vector<uint8_t> snow = snowShades(p);
    fillBelow(f, top, PICTURE_HEIGHT, [&](int x, int y) {
        // Depth is 0 at the snow's surface and 1 at 78 rows below it, taking the shade from about
        // 0.85 down to 0.10.
        double depth = (y - top[size_t(x)]) / 78.0;
        return rampShade(snow, 0.85 - 0.75 * depth + 0.1 * (noise2(x / 5.0, y / 2.0, 933) - 0.5), x, y);
    });
    for (int x = 0; x < PICTURE_WIDTH; ++x) {
        int post = x % 9 == 0;
        // The rail follows the snow's outline 6 rows down, so the fence rises and dips with the
        // ground. Every ninth column starts a post 2 wide, from 3 rows above the rail to 5 below.
        int rail = int(top[size_t(x)]) + 6;
        plot(f, x, rail, p["bark2"]);
        if (post)
            fillRect(f, x, rail - 3, 2, 9, p["bark2"]);
    }
}

void streetLamp(Frame& f, const NamedPalette& p, int x, int foot)
{
    // A pool of warm light on the snow under the lamp.
    for (int y = foot - 6; y < foot + 8; ++y)
        for (int xx = x - 20; xx < x + 20; ++xx) {
            // Stretching the vertical distance by 2.5 flattens the pool: a reach of 20 columns
            // sideways becomes 8 rows up or down.
            double light = glowTerm(xx, (y - foot) * 2.5 + foot, x + 0.5, foot, 20);
            // The light is mixed into the colour already there, so the snow must be drawn before
            // the lamp. Unpainted pixels are passed over, as there is no surface to light.
            if (painted(f, xx, y) && light > 0.05)
                f.at(xx, y) = dither(xx, y, light, f.at(xx, y), p["gold6"]);
        }
    fillRect(f, x, foot - 24, 2, 24, p["stone1"]);
    fillRect(f, x - 1, foot - 2, 4, 2, p["stone1"]);
    fillRect(f, x - 2, foot - 32, 6, 8, p["outline"]);
    fillRect(f, x - 1, foot - 31, 4, 6, p["gold5"]);
    fillRect(f, x - 3, foot - 34, 8, 2, p["snow5"]);
}

// The head's base lies 8 rows above the foot while the body is about 10 high, so the head is drawn
// second and overlaps it.
void snowman(Frame& f, const NamedPalette& p, int x, int foot)
{
    std::vector<uint8_t> snow = snowShades(p);
    drawMound(f, x, foot, 8, 10, snow, 971);
    drawMound(f, x, foot - 8, 6, 11, snow, 973);
    plot(f, x - 2, foot - 15, p["outline"]);
    plot(f, x + 1, foot - 15, p["outline"]);
    fillRect(f, x + 2, foot - 13, 3, 1, p["brick4"]);
    fillRect(f, x - 4, foot - 21, 8, 2, p["outline"]);
    fillRect(f, x - 3, foot - 25, 6, 4, p["outline"]);
}

} // namespace

// The layer is painted from back to front: pines, houses, church, snow, then the lamps and the
// snowman standing on it.
Frame villageMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    ArtRandom random(941);
    PineStyle pines { ramp(p, "pine", 1, 6), ramp(p, "snow", 1, 7), ramp(p, "bark", 1, 3), 943 };
    // The remainder gives each pine its own height without a random draw: 75, 78, 69 and 72 rows
    // from left to right.
    for (int x : { 40, 118, 262, 312 })
        drawPine(f, { double(x), double(STREET_ROW), 60.0 + (x % 7) * 3, 26, 0.4 }, pines);
    const House houses[] = { { 2, 44, 84, 28, false, true }, { 56, 36, 70, 22, true, true },
        { 126, 44, 88, 26, false, true }, { 262, 48, 80, 30, false, true } };
    for (const House& h : houses) {
        houseWalls(f, p, h, 951 + uint32_t(h.x));
        houseRoof(f, p, h, random);
    }
    drawChurch(f, p, random);
    streetSnow(f, p);
    for (int x : { 104, 236, 300 })
        streetLamp(f, p, x, 140);
    snowman(f, p, 60, 150);
    return f;
}

namespace
{

// The edge of a roof seen from under it: planks, a deep cushion of snow, icicles.
void snowyEave(Frame& f, const NamedPalette& p, ArtRandom& random, int x0, int x1, int y, bool leftSide)
{
    // The boards have their own frame, so the later snowOnTop call follows their edge and ignores
    // the drifts already in f.
    Frame roof = emptyPicture();
    std::vector<uint8_t> tiles = ramp(p, "brick", 1, 3), planks = ramp(p, "bark", 1, 3);
    for (int x = x0; x < x1; ++x) {
        // Measured from the eave's inner end. The underside drops one row every 3 columns and
        // levels out 6 rows down after 18, so the roof is thinnest towards the middle of the
        // picture.
        double fromEnd = leftSide ? x1 - x : x - x0;
        int bottom = y + int(std::min(6.0, fromEnd / 3.0));
        for (int yy = y - 6; yy < bottom; ++yy)
            plot(roof, x, yy,
                rampShade(tiles, 0.6 - 0.08 * (yy - y + 6) + ((x % 6) == 0 ? -0.2 : 0.0), x, yy));
        for (int yy = bottom; yy < bottom + 4; ++yy)
            plot(roof, x, yy, rampShade(planks, yy == bottom ? 0.7 : 0.3, x, yy));
    }
    stamp(f, roof, 0, 0);
    std::vector<uint8_t> snow = { p["snowshade2"], p["snowshade4"], p["snow1"], p["snow2"], p["snow3"],
        p["snow4"], p["snow5"], p["snow6"] };
    // Drifts start 9 columns apart, give or take the random shift, and reach at least 9 to each
    // side, so they merge into one cushion.
    for (int x = x0 - 3; x < x1 + 3; x += 9)
        drawMound(f, x + random.range(0, 4), y - 4, 9 + random.range(0, 4), 7 + random.range(0, 3), snow,
            961 + uint32_t(x));
    snowOnTop(f, roof, 3, snow, 963);
    for (int x = x0 + 2; x < x1 - 2; x += 4 + random.range(0, 4)) {
        double fromEnd = leftSide ? x1 - x : x - x0;
        // Repeats the roof's underside formula plus its 4 rows of planks, so the icicles start
        // right beneath the boards. A change to either must be made in both.
        int under = y + int(std::min(6.0, fromEnd / 3.0)) + 4;
        // Multiplying two random values makes short icicles common and long ones rare, with
        // lengths from 4 up to about 26.
        drawIcicle(f, x, under, 4 + random.unit() * random.unit() * 22, 2.5, ramp(p, "ice", 2, 7));
    }
}

// The cord is 40 straight pieces along a parabola that hangs sag rows below the straight line at
// its middle.
void lightString(Frame& f, const NamedPalette& p, double x0, double y0, double x1, double y1, double sag)
{
    double bx = x0, by = y0;
    for (int i = 1; i <= 40; ++i) {
        double t = i / 40.0, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t + sag * 4.0 * t * (1.0 - t);
        drawLine(f, bx, by, x, y, p["outline"]);
        bx = x, by = y;
        // Bulbs hang at steps 2, 6, 10 and so on to 38, ten in all. i / 4 numbers them from 0, and
        // its remainder by 3 cycles the colours lava5, gold5, gold4.
        if (i % 4 == 2) {
            uint8_t bulb = (i / 4) % 3 == 0 ? p["lava5"] : ((i / 4) % 3 == 1 ? p["gold5"] : p["gold4"]);
            fillRect(f, int(x) - 1, int(y) + 1, 3, 3, bulb);
            plot(f, int(x), int(y) + 1, p["gold6"]);
        }
    }
}

} // namespace

// The lights come first because their ends, at columns 118 and 204, lie behind the eaves, which
// reach in to 124 and 198. The clearing comes last so that it also cuts icicles that hang too low.
Frame villageNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    ArtRandom random(959);
    lightString(f, p, 118, 14, 204, 14, 16);
    snowyEave(f, p, random, -4, 124, 12, true);
    snowyEave(f, p, random, 198, 324, 12, false);
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}
