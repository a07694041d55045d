// The picture behind the highscore table, credits, options and name entry. The
// screens scroll it sideways and wrap it, so everything in it repeats every 320
// pixels: noise sampled on a circle, shapes drawn again a width away.
#include <cmath>

#include "draw.h"
#include "pictures/screen_kit.h"
#include "pictures/screen_pictures.h"

namespace screen_art
{

namespace
{

// A bank of puffy clouds with a flat underside, low in contrast so text reads
// over it. Puffs that cross the picture's edge continue on the other side.
Frame cloudMask(int baseY, int puffs, uint32_t seed)
{
    Frame mask = blankFrame(PICTURE_W, PICTURE_H);
    ArtRandom random(seed);
    for (int i = 0; i < puffs; ++i) {
        int cx = random.range(0, PICTURE_W - 1), r = random.range(5, 13);
        int cy = baseY - random.range(0, r / 2);
        for (int y = cy - r; y <= std::min(baseY, cy + r); ++y)
            for (int dx = -2 * r; dx <= 2 * r; ++dx) {
                double ex = dx / 2.0, ey = y - cy;
                if (ex * ex + ey * ey <= r * r && y >= 0)
                    mask.at((cx + dx + PICTURE_W) % PICTURE_W, y) = 1;
            }
    }
    // Single pixels poking out of a puff's top look like specks: drop them.
    Frame clean = mask;
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x)
            if (!mask.at((x + PICTURE_W - 1) % PICTURE_W, y) && !mask.at((x + 1) % PICTURE_W, y))
                clean.at(x, y) = 0;
    return clean;
}

void drawCloudBank(Frame& f, const NamedPalette& p, int baseY, int puffs, uint32_t seed)
{
    Frame mask = cloudMask(baseY, puffs, seed);
    auto inCloud = [&](int x, int y) { return y >= 0 && mask.at((x + PICTURE_W) % PICTURE_W, y) != 0; };
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x) {
            if (!inCloud(x, y))
                continue;
            uint8_t c = p["night4"];
            if (!inCloud(x, y - 1) || !inCloud(x, y - 2))
                c = p["night5"];
            else if (y >= baseY - 2)
                c = dither(x, y, 0.5, p["night4"], p["night3"]);
            f.at(x, y) = c;
        }
}

// A thin crescent moon: a lit disc with a second disc of sky taken out of it.
void drawCrescent(Frame& f, const NamedPalette& p, int cx, int cy, int r)
{
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double ox = dx - r * 0.45, oy = dy + r * 0.3;
            if (dx * dx + dy * dy > r * r || ox * ox + oy * oy < r * r * 0.8)
                continue;
            plot(f, x, y, dx + dy < -r * 0.6 ? p["snow5"] : p["snow4"]);
        }
}

void drawWrappedPine(Frame& f, int x, int groundY, int h, uint8_t body, uint8_t rim)
{
    for (int shift : { -PICTURE_W, 0, PICTURE_W })
        drawPine(f, x + shift, groundY, h, body, rim);
}

void drawScrollHills(Frame& f, const NamedPalette& p)
{
    HillBand far { 204, 36, 2.0, 41, { p["night3"], p["night2"] }, p["night5"] };
    drawHills(f, far, hillTops(far));
    HillBand near { 206, 18, 1.5, 43, { p["pine2"], p["pine1"] }, p["pine4"] };
    std::vector<int> tops = hillTops(near);
    ArtRandom random(17);
    for (int i = 0; i < 22; ++i) {
        int x = random.range(0, PICTURE_W - 1);
        drawWrappedPine(f, x, tops[size_t(x)] + 3, random.range(8, 15), p["pine2"], p["pine4"]);
    }
    drawHills(f, near, tops);
}

} // namespace

Frame scrollPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = blankFrame(PICTURE_W, PICTURE_H);
    nightGradient(f, p, 0, PICTURE_H, 0.12, 0.66);
    scatterStars(f, p, { 0, 0, PICTURE_W, 22, 30, 29, 1 });
    scatterStars(f, p, { 0, 22, PICTURE_W, 172, 90, 31, 0, true });
    drawCrescent(f, p, 252, 13, 8);
    drawCloudBank(f, p, 26, 9, 7);
    drawCloudBank(f, p, 142, 12, 13);
    drawScrollHills(f, p);
    return f;
}

} // namespace screen_art
