#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_view.h"

constexpr int SHEET_HEADER_BYTES = 7;
constexpr int SHEET_MAX_FRAMES = 999;

// The frames of one sheet file, back to back in `data`, each starting on a word.
struct SpriteSheet {
    int32_t wordCount = 0;
    int32_t lastFrameIndex = -1;
    std::string fileName;
    std::vector<uint16_t> data;
    std::vector<int32_t> frameOffsets;
};

void loadSheet(SpriteSheet& sheet);
void readSheetFile(SpriteSheet& sheet);
void buildFrameIndex(SpriteSheet& sheet);
void releaseSheet(SpriteSheet& sheet);
// Frame n counted from 1; a frame the sheet does not have is an empty view, which
// draws nothing.
ImageView frameImage(const SpriteSheet& sheet, int n);
