#pragma once
#include "platform/image_layout.h"
#include "state/sprite_sheet.h"

// A sheet counts its file's header as the short one, whatever it is.
constexpr int SHEET_HEADER_BYTES = int(SHORT_HEADER_BYTES);
constexpr int SHEET_MAX_FRAMES = 999;

// Reads the sheet's file (named in its record) and indexes its frames; loading a
// sheet again first lets go of what it held.
void loadSheet(SpriteSheet& sheet);
void readSheetFile(SpriteSheet& sheet);
void buildFrameIndex(SpriteSheet& sheet);
void releaseSheet(SpriteSheet& sheet);
