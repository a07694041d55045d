// Stage 4, the castle: black towers against a blood-red dusk, banners in the ash wind.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pictures/stage_scenes.h"
#include "pictures/stage_shapes.h"

namespace
{

// Builds the castle stage as three pictures: a full sky with moon, clouds and far crags, a wall
// with towers, and a near walkway along the top with banners and lamps. Inside each one, painting
// order decides what hides what, so steps cannot be swapped freely. The moon's position is shared
// by its disc and by the glow in sky and clouds, one noise function shapes both the sky's dark
// streaks and the clouds, and WALL_TOP ties wall, windows and banners together. Seeds are fixed
// numbers; changing one reshapes the part that uses it.
constexpr double MOON_X = 232;
constexpr double MOON_Y = 46;
constexpr double MOON_R = 21;

void bloodMoon(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> moon = ramp(p, "sky2_", 12, 19);
    for (int y = int(MOON_Y - MOON_R); y <= int(MOON_Y + MOON_R); ++y)
        for (int x = int(MOON_X - MOON_R); x <= int(MOON_X + MOON_R); ++x) {
            // Scaled so that the rim is at 1, measured from pixel middles.
            double dx = (x + 0.5 - MOON_X) / MOON_R, dy = (y + 0.5 - MOON_Y) / MOON_R;
            if (dx * dx + dy * dy > 1.0)
                continue;
            // Centred on zero, so the noise both darkens and lightens the disc. Without spots the
            // shade is 0.7 at the centre, about 0.95 at the upper left rim and 0.45 at the lower
            // right.
            double spots = fractal2(x / 6.0, y / 6.0, 3, 701) - 0.5;
            plot(f, x, y, rampShade(moon, 0.7 - 0.35 * (dx + dy) * 0.5 + 0.6 * spots, x, y));
        }
}

// Sampling x fourteen times more slowly than y stretches the noise into long flat bands. The sky
// darkens above 0.5 and clouds start above 0.62, so each cloud sits inside a darker streak.
double streak(int x, int y)
{
    return fractal2(x / 70.0, y / 5.0, 3, 703);
}

void farCrag(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> far = ramp(p, "sky2_", 2, 6);
    std::vector<double> ridge = skyline(140, 46, 60, 3, 707);
    // The shade follows the slope of the ridge and drops by 0.4 for 60 rows below it, which sinks
    // the foot of the crag into the dark.
    fillBelow(f, ridge, PICTURE_HEIGHT, [&](int x, int y) {
        return rampShade(
            far, 0.5 + 0.25 * slopeLight(ridge, x, 4) - 0.4 * (y - ridge[size_t(x)]) / 60.0, x, y);
    });
    // A far keep on the highest crag, in one flat shade like the hills at its foot.
    int peak = int(std::min_element(ridge.begin() + 20, ridge.end() - 20) - ridge.begin());
    // Four rows below the peak, so the walls still meet the rock where the ridge falls away beside
    // it.
    int ground = int(ridge[size_t(peak)]) + 4;
    // Each part is first column, end column and height, relative to the peak. Even columns start
    // one row lower, which gives the tops tiny battlements.
    const int keep[][3] = { { -9, -5, 11 }, { -5, 4, 7 }, { 4, 8, 14 }, { -1, 1, 17 } };
    for (const auto& part : keep)
        for (int x = peak + part[0]; x < peak + part[1]; ++x)
            for (int y = ground - part[2] + ((x % 2) == 0 ? 1 : 0); y < ground; ++y)
                plot(f, x, y, p["sky2_3"]);
    // Two single lit pixels, one in each side tower.
    plot(f, peak - 7, ground - 7, p["lava4"]);
    plot(f, peak + 5, ground - 9, p["lava3"]);
}

} // namespace

Frame castleSky(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    shadeRows(f, 0, PICTURE_HEIGHT, ramp(p, "sky2_", 1, 20), [](int x, int y) {
        // The sky brightens downward until row 160 and then stays level: 0.04 at the top, 0.33 at
        // row 80, 0.62 from row 160, plus up to the moon's share.
        double t = 0.04 + 0.58 * std::min(1.0, y / 160.0) + 0.25 * glowTerm(x, y, MOON_X, MOON_Y, 70);
        return t - 0.12 * std::max(0.0, streak(x, y) - 0.5) * 2.0;
    });
    // After the sky, which would paint over it, and before the clouds, which must cross it.
    bloodMoon(f, p);
    // Long clouds drift over the moon.
    std::vector<uint8_t> cloud = ramp(p, "sky2_", 2, 9);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            // A hard threshold gives the clouds crisp edges. Where the noise two rows higher is
            // below it, the pixel is near a cloud's top edge and gets 0.25 more light.
            double density = streak(x, y);
            if (density > 0.62)
                f.at(x, y) = rampShade(cloud,
                    0.15 + 0.35 * y / 120.0 + 0.5 * glowTerm(x, y, MOON_X, MOON_Y, 50)
                        + (streak(x, y - 2) < 0.62 ? 0.25 : 0.0),
                    x, y);
        }
    // Last, so the crags cover the lower sky.
    farCrag(f, p);
    return f;
}

