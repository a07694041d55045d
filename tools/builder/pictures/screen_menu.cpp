// The main menu: NIBLO's night sky over wooded hills, the title logo, and the
// calm panel the six entries are drawn on.
#include <cmath>

#include "draw.h"
#include "pictures/screen_kit.h"
#include "pictures/screen_logo.h"
#include "pictures/screen_pictures.h"
#include "pictures/screen_props.h"

namespace screen_art
{

namespace
{

// Walls 18 wide stand on the row above groundY, with x at their left side; the eaves reach 2
// pixels further on both sides.
void drawCottage(Frame& f, const NamedPalette& p, int x, int groundY)
{
    fillRect(f, x, groundY - 12, 18, 12, p["castle2"]);
    for (int i = 0; i < 8; ++i)
        fillRect(f, x - 2 + i, groundY - 13 - i, 22 - 2 * i, 1, i == 7 ? p["night4"] : p["castle3"]);
    // Overlaps the roof down to row groundY - 17, where the roof is still wide enough to carry it.
    fillRect(f, x + 13, groundY - 22, 3, 6, p["castle2"]);
    fillRect(f, x + 4, groundY - 9, 4, 4, p["gold4"]);
    fillRect(f, x + 4, groundY - 9, 4, 1, p["gold5"]);
    fillRect(f, x + 11, groundY - 8, 3, 8, p["bark2"]);
    plot(f, x + 6, groundY - 9, p["castle2"]);
    plot(f, x + 6, groundY - 8, p["castle2"]);
    plot(f, x + 6, groundY - 7, p["castle2"]);
    plot(f, x + 6, groundY - 6, p["castle2"]);
}

// Painted from back to front, since every band fills down to the foot of the picture and hides
// what lies behind it.
void drawLandscape(Frame& f, const NamedPalette& p)
{
    HillBand far { 152, 34, 2.2, 11, { p["night3"], p["night2"] }, p["night5"] };
    drawHills(f, far, hillTops(far));
    HillBand mid { 178, 20, 1.6, 23, { p["pine3"], p["pine2"], p["pine1"] }, p["pine5"] };
    std::vector<int> midTops = hillTops(mid);
    drawHills(f, mid, midTops);
    // Stands on the ground at column 257, near the middle of its walls, sunk 2 rows to hide the
    // slope.
    drawCottage(f, p, 248, midTops[257] + 2);
    ArtRandom random(5);
    for (int i = 0; i < 34; ++i) {
        int x = random.range(0, PICTURE_W - 1);
        // Keeps trees off the cottage. A skipped tree draws no height, so changing this gap also
        // moves the later trees, including the front row, which shares the generator.
        if (x > 236 && x < 276)
            continue;
        drawPine(f, x, midTops[size_t(x)] + 3, random.range(9, 17), p["pine2"], p["pine4"]);
    }
    HillBand near { 199, 12, 1.3, 37, { p["pine1"], p["outline"] }, p["pine3"] };
    std::vector<int> nearTops = hillTops(near);
    drawHills(f, near, nearTops);
    for (int i = 0; i < 14; ++i) {
        int x = random.range(0, PICTURE_W - 1);
        drawPine(f, x, nearTops[size_t(x)] + 4, random.range(16, 26), p["pine1"], p["pine3"]);
    }
}

} // namespace

Frame menuPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = blankFrame(PICTURE_W, PICTURE_H);
    nightGradient(f, p, 0, 170, 0.0, 0.72);
    fillRect(f, 0, 170, PICTURE_W, 30, p["night5"]);
    // Spans the full width, so stars at one side wrap to the other.
    scatterStars(f, p, { 0, 0, PICTURE_W, 150, 150, 3 });
    drawMoon(f, p, 279, 38, 16);
    drawLandscape(f, p);
    drawPanel(f, p, 32, 36, 154, 72);
    Frame logo = nibloLogo(p);
    // The logo is 35 rows tall, so from row 1 it ends at row 35, just above the panel's first row,
    // 36.
    stamp(f, logo, (PICTURE_W - logo.width) / 2, 1);
    return f;
}

} // namespace screen_art
