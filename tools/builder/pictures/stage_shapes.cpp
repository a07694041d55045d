// Trees, pines, boughs and reeds the stage pictures share.
#include "pictures/stage_shapes.h"

#include <algorithm>
#include <cmath>

namespace
{

// The trunk starts at the crown's centre row, so the leaf lumps drawn over it later hide its upper
// end. Its width is 11% of the crown's, but at least 2 pixels.
void drawTrunk(Frame& f, const LeafyTree& tree, const std::vector<uint8_t>& bark, double crownY)
{
    double w = std::max(2.0, tree.width * 0.11);
    for (int y = int(crownY); y < int(tree.ground); ++y) {
        // Only the last rows widen: with ground at 100, rows 97, 98 and 99 gain 0.7, 1.4 and 2.1
        // pixels on each side.
        double spread = y > tree.ground - 4 ? (y - tree.ground + 4) * 0.7 : 0.0;
        double left = tree.x - w / 2 - spread, right = tree.x + w / 2 + spread;
        for (int x = int(std::floor(left)); x < int(std::ceil(right)); ++x) {
            // Runs from 1 at the left edge to 0 at the right. Squaring it below keeps the light
            // near the left: the shade is 0.70 there, about 0.29 in the middle and 0.15 at the
            // right.
            double lit = 1.0 - (x + 0.5 - left) / (right - left);
            plot(f, x, y, rampShade(bark, 0.15 + 0.55 * lit * lit, x, y));
        }
    }
}

// Each side's branch leaves the trunk a little below crownY and climbs a fifth of the tree's
// height. The draws come from the same generator that scatters the crown afterwards, so an extra
// draw here would also change the leaves.
void drawBranches(
    Frame& f, ArtRandom& random, const LeafyTree& tree, const std::vector<uint8_t>& bark, double crownY)
{
    double w = std::max(1.5, tree.width * 0.07);
    for (int side = -1; side <= 1; side += 2) {
        double y0 = crownY + tree.height * (0.1 + 0.1 * random.unit());
        double x1 = tree.x + side * tree.width * (0.25 + 0.1 * random.unit());
        drawStroke(f, tree.x, y0, x1, y0 - tree.height * 0.2, w, 1.0,
            [&](int x, int y) { return rampShade(bark, side < 0 ? 0.45 : 0.2, x, y); });
    }
}

} // namespace

// Paints back to front: trunk, branches, then the leaf mass that covers their joints.
void drawLeafyTree(Frame& f, ArtRandom& random, const LeafyTree& tree, const LumpStyle& leaves,
    const std::vector<uint8_t>& bark)
{
    // The crown takes the upper 72% of the height. For a tree 40 high with ground at 100, crownH
    // is 28.8, top is 60 and the centre row cy is 74.4.
    double crownH = tree.height * 0.72, top = tree.ground - tree.height;
    double cy = top + crownH * 0.5;
    drawTrunk(f, tree, bark, cy);
    drawBranches(f, random, tree, bark, cy);
    // About one lump per 45 pixels of the crown's box, held between 9 and 40: a crown of 30 by
    // 28.8 gets 19.
    int count = std::clamp(int(tree.width * crownH / 45.0), 9, 40);
    double rMax = std::max(4.0, std::min(tree.width * 0.45, crownH * 0.32));
    std::vector<Lump> lumps
        = scatterLumps(random, tree.x, cy, tree.width * 0.36, crownH * 0.34, count, rMax * 0.45, rMax);
    // Replaces each lump's shade by its place in the crown: 0.18 lighter at the top edge, 0.18
    // darker at the bottom edge, and slightly lighter to the left of the trunk.
    for (Lump& lump : lumps)
        lump.base = tree.base + 0.18 * (cy - lump.y) / (crownH * 0.5) + 0.08 * (tree.x - lump.x) / tree.width;
    drawLumpMass(f, lumps, leaves, 0.3);
}

