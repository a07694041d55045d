#pragma once
#include <string_view>

#include "display/sheet_file.h"

constexpr int CENTRE_X = -1;
constexpr int FIRST_GLYPH_CODE = 32;

// Pen advance of glyph g (counted from 0): its size in the sheet over 8, rounded
// to even; 0 for a glyph the sheet does not have.
int glyphAdvance(const SpriteSheet& sheet, int g);
// How far the pen moves over the text.
int textAdvance(std::string_view text, const SpriteSheet& sheet);
// Draws text at the pen (x = CENTRE_X centres it) and leaves x after the last glyph.
void drawText(int& x, int y, std::string_view text, const SpriteSheet& sheet);
// drawText with the game's font at a place that is not needed afterwards.
void drawTextAt(int x, int y, std::string_view text);
