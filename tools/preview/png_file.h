#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An RGB picture, 0xRRGGBB per pixel, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

bool writePng(const std::string& path, const RgbImage& image, int scale);
