#pragma once
#include <string>

constexpr size_t PALETTE_FILE_BYTES = 1024;

// Sets all 256 entries from a palette file; bytes the file lacks read as zero.
void loadPalette(const std::string& fileName);