namespace
{

// Top row of the curtain wall; tower windows stop near it and the wall's banners hang from just
// below it.
constexpr int WALL_TOP = 86;

// x is the left column and top the first row of stone. base is the general brightness: the towers
// behind the wall use less than 0.3, those in front more than 0.4.
struct Tower {
    int x, w, top;
    bool roof;
    double base;
};

void drawTower(Frame& f, const NamedPalette& p, const Tower& t, uint32_t seed)
{
    std::vector<uint8_t> stone = ramp(p, "castle", 1, 6);
    // The masonry runs to the bottom of the picture; whatever is painted later hides the foot.
    drawMasonry(f, { t.x, t.top, t.x + t.w, PICTURE_HEIGHT, 7, 4, t.base }, stone, seed);
    for (int y = t.top; y < PICTURE_HEIGHT; ++y) {
        // A bright left column and a dark right one give the flat masonry some volume.
        plot(f, t.x, y, rampShade(stone, t.base + 0.3, t.x, y));
        plot(f, t.x + t.w - 1, y, rampShade(stone, t.base - 0.3, t.x, y));
    }
    if (t.roof) {
        // The roof height is the smaller of 0.9 times the width and the room above less 10 rows,
        // so tall towers keep some sky over the tip. For w = 40 and top = 30 that is 20, not 36.
        drawConeRoof(f, t.x + t.w / 2.0 - 0.5, t.top + 1, t.w / 2.0 + 3, std::min(t.w * 0.9, t.top - 10.0),
            ramp(p, "brick", 1, 4));
    } else {
        auto shade = [&](int x, int y) { return rampShade(stone, t.base + 0.15, x, y); };
        drawMerlons(f, t.x - 2, t.x + t.w + 2, t.top, 4, 3, 5, shade);
        fillRect(f, t.x - 2, t.top, t.w + 4, 3, rampShade(stone, t.base, t.x, t.top));
    }
    // Each window draws its light, its sideways shift and then the gap to the next one. An extra
    // draw or a new order changes the windows that follow.
    ArtRandom random(seed);
    // The first window is 12 rows below the top and the rest follow 16 to 24 rows apart, so a
    // tower with top 40 has one at row 52 and the next between 68 and 76.
    for (int y = t.top + 12; y < WALL_TOP + 10; y += 16 + random.range(0, 8)) {
        bool lit = random.unit() < 0.7;
        int wx = t.x + t.w / 2 - 2 + random.range(-t.w / 5, t.w / 5);
        drawArchWindow(f, wx, y, 4, 7, lit ? p["lava5"] : p["castle1"], p["castle5"]);
        if (lit)
            plot(f, wx + 1, y + 2, p["lava6"]);
    }
}

void drawBanner(Frame& f, const NamedPalette& p, int x, int y, int w, int length)
{
    std::vector<uint8_t> cloth = ramp(p, "brick", 1, 5);
    for (int yy = y; yy < y + length; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // fromBottom is 1 on the last row; centre is 0 in the middle column and w - 1 at the
            // sides. For w = 11 the middle column loses its last 5 rows and the side columns none.
            int fromBottom = y + length - yy, centre = std::abs(2 * (xx - x) - (w - 1));
            if (fromBottom <= w / 2 - centre / 2)
                continue; // the swallow tail
            // Depends on the column alone, so the folds fall straight down.
            double fold = std::sin((xx - x) * 1.3) * 0.18;
            plot(f, xx, yy,
                rampShade(cloth, 0.5 + fold - 0.2 * (yy - y) / length - (xx == x + w - 1 ? 0.2 : 0), xx, yy));
        }
    int cx = x + w / 2, cy = y + length / 3;
    for (int k = -2; k <= 2; ++k) {
        plot(f, cx + k, cy, p["gold4"]);
        plot(f, cx, cy + k, p["gold4"]);
    }
    // Repaints the crossing, which the loop left in the darker gold.
    plot(f, cx, cy, p["gold5"]);
}

void curtainWall(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> stone = ramp(p, "castle", 1, 6);
    drawMasonry(f, { 0, WALL_TOP, PICTURE_WIDTH, PICTURE_HEIGHT, 9, 5, 0.42 }, stone, 721);
    // Repaints the lower wall over its masonry, fading from about 0.3 to 0.1 in 50 rows with the
    // joints gone.
    shadeRows(f, 150, PICTURE_HEIGHT, stone,
        [](int x, int y) { return 0.3 - 0.2 * (y - 150) / 50.0 + 0.1 * noise2(x / 3.0, y / 3.0, 723); });
    auto shade = [&](int x, int y) { return rampShade(stone, 0.55, x, y); };
    drawMerlons(f, 0, PICTURE_WIDTH, WALL_TOP, 6, 4, 6, shade);
    for (int x = 0; x < PICTURE_WIDTH; ++x)
        plot(f, x, WALL_TOP, p["castle6"]);
    // The gate: a dark arch with its portcullis down.
    for (int y = 128; y < PICTURE_HEIGHT; ++y)
        for (int x = 176; x < 216; ++x) {
            // Above row 148 the opening is a half circle of radius 20 around column 196; below it
            // the full 40 columns are open. Bars repeat every 6 columns and 7 rows.
            double dx = (x + 0.5 - 196) / 20.0, dy = (y - 148.0) / 20.0;
            if (y >= 148 || dx * dx + dy * dy <= 1.0)
                f.at(x, y) = ((x - 176) % 6 == 2 || (y - 128) % 7 == 3) ? p["castle3"] : p["castle1"];
        }
    for (int x : { 64, 118, 236, 286 })
        fillRect(f, x, 104, 2, 9, p["castle1"]);
}

} // namespace

