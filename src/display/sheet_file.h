#pragma once
#include "state/sprite_sheet.h"

constexpr int SHEET_HEADER_BYTES = 7;
constexpr int SHEET_MAX_FRAMES = 999;

// Reads the sheet's file (named in its record) and indexes its frames; loading a
// sheet again first lets go of what it held.
void loadSheet(SpriteSheet& sheet);
void readSheetFile(SpriteSheet& sheet);
void buildFrameIndex(SpriteSheet& sheet);
void releaseSheet(SpriteSheet& sheet);
