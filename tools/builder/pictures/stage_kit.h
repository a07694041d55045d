#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "art_kit.h"

// Tools for the stages' background layers: skylines, gradients, lit lumps.
constexpr int PICTURE_WIDTH = 320;
constexpr int PICTURE_HEIGHT = 200;

// A blank stage picture: all colour 0, which the layers show through.
Frame emptyPicture();

// The game keeps only the top rows of the near layer: the rest of its file stays blank.
constexpr int NEAR_LAYER_ROWS = 74;
void clearFromRow(Frame& f, int row);

// The colour of one pixel of a region, chosen where it is painted.
using Shader = std::function<uint8_t(int x, int y)>;

// A noise-shaped outline: one row per picture column, base + amplitude x (noise - 0.5).
std::vector<double> skyline(double base, double amplitude, double period, int octaves, uint32_t seed);
// A skyline of pointed fir tops (a far forest): trees hMin..hMax high above row base.
std::vector<double> firSkyline(double base, double hMin, double hMax, double spacing, uint32_t seed);
// How much a skyline faces the top-left light at column x: up to +1 where it climbs
// to the right, down to -1 where it falls.
double slopeLight(const std::vector<double>& top, int x, int reach);
// Paints each column from its skyline row down to row bottom - 1.
void fillBelow(Frame& f, const std::vector<double>& top, int bottom, const Shader& shade);
// A shade along a ramp for every pixel of a region.
using Field = std::function<double(int x, int y)>;
// Rows y0..y1-1 painted along the ramp at t(x, y), dithered.
void shadeRows(Frame& f, int y0, int y1, const std::vector<uint8_t>& shades, const Field& t);
// A soft round glow to add to a field: 1 at the centre, falling to 0 at radius r.
double glowTerm(double x, double y, double cx, double cy, double r);

// A round lump of a bigger shape (leaves, cloud, rock, smoke), lit from the top left.
struct Lump {
    double x = 0, y = 0, r = 1;
    double base = 0.5; // shade of its middle along the ramp
};
struct LumpStyle {
    std::vector<uint8_t> shades;
    double light = 0.35; // how far the lit top-left side climbs the ramp
    double grain = 0.15; // texture noise, in ramp fractions
    double grainSize = 2.5; // pixels per texture cell
    double ragged = 0.2; // edge noise, as a fraction of the radius
    uint32_t seed = 1;
};
void drawLump(Frame& f, const Lump& lump, const LumpStyle& style);
// Lumps scattered over an ellipse, bigger towards its middle.
std::vector<Lump> scatterLumps(
    ArtRandom& random, double cx, double cy, double rx, double ry, int count, double rMin, double rMax);
// Foliage-like mass: a dark back of every lump, then the lumps lit, the highest last.
void drawLumpMass(Frame& f, std::vector<Lump> lumps, const LumpStyle& style, double backDarken);

// A straight line one pixel wide.
void drawLine(Frame& f, double x0, double y0, double x1, double y1, uint8_t colour);
// A tapering stroke (branch, stalk, icicle) from width w0 at the start to w1 at the end.
void drawStroke(
    Frame& f, double x0, double y0, double x1, double y1, double w0, double w1, const Shader& shade);
// Sets a pixel when it lies inside the picture.
void plot(Frame& f, int x, int y, uint8_t colour);
// Whether a pixel is inside the picture and not colour 0.
bool painted(const Frame& f, int x, int y);
// Where a pixel of the shape has a blank neighbour at (dx, dy), paints it with `colour` (a lit rim).
void rimLight(Frame& f, const Frame& shape, uint8_t colour, int dx, int dy);
