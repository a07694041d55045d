#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A PNG of 8-bit RGBA pixels, row by row, its image data in stored (uncompressed)
// deflate blocks: the icons are few and small, and no library is needed.
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);
// The checksums PNG and zlib ask for, over `bytes`.
uint32_t crc32Of(const std::vector<uint8_t>& bytes, size_t from = 0);
uint32_t adler32Of(const std::vector<uint8_t>& bytes);
