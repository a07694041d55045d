#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "palette_source.h"

// One frame of a sheet: palette indices, row by row.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint8_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
    uint8_t& at(int x, int y) { return pixels[size_t(y * width + x)]; }
};

Frame blankFrame(int width, int height);
Frame mirrored(const Frame& frame);

// Sprite sources: "legend C colourname" lines, then "frame N" blocks of equal-width
// rows of legend characters ('.' is transparent); "copy N" and "mirror N" repeat
// an earlier frame. Frames must come in order from 1.
std::vector<Frame> parseSpriteSource(
    const std::string& text, const NamedPalette& palette, const std::string& file);

// A sprite-sheet file: the short saved-image header, then the frames, each on a word.
std::vector<uint8_t> encodeSheet(const std::vector<Frame>& frames);
// A full-screen picture file: its 64000 pixels and the palette after them.
std::vector<uint8_t> encodePicture(const std::vector<uint8_t>& pixels, const NamedPalette& palette);
