#pragma once
#include <string>
#include <vector>

#include "palette_source.h"
#include "pixel_art.h"

// The font: "glyph N" blocks of 8 rows for every code 32..127 in order, then one
// "marker" block. '#' face, '+' edge, 'o' cell fill, '.' transparent.
std::vector<Frame> parseFontSource(const std::string& text, const NamedPalette& palette);