void drawTreeTrunk(Frame& f, const Trunk& trunk, const std::vector<uint8_t>& bark, uint32_t seed)
{
    for (int y = std::max(0, int(trunk.top)); y < std::min(f.height, int(trunk.foot)); ++y) {
        // The flare starts 0.8 trunk widths above the foot and grows with the square of the
        // distance. For width 8 and a whole-numbered foot, the last row adds 5.4 * 5.4 * 0.12, or
        // about 3.5 pixels, per side.
        double flare = std::max(0.0, y - (trunk.foot - trunk.width * 0.8));
        double half = trunk.width / 2 + flare * flare * 0.12;
        double cx = trunk.x + 0.8 * (noise1(y / 17.0, seed) - 0.5) * trunk.width * 0.3;
        for (int x = int(std::floor(cx - half)); x <= int(std::floor(cx + half)); ++x) {
            double side = (x + 0.5 - cx) / half;
            // Floor and the inclusive loop end can take in pixels whose centres lie outside the
            // trunk; skipping them keeps side within -1 to 1 for the shading.
            if (std::abs(side) > 1.0)
                continue;
            // x is divided by far less than y, which stretches the noise into upright streaks.
            double streak = noise2(x / 1.2, y / 9.0, seed + 1) - 0.5;
            // Without the streak, the shade peaks at side -0.6 with 0.09 above base, is 0.05 above
            // it at the left edge and falls to 0.55 below it at the right, which makes the trunk
            // look round.
            double t = trunk.base + 0.3 * (-side) - 0.25 * side * side + 0.25 * streak;
            plot(f, x, y, rampShade(bark, t, x, y));
        }
    }
}

// Works row by row from the tip: the place within the current tier sets the width, and the place
// within the whole crown scales it.
void drawPine(Frame& f, const Pine& pine, const PineStyle& style)
{
    int tiers = std::max(3, int(pine.height / 9));
    double trunkH = std::max(2.0, pine.height * 0.1), crownH = pine.height - trunkH;
    // Each tier begins 0.8 of a tier below the one before, and the last is shown whole, so the
    // crown measures tierH * (0.8 * tiers + 0.2). A pine 40 high has 4 tiers, a crown of 36 and a
    // tierH of about 10.6.
    double top = pine.ground - pine.height, tierH = crownH / (tiers * 0.8 + 0.2);
    for (int y = std::max(0, int(top)); y < std::min(f.height, int(pine.ground)); ++y) {
        double fromTop = y - top;
        if (fromTop >= crownH) {
            for (int x = int(pine.x - 1); x <= int(pine.x + 1); ++x)
                plot(f, x, y, rampShade(style.trunk, x <= int(pine.x) - 1 ? 0.5 : 0.15, x, y));
            continue;
        }
        // Within a step this climbs from 0 to just under 0.8. The last fifth of the lowest tier
        // would wrap back to 0 and turn narrow, so the next lines measure it from that tier's own
        // top, taking it on from 0.8 to 1.
        double tierPos = std::fmod(fromTop, tierH * 0.8) / tierH;
        if (fromTop > crownH - tierH * 0.2)
            tierPos = (fromTop - (crownH - tierH)) / tierH;
        double overall = 0.3 + 0.7 * fromTop / crownH;
        double half = pine.width / 2 * overall * (0.35 + 0.65 * tierPos);
        for (int x = int(std::floor(pine.x - half)); x <= int(std::ceil(pine.x + half)); ++x) {
            double side = (x + 0.5 - pine.x) / std::max(1.0, half);
            if (std::abs(side) > 1.0)
                continue;
            // The fmod value stays below 0.8, so the notches come only near the bottom of the
            // lowest tier, where one column in three is left out.
            bool tooth = tierPos > 0.82 && (std::abs(x) + int(tierPos * 10)) % 3 == 0;
            if (tooth)
                continue;
            double grain = noise2(x / 1.7, y / 1.3, style.seed) - 0.5;
            double t = pine.base - 0.28 * side - 0.25 * tierPos + 0.25 * grain;
            // Snow takes roughly the upper 42% of a tier with an edge roughened by the grain, and
            // leaves the shaded right side bare. An empty snow ramp turns it off.
            bool snowy = !style.snow.empty() && tierPos < 0.42 + 0.25 * grain && side < 0.55;
            plot(f, x, y,
                snowy ? rampShade(style.snow, 0.75 - 0.5 * side - tierPos, x, y)
                      : rampShade(style.needles, t, x, y));
        }
    }
}

