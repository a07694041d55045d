/*
 * Draws a sheet of 35 frames from discs and rectangles in named palette colours, with no source
 * grid to read. placeholderMainSheet fixes the order, and a frame's place in the list is its
 * number, counted from 1, so a frame added or dropped in the middle renumbers those after it. Each
 * helper starts from a blank frame and adds the outline once its shapes are drawn.
 */
#include "placeholder_sheet.h"

#include <cmath>

#include "draw.h"

namespace
{

Frame heroFrame(const NamedPalette& p, int phase, bool left)
{
    Frame f = blankFrame(32, 32);
    double bob = phase % 2 ? 1.0 : 0.0;
    fillDisc(f, 16, 19 + bob, 10, p["hero4"]);
    fillDisc(f, 14, 17 + bob, 6, p["hero5"]);
    int eye = left ? 11 : 17;
    fillRect(f, eye, 14 + int(bob), 2, 3, p["grey15"]);
    fillRect(f, eye + 3, 14 + int(bob), 2, 3, p["grey15"]);
    fillRect(f, eye + (left ? 0 : 1), 15 + int(bob), 1, 2, p["outline"]);
    fillRect(f, eye + (left ? 3 : 4), 15 + int(bob), 1, 2, p["outline"]);
    // The phase modulo 4 gives -3, -1, 1 or 3, and the feet move by it in opposite directions:
    // phase 1 puts them at x 10 and 19.
    int step = (phase % 4) * 2 - 3;
    fillRect(f, 11 + step, 28, 4, 3, p["hero2"]);
    fillRect(f, 18 - step, 28, 4, 3, p["hero2"]);
    addOutline(f, p["outline"]);
    return f;
}

Frame gem(const NamedPalette& p, const char* ramp)
{
    Frame f = blankFrame(20, 20);
    fillDisc(f, 10, 10, 7, p[std::string(ramp) + "3"]);
    fillDisc(f, 8, 8, 3, p[std::string(ramp) + "5"]);
    addOutline(f, p["outline"]);
    return f;
}

Frame cloud(const NamedPalette& p, int size)
{
    Frame f = blankFrame(12 * size, 6 * size);
    fillDisc(f, 4 * size, 4 * size, 2 * size, p["snow5"]);
    fillDisc(f, 7 * size, 3 * size, 2.6 * size, p["snow6"]);
    fillDisc(f, 9 * size, 4 * size, 1.8 * size, p["snow5"]);
    addOutline(f, p["snowshade3"]);
    return f;
}

} // namespace

std::vector<Frame> placeholderMainSheet(const NamedPalette& p)
{
    std::vector<Frame> frames;
    for (int i = 1; i <= 8; ++i)
        frames.push_back(heroFrame(p, i, i > 4));
    for (int i = 9; i <= 14; ++i)
        frames.push_back(heroFrame(p, i, false));
    for (int i = 15; i <= 18; ++i) {
        Frame f = blankFrame(64, 56);
        // The disc grows by two pixels a frame: radius 10, 12, 14, then 16.
        fillDisc(f, 32, 30, 10 + (i - 15) * 2, p["hero4"]);
        addOutline(f, p["outline"]);
        frames.push_back(f);
    }
    for (const char* ramp : { "gold", "gold", "ice", "grass", "crimson" })
        frames.push_back(gem(p, ramp));
    frames.push_back(cloud(p, 2));
    frames.push_back(cloud(p, 3));
    frames.push_back(cloud(p, 4));
    for (int i = 27; i <= 35; ++i)
        frames.push_back(heroFrame(p, i, i % 2 == 0));
    return frames;
}
