#pragma once
#include <vector>

#include "palette_source.h"
#include "pixel_art.h"

// Stand-ins until the finished art replaces them: the shared sheet and the menu picture.
std::vector<Frame> placeholderMainSheet(const NamedPalette& palette);
std::vector<uint8_t> placeholderMenuPicture(const NamedPalette& palette);
