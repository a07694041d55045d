#pragma once
#include <array>
#include <cstdint>
#include <string>

// Sets all 256 entries from a palette file; bytes the file lacks read as zero.
void loadPalette(const std::string& fileName);
// The entry of `palette` (0xRRGGBB each) nearest to `rgb`, searched from `first` on
// (1 leaves out the sprites' transparent black).
uint8_t nearestPaletteEntry(const std::array<uint32_t, 256>& palette, uint32_t rgb, int first = 0);
