// Props of the instruction pages: moon, pines, ground, ledges, arrows, signs.
#include "pictures/screen_props.h"

#include <cmath>
#include <cstdlib>

#include "draw.h"
#include "pictures/screen_kit.h"

namespace screen_art
{

// Paints scenery and signs into a picture the caller owns, with colours looked up by name. Moon,
// pine, ground and slot go straight onto the picture, so they cover what was painted before them.
// Ledge, arrows, warning, tick and cross are first built on a small canvas with a one-pixel
// margin, then passed through stampOutlined, which fills that margin with the outline and shifts
// the result back by one pixel.
void drawMoon(Frame& f, const NamedPalette& p, double cx, double cy, double r)
{
    // A faint halo, dithered thinner outward, then the disc over it.
    for (int y = int(cy - 2 * r); y <= int(cy + 2 * r); ++y)
        for (int x = int(cx - 2 * r); x <= int(cx + 2 * r); ++x) {
            // Distance in moon radii, taken from the pixel's middle. The halo's density falls from
            // 1 at the rim to 0 at 1.9 radii; at 1.45 it is one half.
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d > 1.0 && d < 1.9 && dither(x, y, (1.9 - d) / 0.9, 0, 1))
                plot(f, x, y, d < 1.25 ? p["night6"] : p["night5"]);
        }
    std::vector<uint8_t> face = { p["snow2"], p["snow3"], p["snow4"], p["snow5"] };
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            // Offsets are scaled to the radius, so the shading below is the same for a moon of any
            // size: 0.8 at the centre, about 0.45 at the lower right rim.
            double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            if (dx * dx + dy * dy > 1.0)
                continue;
            // Lit from the upper left, with a few soft grey seas.
            double sea = fractal2(x / 5.0, y / 5.0, 2, 71) > 0.58 ? 0.35 : 0.0;
            plot(f, x, y, rampShade(face, 0.8 - 0.25 * (dx + dy) - sea, x, y));
        }
}

void drawBigPine(Frame& f, const NamedPalette& p, int x, int groundY, int h)
{
    // The trunk goes first because the lowest two rows of needles overlap its top, which leaves
    // four rows of bark showing.
    fillRect(f, x - 1, groundY - 6, 3, 6, p["bark1"]);
    for (int dy = 0; dy < h - 4; ++dy) {
        // Five tiers, each flaring at its foot; the lit side faces the moon.
        double tier = std::fmod(double(dy) / (h - 4) * 5.0, 1.0);
        // The first factor falls back to 0.35 where a new tier starts, and the second widens the
        // whole tree downward. With h = 70 the last row has tier 0.92, so half is 12 and the row
        // is 25 pixels wide.
        int half = int((0.35 + 0.65 * tier) * (2.0 + 12.0 * dy / h));
        int y = groundY - h + dy;
        for (int dx = -half; dx <= half; ++dx) {
            uint8_t c = dx < -half + 2 ? p["pine4"] : dx < 0 ? p["pine3"] : p["pine2"];
            plot(f, x + dx, y, tier > 0.85 && dx > 0 ? p["pine1"] : c);
        }
    }
}

void drawGround(Frame& f, const NamedPalette& p, int y0)
{
    std::vector<uint8_t> body = { p["pine3"], p["pine2"], p["pine1"] };
    for (int y = y0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            // The bump depends on x alone, so a column keeps one surface row all the way down.
            int bump = int(1.5 * noise1(x / 5.0, 19));
            if (y < y0 + bump)
                continue;
            // Zero stands for "not an edge row" and hands the pixel to the body ramp, which runs
            // to its end 12 rows below y0.
            uint8_t c = y == y0 + bump ? p["pine5"] : y == y0 + bump + 1 ? p["pine4"] : 0;
            f.at(x, y) = c ? c : rampShade(body, double(y - y0) / 12.0, x, y);
        }
}

namespace
{

// Props are drawn on a transparent canvas first, so they get a clean outline.
void stampOutlined(Frame& f, const NamedPalette& p, Frame canvas, int x, int y)
{
    // The canvas came in by value, so the outline touches no one else's copy. Art starting at
    // canvas pixel (1, 1) lands exactly on x, y.
    addOutline(canvas, p["outline"]);
    stamp(f, canvas, x - 1, y - 1);
}

} // namespace

