// The game's name drawn as a logo.
#include "pictures/screen_logo.h"

#include <array>
#include <cmath>
#include <string_view>

#include "draw.h"

namespace screen_art
{

namespace
{

// Letter shapes on a coarse grid; each cell becomes CELL_W x CELL_H pixels.
constexpr int CELL_W = 6, CELL_H = 4, ROWS = 7, GAP = 6, DEPTH = 4;

struct Letter {
    std::array<std::string_view, ROWS> rows;
};

constexpr std::array<Letter, 5> TITLE = { {
    { { "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX", "XX...XX" } },
    { { "XXXX", ".XX.", ".XX.", ".XX.", ".XX.", ".XX.", "XXXX" } },
    { { "XXXXX.", "XX..XX", "XX..XX", "XXXXX.", "XX..XX", "XX..XX", "XXXXX." } },
    { { "XX...", "XX...", "XX...", "XX...", "XX...", "XX...", "XXXXX" } },
    { { ".XXXX.", "XX..XX", "XX..XX", "XX..XX", "XX..XX", "XX..XX", ".XXXX." } },
} };

bool cellSet(const Letter& letter, int cx, int cy)
{
    if (cy < 0 || cy >= ROWS || cx < 0 || cx >= int(letter.rows[0].size()))
        return false;
    return letter.rows[size_t(cy)][size_t(cx)] == 'X';
}

// Whether pixel (lx, ly) of a set cell is cut away to round a convex corner.
bool cornerCut(const Letter& letter, int cx, int cy, int lx, int ly)
{
    for (int dx : { -1, 1 })
        for (int dy : { -1, 1 }) {
            if (cellSet(letter, cx + dx, cy) || cellSet(letter, cx, cy + dy))
                continue;
            int ex = dx < 0 ? lx : CELL_W - 1 - lx, ey = dy < 0 ? ly : CELL_H - 1 - ly;
            if (ex + ey < 2)
                return true;
        }
    return false;
}

// The N's slanted stroke is drawn smooth rather than as a staircase of cells.
bool nDiagonal(int lx, int ly, int width)
{
    int height = ROWS * CELL_H, stem = 2 * CELL_W;
    double centre = stem / 2.0 + double(width - stem) * (ly + 0.5) / height;
    return std::abs(lx + 0.5 - centre) < stem / 2.0 + 1.0 && ly >= 2 && ly < height - 2;
}

// The letters' face as a mask (1 = face), left to right with gaps.
Frame faceMask(int width)
{
    Frame mask = blankFrame(width, ROWS * CELL_H + DEPTH + 2);
    int pen = 1;
    for (const Letter& letter : TITLE) {
        int cols = int(letter.rows[0].size());
        for (int cy = 0; cy < ROWS; ++cy)
            for (int cx = 0; cx < cols; ++cx)
                for (int ly = 0; cellSet(letter, cx, cy) && ly < CELL_H; ++ly)
                    for (int lx = 0; lx < CELL_W; ++lx)
                        if (!cornerCut(letter, cx, cy, lx, ly))
                            mask.at(pen + cx * CELL_W + lx, 1 + cy * CELL_H + ly) = 1;
        for (int ly = 0; &letter == &TITLE[0] && ly < ROWS * CELL_H; ++ly)
            for (int lx = 0; lx < cols * CELL_W; ++lx)
                if (nDiagonal(lx, ly, cols * CELL_W))
                    mask.at(pen + lx, 1 + ly) = 1;
        pen += cols * CELL_W + GAP;
    }
    return mask;
}

bool maskAt(const Frame& mask, int x, int y)
{
    return x >= 0 && y >= 0 && x < mask.width && y < mask.height && mask.at(x, y) == 1;
}

uint8_t faceColour(const NamedPalette& p, const Frame& mask, int x, int y)
{
    if (!maskAt(mask, x, y - 1) || !maskAt(mask, x - 1, y))
        return p["gold5"];
    if (!maskAt(mask, x, y + 1) || !maskAt(mask, x + 1, y))
        return p["hero2"];
    std::vector<uint8_t> face = { p["hero3"], p["hero4"], p["hero5"] };
    double t = 1.0 - double(y - 1) / double(ROWS * CELL_H - 1);
    return rampShade(face, 0.15 + t * 1.1, x, y);
}

} // namespace

Frame nibloLogo(const NamedPalette& p)
{
    int width = 2;
    for (const Letter& letter : TITLE)
        width += int(letter.rows[0].size()) * CELL_W + GAP;
    width -= GAP;
    Frame mask = faceMask(width);
    Frame logo = blankFrame(width + 2, mask.height + 1);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            if (maskAt(mask, x, y)) {
                logo.at(x + 1, y) = faceColour(p, mask, x, y);
                continue;
            }
            // The extruded edge: the face pushed down, darker the deeper it goes.
            for (int d = 1; d <= DEPTH; ++d)
                if (maskAt(mask, x, y - d)) {
                    logo.at(x + 1, y) = d == 1 ? p["hero2"] : p["hero1"];
                    break;
                }
        }
    addOutline(logo, p["outline"]);
    return logo;
}

} // namespace screen_art
