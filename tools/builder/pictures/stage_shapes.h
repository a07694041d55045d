#pragma once
#include <cstdint>
#include <vector>

#include "pictures/stage_kit.h"

// Repeated scenery shapes of the stage pictures, all lit from the top left.

// A broadleaf tree: a trunk and a crown of lit leaf lumps; `ground` is the trunk's foot.
struct LeafyTree {
    double x = 0, ground = 0, height = 40, width = 30;
    double base = 0.5; // overall shade of the crown along the leaf ramp
};
void drawLeafyTree(Frame& f, ArtRandom& random, const LeafyTree& tree, const LumpStyle& leaves,
    const std::vector<uint8_t>& bark);

// A tall trunk from row top down to its flared foot at row foot, bark streaked, lit on the left.
struct Trunk {
    double x = 0, top = 0, foot = 0, width = 8;
    double base = 0.4;
};
void drawTreeTrunk(Frame& f, const Trunk& trunk, const std::vector<uint8_t>& bark, uint32_t seed);

// A fir in tiers; with snow shades it carries snow on the top of every tier.
struct Pine {
    double x = 0, ground = 0, height = 40, width = 16;
    double base = 0.5;
};
struct PineStyle {
    std::vector<uint8_t> needles, snow, trunk;
    uint32_t seed = 1;
};
void drawPine(Frame& f, const Pine& pine, const PineStyle& style);

// Snow lying on every upward face of a shape: up to `depth` rows under open air, lit on the left.
void snowOnTop(Frame& f, const Frame& shape, double depth, const std::vector<uint8_t>& snow, uint32_t seed);
// A fir bough from (x0, y0) to its tip (x1, y1), sagging by `droop`: lumps of needles
// `thickness` across with snow on top.
struct Bough {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, droop = 0, thickness = 8;
};
void drawFirBough(Frame& f, ArtRandom& random, const Bough& bough, const LumpStyle& needles,
    const std::vector<uint8_t>& snow);

// Reeds and rushes standing on row `foot`, some with a cattail head.
void drawReeds(Frame& f, ArtRandom& random, double x0, double x1, double foot, double height, int count,
    const std::vector<uint8_t>& stalk, uint8_t head);
// A thin hanging strand (willow twig, vine) from (x, y) down `length` rows, swaying sideways.
void drawStrand(Frame& f, double x, double y, double length, double sway, const std::vector<uint8_t>& shades,
    uint32_t seed);
// An icicle hanging from (x, y): `width` at the top, a point at the bottom.
void drawIcicle(Frame& f, double x, double y, double length, double width, const std::vector<uint8_t>& ice);
// A cumulus cloud: lit lumps over a flat, shaded bottom at row `bottom`.
void drawCloud(Frame& f, ArtRandom& random, double cx, double bottom, double width, double height,
    const LumpStyle& style, double base);
// A rounded heap (snow drift, bank) over row baseY, lit from the top left.
void drawMound(Frame& f, double cx, double baseY, double half, double height,
    const std::vector<uint8_t>& shades, uint32_t seed);
// Stone courses over a rectangle: bricks of w x h with darker joints, lit towards the left.
struct Masonry {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int brickW = 8, brickH = 4;
    double base = 0.5;
};
void drawMasonry(Frame& f, const Masonry& wall, const std::vector<uint8_t>& stone, uint32_t seed);
// Merlons of w pixels with gaps between, standing `height` rows on row y.
void drawMerlons(Frame& f, int x0, int x1, int y, int w, int gap, int height, const Shader& shade);
// A pointed roof over [cx - half, cx + half] from row baseY up `height` rows, lit on the left.
void drawConeRoof(
    Frame& f, double cx, double baseY, double half, double height, const std::vector<uint8_t>& tiles);
// A round-topped window w x h at (x, y) in one colour, with a lighter sill.
void drawArchWindow(Frame& f, int x, int y, int w, int h, uint8_t glass, uint8_t sill);
// Falling-snow or spark dots: `count` pixels of the given colours over a rectangle.
void sprinkle(Frame& f, ArtRandom& random, int x0, int y0, int x1, int y1, int count,
    const std::vector<uint8_t>& colours);
