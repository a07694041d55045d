#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "palette_source.h"
#include "pixel_art.h"

// A generator of our own, so pictures come out the same on every machine and build.
class ArtRandom
{
public:
    explicit ArtRandom(uint64_t seed)
        : state_(seed)
    {
    }
    uint32_t next();
    double unit(); // [0, 1)
    int range(int low, int high); // low..high inclusive
private:
    uint64_t state_;
};

// Smooth noise in [0, 1], the same for the same arguments.
double noise1(double x, uint32_t seed);
double noise2(double x, double y, uint32_t seed);
// Several octaves of noise, in [0, 1].
double fractal1(double x, int octaves, uint32_t seed);
double fractal2(double x, double y, int octaves, uint32_t seed);

// The palette indices of NAME1 .. NAMEn (or NAMEfrom .. NAMEto).
std::vector<uint8_t> ramp(const NamedPalette& palette, const std::string& name, int from, int to);

// Shade t in [0, 1] along a ramp, ordered-dithered between neighbouring entries.
uint8_t rampShade(const std::vector<uint8_t>& shades, double t, int x, int y);
// Fills rows y0..y1-1 with a vertical gradient along the ramp (first entry at y0).
void verticalGradient(Frame& picture, int y0, int y1, const std::vector<uint8_t>& shades);

// Draws src onto dst at (x, y), leaving dst where src is 0; clipped.
void stamp(Frame& dst, const Frame& src, int x, int y);
// Text with the game's font frames (glyph g = frame g for code g + 32), scaled up.
void drawFontText(
    Frame& dst, const std::vector<Frame>& font, int x, int y, std::string_view text, int scale = 1);
int fontTextWidth(const std::vector<Frame>& font, std::string_view text, int scale = 1);

// Everything a picture may draw with: the palette and every sheet parsed so far,
// by file stem ("MAIN", "W1BASE", "FONT").
struct ArtContext {
    const NamedPalette& palette;
    std::map<std::string, std::vector<Frame>> sheets;

    // Frame n (from 1) of a sheet; an empty frame when it does not exist yet.
    Frame frame(const std::string& sheet, int n) const;
};