void drawLedge(Frame& f, const NamedPalette& p, int x0, int y0, int w)
{
    // Two spare columns and the spare rows leave room for the outline.
    Frame c = blankFrame(w + 2, 16);
    std::vector<uint8_t> earth = ramp(p, "earth", 1, 3);
    for (int x = 0; x < w; ++x) {
        // The underside tapers toward the ends so the piece reads as floating.
        int depth = 13 - std::abs(2 * x - w) * 7 / (w + 1);
        for (int dy = 0; dy < depth; ++dy) {
            uint8_t colour = dy == 0 ? p["grass6"]
                : dy == 1            ? p["grass4"]
                : dy == 2            ? p["grass3"]
                                     : rampShade(earth, 1.0 - dy / 13.0, x, dy);
            c.at(x + 1, dy + 1) = colour;
        }
    }
    // The surface row sits at canvas row 1, so it lands on y0. Dividing by w + 1 above limits the
    // taper to 6 rows: for w = 32 the depth is 7 at the left end and 13 in the middle.
    stampOutlined(f, p, c, x0, y0);
}

void drawUpArrow(Frame& f, const NamedPalette& p, int x, int y)
{
    Frame c = blankFrame(15, 22);
    for (int dy = 0; dy < 6; ++dy)
        for (int dx = -dy; dx <= dy; ++dx)
            c.at(7 + dx, 1 + dy) = dx == -dy ? p["gold5"] : p["gold4"];
    fillRect(c, 5, 7, 5, 14, p["gold3"]);
    fillRect(c, 5, 7, 1, 14, p["gold5"]);
    // The tip is at canvas column 7, row 1; the shift by 6 and the margin put it on x, y.
    stampOutlined(f, p, c, x - 6, y);
}

void drawRightArrow(Frame& f, const NamedPalette& p, int x, int y)
{
    Frame c = blankFrame(17, 13);
    fillRect(c, 1, 4, 9, 5, p["gold3"]);
    fillRect(c, 1, 4, 9, 1, p["gold5"]);
    for (int dx = 0; dx < 6; ++dx)
        for (int dy = -(5 - dx); dy <= 5 - dx; ++dy)
            c.at(10 + dx, 6 + dy) = dy == -(5 - dx) ? p["gold5"] : p["gold4"];
    // Canvas row 6 is the arrow's axis and lands on y.
    stampOutlined(f, p, c, x - 8, y - 5);
}

void drawWarning(Frame& f, const NamedPalette& p, int x, int y)
{
    Frame c = blankFrame(17, 15);
    // Integer division rounds toward zero on both sides, so each row is symmetric: 3 pixels wide
    // at the top, 15 at the foot.
    for (int dy = 0; dy < 13; ++dy)
        for (int dx = -dy / 2 - 1; dx <= dy / 2 + 1; ++dx)
            c.at(8 + dx, 1 + dy) = dy == 12 || std::abs(dx) > dy / 2 ? p["pod_red2"] : p["pod_red3"];
    fillRect(c, 8, 5, 1, 5, p["grey15"]);
    c.at(8, 11) = p["grey15"];
    stampOutlined(f, p, c, x - 7, y);
}

void drawCheck(Frame& f, const NamedPalette& p, int x, int y)
{
    Frame c = blankFrame(16, 14);
    // Blocks two pixels wide overlap from step to step, which keeps the diagonals solid.
    for (int i = 0; i < 4; ++i)
        fillRect(c, 1 + i, 6 + i, 2, 2, p["grass6"]);
    for (int i = 0; i < 9; ++i)
        fillRect(c, 5 + i, 10 - i, 2, 2, i < 4 ? p["grass6"] : p["grass7"]);
    stampOutlined(f, p, c, x, y);
}

void drawCross(Frame& f, const NamedPalette& p, int x, int y)
{
    Frame c = blankFrame(13, 13);
    // Both strokes fill columns 1 to 11, mirrored, so the canvas needs 13 with its margin.
    for (int i = 0; i < 10; ++i) {
        fillRect(c, 1 + i, 1 + i, 2, 2, p["crimson4"]);
        fillRect(c, 10 - i, 1 + i, 2, 2, p["crimson4"]);
    }
    stampOutlined(f, p, c, x, y);
}

void drawSlot(Frame& f, const NamedPalette& p, int x, int y)
{
    for (int yy = y - 12; yy <= y + 12; ++yy)
        for (int xx = x - 12; xx <= x + 12; ++xx) {
            // Rings are tested from the outside in: a rim, a dark line, then the floor of the
            // slot.
            double d = std::hypot(xx + 0.5 - x, yy + 0.5 - y);
            if (d <= 12.0)
                plot(f, xx, yy, d > 11.0 ? p["night4"] : d > 10.0 ? p["outline"] : p["night2"]);
        }
}

} // namespace screen_art
