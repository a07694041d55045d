// A small PNG writer: RGBA pixels, deflated by zlib.
#include "png_writer.h"

#include <stdexcept>
#include <string_view>
#include <zlib.h>

namespace
{

void bigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void chunk(std::vector<uint8_t>& png, std::string_view type, const std::vector<uint8_t>& data)
{
    bigEndian(png, uint32_t(data.size()));
    size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    bigEndian(png, uint32_t(crc32(0, png.data() + typeAt, uInt(png.size() - typeAt))));
}

// The icons go up to 512 pixels a side and the page's offline copy holds them:
// deflated, they are a few kilobytes instead of a megabyte.
std::vector<uint8_t> deflated(const std::vector<uint8_t>& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("the icon could not be deflated");
    out.resize(size);
    return out;
}

} // namespace

std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    std::vector<uint8_t> header;
    bigEndian(header, uint32_t(width));
    bigEndian(header, uint32_t(height));
    // 8 bits a sample, RGBA, deflate, adaptive filters, no interlace.
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    chunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        auto row = rgba.begin() + std::ptrdiff_t(size_t(y) * rowBytes);
        raw.insert(raw.end(), row, row + std::ptrdiff_t(rowBytes));
    }
    chunk(png, "IDAT", deflated(raw));
    chunk(png, "IEND", {});
    return png;
}
