#pragma once
#include <cstdint>
#include <vector>

#include "art_kit.h"

// A full-screen picture of the game and the code that draws it (320 x 200).
struct PictureEntry {
    const char* file; // in the game folder, e.g. "Graphic/W11.bgr"
    Frame (*draw)(const ArtContext& art);
};

// The stages' layers and scenery pieces.
std::vector<PictureEntry> stagePictures();
// The menu, text screens and ending pictures.
std::vector<PictureEntry> screenPictures();
