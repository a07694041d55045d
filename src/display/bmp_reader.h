#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A BMP picture turned into palette indices.
struct DecodedBmp {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // top row first
    std::vector<std::array<uint8_t, 3>> colours; // r, g, b of an indexed picture's table
};

// Largest side accepted: an image header holds widths up to 8191.
constexpr int BMP_MAX_SIDE = 8191;

// 1-, 4- and 8-bit pictures keep their indices and bring their colour table;
// 16-, 24- and 32-bit ones are reduced to the nearest of `palette` (0xRRGGBB).
// Either header kind (12 bytes, or 40 and longer) is read. Compressed pixels, or
// a file whose pixels are not all there, are refused.
std::optional<DecodedBmp> decodeBmp(std::span<const uint8_t> file, const std::array<uint32_t, 256>& palette);
// The same, saying in `problem` why a picture is refused ("compressed pixels (method 1)").
std::optional<DecodedBmp> decodeBmp(
    std::span<const uint8_t> file, const std::array<uint32_t, 256>& palette, std::string& problem);