// Cover is tested in shape while the snow goes to f, so snow already laid cannot affect the test.
// Callers stamp the shape into f first, or the stamp would hide the snow.
void snowOnTop(Frame& f, const Frame& shape, double depth, const std::vector<uint8_t>& snow, uint32_t seed)
{
    for (int x = 0; x < shape.width; ++x)
        for (int y = 0; y < shape.height; ++y) {
            if (!shape.at(x, y))
                continue;
            double here = depth * (0.6 + 0.7 * noise1(x / 4.0, seed));
            // Counts the steps up to the first unpainted pixel. If here is 2.85, the limit is 2: a
            // pixel with air directly above gives 1, the next one down gives 2, and the third is
            // too deep and is skipped. Where here is below 1 the column gets no snow.
            int open = 1;
            while (open <= int(here) && painted(shape, x, y - open))
                ++open;
            if (open > int(here))
                continue;
            double lit = painted(shape, x - 1, y) ? 0.0 : 0.2;
            double right = painted(shape, x + 1, y) ? 0.0 : -0.25;
            plot(f, x, y, rampShade(snow, 1.0 - 0.5 * open / (here + 1.0) + lit + right, x, y));
        }
}

// The random step between lumps is a fraction of the thickness, which must be positive for the
// loop to advance. A bough of zero length makes no lumps, so d / length is never 0 / 0.
void drawFirBough(
    Frame& f, ArtRandom& random, const Bough& b, const LumpStyle& needles, const std::vector<uint8_t>& snow)
{
    std::vector<Lump> lumps;
    double length = std::hypot(b.x1 - b.x0, b.y1 - b.y0);
    for (double d = 0; d < length; d += b.thickness * (0.35 + 0.3 * random.unit())) {
        double t = d / length;
        // 4t(1 - t) is 0 at both ends and 1 halfway, so droop is the sag in rows at the middle.
        double x = b.x0 + (b.x1 - b.x0) * t, y = b.y0 + (b.y1 - b.y0) * t + b.droop * 4.0 * t * (1.0 - t);
        double r = b.thickness * (1.0 - 0.5 * t) * (0.5 + 0.25 * random.unit());
        lumps.push_back({ x, y + r * 0.3 * random.unit(), r, 0.4 + 0.1 * random.unit() });
    }
    // The bough gets a frame of its own so that snowOnTop sees only its outline, not the scenery
    // already in f.
    Frame shape = emptyPicture();
    drawLumpMass(shape, lumps, needles, 0.25);
    stamp(f, shape, 0, 0);
    if (!snow.empty())
        snowOnTop(f, shape, b.thickness * 0.3, snow, needles.seed + 5);
}

// About 35% of the reeds get a head; of the rest, 60% get a side leaf, which leaves roughly a
// quarter bare.
void drawReeds(Frame& f, ArtRandom& random, double x0, double x1, double foot, double height, int count,
    const std::vector<uint8_t>& stalk, uint8_t head)
{
    for (int i = 0; i < count; ++i) {
        double x = x0 + (x1 - x0) * random.unit(), h = height * (0.5 + 0.5 * random.unit());
        double lean = (random.unit() - 0.5) * h * 0.35;
        double shade = 0.3 + 0.6 * random.unit();
        // The shade is worked out once at the foot, so the whole stalk has one colour.
        drawLine(f, x, foot, x + lean, foot - h, rampShade(stalk, shade, int(x), int(foot)));
        if (random.unit() < 0.35) {
            double hx = x + lean * 0.85, hy = foot - h * 0.85;
            for (int k = 0; k < 5; ++k)
                plot(f, int(std::floor(hx + lean * 0.03 * k)), int(hy + k), head);
        } else if (random.unit() < 0.6) {
            double side = random.unit() < 0.5 ? -1.0 : 1.0;
            drawLine(f, x + lean * 0.4, foot - h * 0.4, x + lean * 0.4 + side * h * 0.3, foot - h * 0.6,
                rampShade(stalk, shade * 0.8, int(x), int(foot)));
        }
    }
}