Frame castleMiddle(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    // These two come before the wall, which then covers their lower part; the three after it stand
    // in front.
    drawTower(f, p, { 92, 22, 44, true, 0.28 }, 731);
    drawTower(f, p, { 204, 20, 56, false, 0.26 }, 733);
    curtainWall(f, p);
    drawTower(f, p, { 12, 36, 40, true, 0.45 }, 737);
    drawTower(f, p, { 140, 28, 64, false, 0.42 }, 739);
    drawTower(f, p, { 254, 40, 30, true, 0.45 }, 741);
    // The copy holds the shapes as they were, so freshly lit pixels do not count as shape while f
    // is written.
    rimLight(f, Frame(f), p["sky2_12"], -1, -1);
    // After the rim light, so the cloth gets no lit edge. Subtracting 5 centres a banner 11 pixels
    // wide on x.
    for (int x : { 84, 126, 228, 306 })
        drawBanner(f, p, x - 5, WALL_TOP + 2, 11, 34);
    return f;
}

Frame castleNear(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = emptyPicture();
    // Mixes castle and brick colours by hand, so this layer's stone differs in tone from the
    // wall's.
    std::vector<uint8_t> stone = { p["castle1"], p["castle2"], p["brick1"], p["castle3"], p["brick2"] };
    drawMasonry(f, { 0, 5, PICTURE_WIDTH, 20, 10, 5, 0.45 }, stone, 751);
    drawMerlons(f, 0, PICTURE_WIDTH, 5, 9, 5, 5, [&](int x, int y) { return rampShade(stone, 0.55, x, y); });
    // Corbels under the walkway, dark gaps between them.
    for (int x = 0; x < PICTURE_WIDTH; x += 14)
        for (int y = 20; y < 25; ++y)
            for (int xx = x + (y - 20); xx < x + 8 - (y - 20); ++xx)
                plot(f, xx, y, rampShade(stone, 0.4 - 0.05 * (y - 20), xx, y));
    // Lights upper edges only, and runs before banners and lamps so that they keep their own
    // colours.
    rimLight(f, Frame(f), p["sky2_8"], 0, -1);
    // Each entry is left column, width and length. All hang from row 20, where the masonry ends.
    const int banners[][3] = { { 26, 18, 40 }, { 118, 14, 30 }, { 196, 16, 36 }, { 288, 18, 42 } };
    for (const auto& b : banners)
        drawBanner(f, p, b[0], 20, b[1], b[2]);
    for (int x : { 72, 250 }) {
        // Alternating shades by row read as the links of a chain, down to the lamp at row 40.
        for (int y = 25; y < 40; ++y)
            plot(f, x, y, (y % 2) ? p["ash3"] : p["ash1"]);
        fillRect(f, x - 2, 40, 5, 7, p["castle1"]);
        fillRect(f, x - 1, 41, 3, 5, p["lava5"]);
        plot(f, x, 42, p["lava6"]);
    }
    // Must stay the last step: it clears the rows from NEAR_LAYER_ROWS down, whatever was drawn
    // there.
    clearFromRow(f, NEAR_LAYER_ROWS);
    return f;
}
