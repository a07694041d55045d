#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_view.h"

// The frames of one sheet file, back to back in `data`, each starting on a word.
struct SpriteSheet {
    int32_t wordCount = 0;
    int32_t lastFrameIndex = -1;
    std::string fileName;
    std::vector<uint16_t> data;
    std::vector<int32_t> frameOffsets;
};

// Frame n counted from 1; a frame the sheet does not have is an empty view, which
// draws nothing.
ImageView frameImage(const SpriteSheet& sheet, int n);
