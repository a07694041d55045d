#pragma once
#include "art_kit.h"

namespace screen_art
{

// Small scenery and signs the menu and instruction pictures share.

// A full moon lit from the upper left, with a faint halo.
void drawMoon(Frame& f, const NamedPalette& p, double cx, double cy, double r);
// A tall dark pine standing on groundY.
void drawBigPine(Frame& f, const NamedPalette& p, int x, int groundY, int h);
// Night grass from row y to the bottom of the picture.
void drawGround(Frame& f, const NamedPalette& p, int y);
// A floating grassy platform piece, its walking surface at row y.
void drawLedge(Frame& f, const NamedPalette& p, int x, int y, int w);
// Gold arrows: up (tip at x, y) and right (centred on x, y).
void drawUpArrow(Frame& f, const NamedPalette& p, int x, int y);
void drawRightArrow(Frame& f, const NamedPalette& p, int x, int y);
// A red warning sign with an exclamation mark, centred on x, top at y.
void drawWarning(Frame& f, const NamedPalette& p, int x, int y);
// A green tick and a red cross, about 12 pixels, top-left at x, y.
void drawCheck(Frame& f, const NamedPalette& p, int x, int y);
void drawCross(Frame& f, const NamedPalette& p, int x, int y);
// A round dark slot a pickup sits in, centred on x, y.
void drawSlot(Frame& f, const NamedPalette& p, int x, int y);

} // namespace screen_art
