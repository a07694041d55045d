#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source_text.h"

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// The palette as the sources name it: colour names to indices, and the colours.
struct NamedPalette {
    std::array<Rgb, 256> colours {};
    std::map<std::string, uint8_t> indexOf;
    int count = 0;

    // The index of a colour name; throws BuildError for a name the palette lacks.
    uint8_t operator[](const std::string& name) const;
};

NamedPalette parsePalette(const std::string& text);

// The palette file: 256 values r + 256 g + 65536 b of 6-bit levels.
std::vector<uint8_t> encodePaletteFile(const NamedPalette& palette, double gamma);

// A colour's 6-bit levels as the display shows them, back on the 0..255 range.
Rgb shownRgb(Rgb colour, double gamma);
