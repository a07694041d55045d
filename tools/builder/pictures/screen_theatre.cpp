// The theatre of the credits and the ending: curtains, valance, sign.
#include "pictures/screen_theatre.h"

#include <cmath>
#include <numbers>

#include "draw.h"
#include "pictures/screen_kit.h"

namespace screen_art
{

namespace
{

// Draws a stage front in layers that depend on call order. drawCurtains paints two mirrored side
// curtains and then the valance over their tops; drawSign hangs a titled board on ropes that start
// at row 8, inside the valance, so it belongs after the curtains. stageCounter returns a frame of
// its own instead of painting the picture, which lets the caller place figures before stamping it.
// The curtain cloth, tie band and tassel share one width function, so they stay aligned.
constexpr double PI = std::numbers::pi;
// The row where both width formulas meet at 18 pixels; the tie band and tassel are placed from it
// too.
constexpr int TIE_Y = 64;

// How far a side curtain reaches into the stage at row y: wide at the top,
// gathered at the tie-back, flaring again toward the floor.
int curtainWidth(int y, int floorY)
{
    // Above the tie the width shrinks from 42 pixels at row 0, slowly at first and faster near the
    // tie.
    if (y < TIE_Y) {
        double t = double(y) / TIE_Y;
        return int(42 - 24 * t * t);
    }
    // floorY must be greater than TIE_Y, or the division and the power have no usable result. The
    // width grows from 18 toward 34 and reaches 27 halfway down.
    return int(18 + 16 * std::pow(double(y - TIE_Y) / (floorY - TIE_Y), 0.7));
}

void drawSideCurtain(Frame& f, const NamedPalette& p, int floorY, bool right)
{
    std::vector<uint8_t> cloth = ramp(p, "crimson", 2, 5);
    for (int y = 0; y < floorY; ++y) {
        int w = curtainWidth(y, floorY);
        // i counts inward from the picture's outer edge on both sides, so one loop serves both
        // curtains.
        for (int i = 0; i < w; ++i) {
            // Five folds across the curtain, squeezed together at the tie.
            double fold = std::sin(double(i) / w * 5.0 * 2.0 * PI + (right ? PI : 0.0));
            // The fold moves the light between 0.25 and 0.6; the left curtain gets 0.15 more, so
            // the pair is not evenly lit.
            double light = 0.25 + 0.35 * (fold + 1.0) / 2.0 + (right ? 0.0 : 0.15);
            uint8_t c = i == w - 1 ? p["crimson1"] : rampShade(cloth, light, i, y);
            plot(f, right ? PICTURE_W - 1 - i : i, y, c);
        }
    }
    // The band is painted over the cloth and asks for the width again on each of its five rows, so
    // it follows the curve.
    for (int dy = 0; dy < 5; ++dy) {
        int w = curtainWidth(TIE_Y - 2 + dy, floorY);
        for (int i = 0; i < w; ++i)
            plot(f, right ? PICTURE_W - 1 - i : i, TIE_Y - 2 + dy,
                dy == 0       ? p["gold5"]
                    : dy == 4 ? p["gold2"]
                              : p["gold4"]);
    }
    // On the left this is column 18, the first one past the gathered cloth.
    int tassel = curtainWidth(TIE_Y, floorY);
    fillRect(f, right ? PICTURE_W - tassel - 2 : tassel, TIE_Y + 3, 3, 8, p["gold3"]);
}

void drawValance(Frame& f, const NamedPalette& p)
{
    std::vector<uint8_t> cloth = ramp(p, "crimson", 2, 5);
    for (int x = 0; x < PICTURE_W; ++x) {
        // Half a sine wave for each 40 pixels makes one scallop: the hem is at row 9 where two
        // meet and at row 14 in the middle.
        int bottom = 9 + int(5 * std::sin(PI * (x % 40) / 40.0));
        for (int y = 0; y < bottom; ++y) {
            // A fold is 10 pixels wide, so four fit each scallop and the pattern meets cleanly at
            // the seams.
            double fold = std::sin(x * 2.0 * PI / 10.0);
            plot(f, x, y, rampShade(cloth, 0.45 + 0.25 * fold - 0.02 * y, x, y));
        }
        plot(f, x, bottom, p["gold4"]);
        plot(f, x, bottom + 1, x % 2 ? p["gold3"] : p["gold2"]);
        if (x % 4 == 0)
            plot(f, x, bottom + 2, p["gold3"]);
        // Has to follow the cloth loop, which also paints row 0.
        plot(f, x, 0, p["crimson1"]);
    }
}

} // namespace

void drawCurtains(Frame& f, const NamedPalette& p, int floorY)
{
    drawSideCurtain(f, p, floorY, false);
    drawSideCurtain(f, p, floorY, true);
    // Comes last so that it hides the straight top ends of both curtains.
    drawValance(f, p);
}

void drawSign(Frame& f, const ArtContext& art, int x, int y)
{
    const NamedPalette& p = art.palette;
    constexpr int W = 104, H = 26;
    int left = x - W / 2;
    // Both ropes hang 12 pixels in from the board's ends. They reach from row 8 to the board, so y
    // should be greater than 8.
    for (int rope : { left + 12, left + W - 13 })
        fillRect(f, rope, 8, 1, y - 8, p["earth4"]);
    Frame board = blankFrame(W, H);
    std::vector<uint8_t> wood = ramp(p, "bark", 3, 5);
    for (int by = 0; by < H; ++by)
        for (int bx = 0; bx < W; ++bx) {
            bool edge = by < 2 || by >= H - 2 || bx < 2 || bx >= W - 2;
            // Noise stretched far more along x than y gives streaks that run along the plank.
            double grain = 0.4 + 0.3 * noise2(bx / 14.0, by / 2.0, 91);
            board.at(bx, by)
                = edge ? (by < 2 || bx < 2 ? p["bark5"] : p["bark2"]) : rampShade(wood, grain, bx, by);
        }
    for (int bx = 4; bx < W - 3; bx += 6) {
        // Marquee bulbs along the top and bottom edges, every other one lit.
        uint8_t bulb = bx % 12 == 4 ? p["gold5"] : p["gold3"];
        board.at(bx, 0) = bulb;
        board.at(bx, H - 1) = bulb;
    }
    addOutline(board, p["outline"]);
    stamp(f, board, left, y);
    const std::vector<Frame>& font = art.sheets.at("FONT");
    // Measured at the same scale as the text is drawn; change both together or the title drifts
    // off centre.
    int width = fontTextWidth(font, "NIBLO", 2);
    drawFontText(f, font, x - width / 2, y + 5, "NIBLO", 2);
}

namespace
{

// Garlands of leaves and flowers hanging in swags between the counter's posts.
void drawGarlands(Frame& c, const NamedPalette& p, int span)
{
    const char* petals[] = { "plum5", "gold5", "snow5", "crimson4" };
    for (int x = 2; x < c.width - 2; ++x) {
        // t runs from 0 to 1 between two posts, so the garland hangs from row 5 down to row 13.
        // With the flowers it touches row 14, and these direct writes need a counter at least 15
        // rows high.
        double t = double(x % span) / span;
        int y = 5 + int(8 * std::sin(PI * t));
        for (int dy = -1; dy <= 1; ++dy)
            c.at(x, y + dy) = dy < 0 ? p["leaf5"] : dy == 0 ? p["leaf4"] : p["leaf2"];
        if (x % 6 == 3) {
            // The flowers take the four colours in turn: x = 3 is plum, 9 gold, 15 snow, 21
            // crimson, 27 plum again.
            uint8_t petal = p[petals[(x / 6) % 4]];
            c.at(x, y - 1) = petal;
            c.at(x - 1, y) = petal;
            c.at(x + 1, y) = petal;
            c.at(x, y + 1) = petal;
            c.at(x, y) = p["gold4"];
        }
    }
    // Bows are drawn after the leaves so they cover the joint.
    for (int x = span; x < c.width - 2; x += span) {
        // A bow where two swags meet.
        fillRect(c, x - 3, 4, 7, 3, p["crimson4"]);
        fillRect(c, x - 1, 4, 3, 3, p["crimson3"]);
        fillRect(c, x - 2, 7, 1, 4, p["crimson3"]);
        fillRect(c, x + 2, 7, 1, 4, p["crimson3"]);
    }
}

} // namespace

Frame stageCounter(const NamedPalette& p, int width, int height)
{
    Frame c = blankFrame(width, height);
    std::vector<uint8_t> wood = ramp(p, "bark", 2, 4);
    constexpr int SPAN = 54;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The top board spans the full width while the face is inset by two pixels on each
            // side. The skipped pixels stay blank and make the top overhang.
            bool top = y < 4, face = x >= 2 && x < width - 2;
            if (!top && !face)
                continue;
            uint8_t colour;
            if (top)
                colour = y == 0 ? p["bark5"] : y == 3 ? p["bark1"] : p["bark4"];
            else if (y >= height - 3)
                colour = y == height - 3 ? p["bark4"] : p["bark2"];
            else if (y == 6)
                colour = p["gold4"];
            else if (x % SPAN == 0 || x == 2 || x == width - 3)
                colour = p["bark2"];
            else
                colour = rampShade(wood, 0.75 - double(y) / (height * 1.6), x, y);
            c.at(x, y) = colour;
        }
    // Passing the same SPAN puts the bows on the dark posts drawn above.
    drawGarlands(c, p, SPAN);
    return c;
}

} // namespace screen_art
