#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A PNG of 8-bit RGBA pixels, row by row.
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);