void drawStrand(Frame& f, double x, double y, double length, double sway, const std::vector<uint8_t>& shades,
    uint32_t seed)
{
    for (int i = 0; i < int(length); ++i) {
        double t = i / length;
        // With t squared the strand hangs nearly straight at the top and swings out towards its
        // end; the noise adds a small wobble.
        double px = x + sway * t * t + 1.5 * (noise1(y * 0.1 + i * 0.15, seed) - 0.5);
        double shade = 0.2 + 0.5 * noise1(i * 0.4 + x, seed + 3) + 0.2 * t;
        int sx = int(std::floor(px)), sy = int(y) + i;
        plot(f, sx, sy, rampShade(shades, shade, sx, sy));
        // Small leaves on alternate sides, the left one lit.
        if ((i + int(x)) % 2 == 0 && i + 2 < int(length)) {
            // The test above passes every second row, so i / 2 grows by one each time and flips
            // the side. With int(x) at 10, rows 0, 2 and 4 go left, right, left.
            bool left = (i / 2 + int(x)) % 2 == 0;
            plot(f, left ? sx - 1 : sx + 1, sy + 1, rampShade(shades, shade + (left ? 0.35 : -0.1), sx, sy));
        }
    }
}

void drawIcicle(Frame& f, double x, double y, double length, double width, const std::vector<uint8_t>& ice)
{
    for (int i = 0; i < int(length); ++i) {
        double half = width / 2 * (1.0 - double(i) / length);
        for (int px = int(std::floor(x - half)); px <= int(std::floor(x + half)); ++px) {
            // The lower limit of 0.5 on the divisor keeps the shade from running away where the
            // icicle narrows to its point.
            double side = (px + 0.5 - x) / std::max(0.5, half);
            plot(f, px, int(y) + i, rampShade(ice, 0.7 - 0.45 * side - 0.2 * i / length, px, int(y) + i));
        }
    }
}

// x1 and y1 are exclusive, so the rectangle must hold at least one pixel, and colours must not be
// empty.
void sprinkle(Frame& f, ArtRandom& random, int x0, int y0, int x1, int y1, int count,
    const std::vector<uint8_t>& colours)
{
    for (int i = 0; i < count; ++i) {
        int x = random.range(x0, x1 - 1), y = random.range(y0, y1 - 1);
        plot(f, x, y, colours[size_t(random.range(0, int(colours.size()) - 1))]);
    }
}

// The cloud is built in its own frame, so the flat cut removes only cloud pixels and leaves what f
// already shows below it.
void drawCloud(Frame& f, ArtRandom& random, double cx, double bottom, double width, double height,
    const LumpStyle& style, double base)
{
    Frame cloud = emptyPicture();
    int count = std::clamp(int(width * height / 70.0), 4, 40);
    // The lumps spread around a centre only 0.35 heights above the bottom, so some hang below it;
    // the cut further down slices them off to form the flat base.
    std::vector<Lump> lumps = scatterLumps(
        random, cx, bottom - height * 0.35, width * 0.5, height * 0.4, count, height * 0.2, height * 0.45);
    for (Lump& lump : lumps)
        lump.base = base + 0.25 * (bottom - lump.y) / height;
    drawLumpMass(cloud, lumps, style, 0.15);
    for (int y = 0; y < cloud.height; ++y)
        for (int x = 0; x < cloud.width; ++x) {
            // The noise moves the cut by a row or so along x, so the base is not a ruled line.
            double cut = bottom + 2.0 * (noise1(x / 6.0, style.seed + 5) - 0.5);
            if (!cloud.at(x, y) || y > cut)
                continue;
            bool underside = y > cut - 3.0;
            f.at(x, y) = underside ? rampShade(style.shades, base - 0.12, x, y) : cloud.at(x, y);
        }
}

