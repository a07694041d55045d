#pragma once
#include <cstdint>

// The display's own 8 x 8 character font, for the one screen that does not use
// the game's bitmap font. Eight rows of a glyph, bit 7 the leftmost pixel;
// nullptr for a character it has no glyph for.
const uint8_t* builtinGlyph(unsigned char ch);

// Palette entry the built-in font is drawn in (white in the game's palette).
constexpr uint8_t BUILTIN_TEXT_COLOUR = 15;
