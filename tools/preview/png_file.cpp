// PNG files of the contact sheets.
#include "png_file.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace
{

// libpng's own limit on a side; a larger picture would make it give up.
constexpr int64_t PNG_SIDE_LIMIT = 1000000;

// libpng reports errors by a long jump back here; nothing in this function has a
// destructor for the jump to skip.
bool writeRows(std::FILE* file, const RgbImage& image, int scale, png_byte* row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    int w = image.width * scale, h = image.height * scale;
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t c = image.pixels[size_t((y / scale) * image.width + x / scale)];
            row[size_t(x) * 3] = png_byte(c >> 16), row[size_t(x) * 3 + 1] = png_byte(c >> 8);
            row[size_t(x) * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const RgbImage& image, int scale)
{
    int64_t w = int64_t(image.width) * scale, h = int64_t(image.height) * scale;
    if (scale < 1 || w < 1 || h < 1 || w > PNG_SIDE_LIMIT || h > PNG_SIDE_LIMIT
        || image.pixels.size() != size_t(image.width) * size_t(image.height))
        return false;
    std::vector<png_byte> row(size_t(w) * 3);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = writeRows(file, image, scale, row.data());
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}
