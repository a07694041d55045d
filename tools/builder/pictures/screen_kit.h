#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "art_kit.h"

namespace screen_art
{

// Shared pieces of the menu, text-screen and ending pictures.

constexpr int PICTURE_W = 320;
constexpr int PICTURE_H = 200;

// Fractal noise along x that repeats every 320 pixels: sampled on a circle, so a
// picture that scrolls sideways has no seam. Result in [0, 1].
double loopNoise(double x, double y, double radius, int octaves, uint32_t seed);

// The night sky of the menu family: a dithered gradient from `top` to `bottom`
// (0..1 along the night ramp) over rows y0..y1-1.
void nightGradient(Frame& f, const NamedPalette& p, int y0, int y1, double top, double bottom);

// Stars scattered over a rectangle; x wraps at 320 so tiled pictures stay seamless.
struct StarField {
    int x0, y0, x1, y1;
    int count;
    uint32_t seed;
    int largest = 2; // biggest star size drawn
    bool dim = false; // faint dots only, for sky behind text
};
void scatterStars(Frame& f, const NamedPalette& p, const StarField& field);
// One star: a faint dot, a dot, a small cross or a four-pointed sparkle (size -1..2).
void drawStar(Frame& f, const NamedPalette& p, int x, int y, int size);

// A dark rounded text panel with a gold rim, calm inside so every text line reads.
void drawPanel(Frame& f, const NamedPalette& p, int x, int y, int w, int h);

// One rounded box of a panel. The boxes of one panel merge under a single rim; a box
// that reaches past the picture's edge shows no rim there, so the panel runs on.
struct PanelBox {
    int x, y, w, h;
};
void drawPanelShape(Frame& f, const NamedPalette& p, std::initializer_list<PanelBox> boxes);

// How far a band reaches past the picture: more than its rim is wide.
constexpr int PAST_EDGE = 8;
// A box across the whole width, rows top..bottom; a band when it runs past the top or
// the bottom, since a box cut off there would leave its side rims ending in mid-air.
constexpr PanelBox bandAcross(int top, int bottom)
{
    return { -PAST_EDGE, top, PICTURE_W + 2 * PAST_EDGE, bottom - top + 1 };
}
// The instructions' page marker "< n >" at (283, 192) stands on a tab that rises from
// a strip along the foot of the picture; the tab runs off the right, the strip off
// both sides and the bottom, and the ground above the strip stays in view.
constexpr PanelBox MARKER_TAB { 276, 186, PICTURE_W - 276 + PAST_EDGE, 14 + PAST_EDGE };
constexpr PanelBox FOOT_STRIP = bandAcross(194, PICTURE_H - 1 + PAST_EDGE);
void drawMarkerTab(Frame& f, const NamedPalette& p);

// Sets one pixel when it lies on the picture.
void plot(Frame& f, int x, int y, uint8_t colour);
// Draws a sprite frame with a soft dark shadow ellipse under its feet.
void stampWithShadow(Frame& f, const NamedPalette& p, const Frame& sprite, int x, int y, int groundY);
// Draws a sprite frame in one flat colour (ghost trails, silhouettes).
void stampFlat(Frame& f, const Frame& sprite, int x, int y, uint8_t colour);

// Rolling hills: for every column the ground starts at top(x); filled with a
// vertical ramp and a lit rim. Wraps at 320 when `wrap` is set.
struct HillBand {
    double base, amplitude, scale;
    uint32_t seed;
    std::vector<uint8_t> fill; // ramp, top to bottom shade
    uint8_t rim;
};
std::vector<int> hillTops(const HillBand& band);
void drawHills(Frame& f, const HillBand& band, const std::vector<int>& tops);

// A small pine tree silhouette standing on (x, groundY), height h.
void drawPine(Frame& f, int x, int groundY, int h, uint8_t body, uint8_t rim);

} // namespace screen_art
