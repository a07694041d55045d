#pragma once
#include <vector>

#include "palette_source.h"
#include "pixel_art.h"

// Stands in for the shared sheet while its source is missing.
std::vector<Frame> placeholderMainSheet(const NamedPalette& palette);