void drawMasonry(Frame& f, const Masonry& wall, const std::vector<uint8_t>& stone, uint32_t seed)
{
    for (int y = std::max(0, wall.y0); y < std::min(f.height, wall.y1); ++y) {
        // Courses and bricks are counted from the wall's own corner, so cropping at the frame's
        // edge does not shift the pattern. Both brick sizes must be above zero.
        int course = (y - wall.y0) / wall.brickH, row = (y - wall.y0) % wall.brickH;
        for (int x = std::max(0, wall.x0); x < std::min(f.width, wall.x1); ++x) {
            // Every second course moves by half a brick: 3 pixels for a width of 6.
            int shifted = x - wall.x0 + (course % 2) * wall.brickW / 2;
            int brick = shifted / wall.brickW, col = shifted % wall.brickW;
            // The first noise depends on the brick's numbers alone and tints it as a whole; the
            // second varies by pixel as grain.
            double t = wall.base + 0.12 * (noise2(brick * 1.7, course * 2.3, seed) - 0.5)
                + 0.1 * (noise2(x / 2.0, y / 2.0, seed + 1) - 0.5);
            // The last row and column of a brick are its joint. They are tested before the lit
            // first row and column, so the joint wins where the two meet.
            if (row == wall.brickH - 1 || col == wall.brickW - 1)
                t -= 0.22;
            else if (row == 0 || col == 0)
                t += 0.08;
            f.at(x, y) = rampShade(stone, t, x, y);
        }
    }
}

// The last merlon is cut at x1, and row y itself stays untouched. From 0 to 20 with w 6 and gap 4,
// they cover columns 0 to 5 and 10 to 15.
void drawMerlons(Frame& f, int x0, int x1, int y, int w, int gap, int height, const Shader& shade)
{
    for (int x = x0; x < x1; x += w + gap)
        for (int yy = y - height; yy < y; ++yy)
            for (int xx = x; xx < std::min(x + w, x1); ++xx)
                plot(f, xx, yy, shade(xx, yy));
}

void drawConeRoof(
    Frame& f, double cx, double baseY, double half, double height, const std::vector<uint8_t>& tiles)
{
    for (int y = int(baseY - height); y < int(baseY); ++y) {
        // The + 1 gives the tip row some width and lets the last row reach the full half when
        // baseY and height are whole numbers.
        double w = half * (y + 1 - (baseY - height)) / height;
        for (int x = int(std::floor(cx - w)); x <= int(std::floor(cx + w)); ++x) {
            double side = (x + 0.5 - cx) / std::max(1.0, w);
            double t = 0.55 - 0.4 * side + ((y % 3) == 0 ? -0.12 : 0.0);
            plot(f, x, y, rampShade(tiles, t, x, y));
        }
    }
}

void drawArchWindow(Frame& f, int x, int y, int w, int h, uint8_t glass, uint8_t sill)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // Leaving out the two top corners makes the arch. Windows up to 2 wide keep them, or
            // their top row would vanish.
            bool corner = yy == y && w > 2 && (xx == x || xx == x + w - 1);
            if (!corner)
                plot(f, xx, yy, glass);
        }
    for (int xx = x - 1; xx <= x + w; ++xx)
        plot(f, xx, y + h, sill);
}

void drawMound(Frame& f, double cx, double baseY, double half, double height,
    const std::vector<uint8_t>& shades, uint32_t seed)
{
    for (int x = int(cx - half); x <= int(cx + half); ++x) {
        double u = (x + 0.5 - cx) / half;
        if (std::abs(u) >= 1.0)
            continue;
        // The outline is a half ellipse with its height roughened by noise. Skipping columns with
        // u at 1 or beyond, just above, keeps the square root's argument positive.
        double top = baseY - height * std::sqrt(1.0 - u * u) * (0.85 + 0.3 * noise1(x / 5.0, seed));
        for (int y = int(std::ceil(top)); y < int(baseY); ++y) {
            double v = (y - top) / std::max(1.0, baseY - top);
            double t = 0.75 - 0.35 * u - 0.4 * v + 0.12 * (noise2(x / 3.0, y / 2.0, seed + 1) - 0.5);
            plot(f, x, y, rampShade(shades, t, x, y));
        }
    }
}
