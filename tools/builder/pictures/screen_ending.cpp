// The ending: a small theatre. The figure walks onto the stage in front of a
// painted sunset, behind a long counter (the front piece, drawn over it), and
// talks to a dark audience; its captions sit over the dark pit.
#include <cmath>
#include <numbers>

#include "draw.h"
#include "pictures/screen_kit.h"
#include "pictures/screen_pictures.h"
#include "pictures/screen_theatre.h"

namespace screen_art
{

namespace
{

// Where the game puts the front piece, and its size.
constexpr int FRONT_X = 49, FRONT_Y = 90, FRONT_W = 216, FRONT_H = 28;
// Rows of the stage: the back wall meets the floor, the front lip, the pit.
constexpr int FLOOR_TOP = 98, LIP_TOP = 124, PIT_TOP = 130, AUDIENCE_TOP = 170;

void drawBackdrop(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> sky = ramp(p, "sky2_", 1, 20);
    for (int y = 0; y < FLOOR_TOP; ++y)
        for (int x = 0; x < PICTURE_W; ++x)
            f.at(x, y) = rampShade(sky, 0.2 + 0.8 * y / 86.0, x, y);
    scatterStars(f, p, { 30, 14, 290, 50, 26, 61, 1 });
    // The painted sun: bands cut out of its lower half, as on a stage flat.
    std::vector<uint8_t> sun = ramp(p, "lava", 4, 6);
    for (int y = 52; y < FLOOR_TOP; ++y)
        for (int x = 120; x < 200; ++x) {
            double dx = x + 0.5 - 160, dy = y + 0.5 - 88;
            bool gap = y > 72 && (y - 72) % 6 < (y - 66) / 8;
            if (dx * dx + dy * dy <= 34 * 34 && !gap)
                f.at(x, y) = rampShade(sun, 1.0 - (y - 54) / 40.0, x, y);
        }
    for (int x = 0; x < PICTURE_W; ++x) {
        // Painted hills, dipping in the middle so the sun shows between them.
        double dip = std::exp(-std::pow((x - 160) / 48.0, 2.0));
        int top = 70 + int(14 * fractal1(x / 30.0, 3, 83) + 14 * dip);
        for (int y = top; y < FLOOR_TOP; ++y)
            f.at(x, y)
                = y == top ? p["castle5"] : rampShade(ramp(p, "castle", 2, 3), 1.0 - (y - top) / 10.0, x, y);
    }
}

void drawFloor(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> wood = ramp(p, "bark", 2, 5);
    constexpr double VANISH_Y = 20.0, BOARD = 9.0;
    for (int y = FLOOR_TOP; y < LIP_TOP; ++y)
        for (int x = 0; x < PICTURE_W; ++x) {
            // Boards run toward the audience, narrowing toward a point far behind the stage.
            double u = (x + 0.5 - 160.0) * (FLOOR_TOP - VANISH_Y) / (y + 0.5 - VANISH_Y) / BOARD;
            double board = std::floor(u), along = u - board;
            double dx = (x - 160) / 90.0, dy = (y - 104) / 16.0;
            double light = 0.3 + 0.5 * std::max(0.0, 1.0 - dx * dx - dy * dy) + 0.08 * (int(board) % 2);
            f.at(x, y) = along < 0.1 ? p["bark2"] : rampShade(wood, light, x, y);
        }
    fillRect(f, 0, FLOOR_TOP, PICTURE_W, 1, p["bark1"]);
    fillRect(f, 0, LIP_TOP, PICTURE_W, PIT_TOP - LIP_TOP, p["bark2"]);
    fillRect(f, 0, LIP_TOP, PICTURE_W, 1, p["bark4"]);
    for (int x = 16; x < PICTURE_W; x += 32) {
        // Footlights along the lip.
        fillRect(f, x - 2, LIP_TOP + 1, 5, 3, p["gold3"]);
        fillRect(f, x - 1, LIP_TOP + 1, 3, 2, p["gold5"]);
        fillRect(f, x - 3, LIP_TOP + 4, 7, 1, p["bark1"]);
    }
}

void drawAudience(Frame& f, const NamedPalette& p)
{
    nightGradient(f, p, PIT_TOP, PICTURE_H, 0.0, 0.02);
    ArtRandom random(29);
    const char* bodies[] = { "castle3", "castle2", "castle1" };
    const char* rims[] = { "castle5", "castle4", "castle3" };
    for (int row = 0; row < 3; ++row) {
        int baseY = AUDIENCE_TOP + 6 + row * 10;
        for (int x = -4 + row * 7; x < PICTURE_W + 10; x += 15 + random.range(0, 5)) {
            int r = 5 + row + random.range(0, 1), cy = baseY + random.range(-1, 1);
            uint8_t body = p[bodies[row]];
            fillDisc(f, x, cy, r, body);
            fillRect(f, x - r - 2, cy + r - 1, 2 * r + 5, PICTURE_H, body);
            // Stage light catches the tops of the heads.
            for (int dx = -r + 2; dx <= r - 2; ++dx)
                plot(f, x + dx, cy - int(std::sqrt(double(r * r - dx * dx))), p[rims[row]]);
        }
    }
}

} // namespace

Frame endingPicture(const ArtContext& art)
{
    const NamedPalette& p = art.palette;
    Frame f = blankFrame(PICTURE_W, PICTURE_H);
    drawBackdrop(f, p);
    drawFloor(f, p);
    drawAudience(f, p);
    drawCurtains(f, p, FLOOR_TOP);
    drawSign(f, art, 160, 18);
    stamp(f, stageCounter(p, FRONT_W, FRONT_H), FRONT_X, FRONT_Y);
    return f;
}

Frame endingFrontPicture(const ArtContext& art)
{
    Frame f = blankFrame(PICTURE_W, PICTURE_H);
    stamp(f, stageCounter(art.palette, FRONT_W, FRONT_H), 0, 0);
    return f;
}

} // namespace screen_art
