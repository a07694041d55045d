#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Saved-image files (platform/image_layout.h): a short or long header and its L
// data bytes, or a BMP picture. Anything else is refused and changes nothing.

// Files larger than this are read only this far (no picture of the game comes near).
constexpr int64_t MAX_IMAGE_FILE = 4 << 20;

struct ScreenTarget {
};
constexpr ScreenTarget SCREEN {};

// The file's data bytes, as they stand, into the buffer (as far as it reaches);
// a BMP becomes one image of its size if it fits.
void loadImageFile(const std::string& name, std::span<uint8_t> buffer);
// A short-form saved-image file holding `data` (at most 65535 bytes), as the asset
// builder writes them.
std::vector<uint8_t> encodeSavedImage(std::span<const uint8_t> data);

// The file's data onto the work page from its top-left corner (at most one page);
// a palette after the data (or a BMP's colour table) is set at once.
void loadImageFile(const std::string& name, ScreenTarget);
