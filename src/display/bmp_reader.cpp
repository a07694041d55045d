#include "display/bmp_reader.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/binary_io.h"

namespace
{

struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    int64_t pixelOffset = 0;
    int64_t stride = 0;
    int64_t tableOffset = 0;
    int64_t tableCount = 0;
};

std::optional<BmpHeader> readHeader(const ByteReader& in)
{
    if (in.size() < 54 || in.u8(0) != 'B' || in.u8(1) != 'M')
        return std::nullopt;
    BmpHeader h;
    uint32_t infoSize = in.u32(14);
    int64_t rawHeight = in.i32(22);
    h.width = in.i32(18);
    h.topDown = rawHeight < 0;
    h.height = std::llabs(rawHeight);
    h.bitsPerPixel = in.u16(28);
    uint32_t compression = in.u32(30);
    bool plain = compression == 0 || (compression == 3 && h.bitsPerPixel == 32);
    if (infoSize < 40 || !plain || h.width < 1 || h.width > BMP_MAX_SIDE || h.height < 1
        || h.height > BMP_MAX_SIDE)
        return std::nullopt;
    if (h.bitsPerPixel != 8 && h.bitsPerPixel != 24 && h.bitsPerPixel != 32)
        return std::nullopt;
    h.pixelOffset = in.u32(10);
    h.stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    if (h.pixelOffset + h.stride * h.height > int64_t(in.size()))
        return std::nullopt;
    h.tableOffset = 14 + int64_t(infoSize);
    uint32_t used = in.u32(46);
    h.tableCount = h.bitsPerPixel == 8 ? (used == 0 || used > 256 ? 256 : used) : 0;
    return h;
}

// Nearest palette entry to a colour, remembered per colour since pictures repeat them.
class ColourMatcher
{
public:
    explicit ColourMatcher(const std::array<uint32_t, 256>& palette)
        : palette_(palette)
    {
    }
    uint8_t match(uint32_t rgb)
    {
        auto found = cache_.find(rgb);
        if (found != cache_.end())
            return found->second;
        int best = 0;
        int64_t bestDistance = INT64_MAX;
        for (int i = 0; i < 256; ++i) {
            int64_t dr = int64_t(rgb >> 16 & 0xFF) - (palette_[size_t(i)] >> 16 & 0xFF);
            int64_t dg = int64_t(rgb >> 8 & 0xFF) - (palette_[size_t(i)] >> 8 & 0xFF);
            int64_t db = int64_t(rgb & 0xFF) - (palette_[size_t(i)] & 0xFF);
            int64_t distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance)
                best = i, bestDistance = distance;
        }
        return cache_[rgb] = uint8_t(best);
    }

private:
    const std::array<uint32_t, 256>& palette_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

} // namespace

std::optional<DecodedBmp> decodeBmp(std::span<const uint8_t> file, const std::array<uint32_t, 256>& palette)
{
    ByteReader in(file);
    std::optional<BmpHeader> header = readHeader(in);
    if (!header)
        return std::nullopt;
    const BmpHeader& h = *header;
    DecodedBmp out;
    out.width = int(h.width);
    out.height = int(h.height);
    out.pixels.resize(size_t(h.width * h.height));
    for (int64_t i = 0; i < h.tableCount; ++i) {
        size_t at = size_t(h.tableOffset + i * 4);
        out.colours.push_back({ in.u8(at + 2), in.u8(at + 1), in.u8(at) });
    }
    ColourMatcher matcher(palette);
    int bytesPerPixel = h.bitsPerPixel / 8;
    for (int64_t row = 0; row < h.height; ++row) {
        int64_t fileRow = h.topDown ? row : h.height - 1 - row;
        size_t rowStart = size_t(h.pixelOffset + fileRow * h.stride);
        uint8_t* dst = out.pixels.data() + row * h.width;
        for (int64_t col = 0; col < h.width; ++col) {
            size_t at = rowStart + size_t(col * bytesPerPixel);
            dst[col] = bytesPerPixel == 1
                ? in.u8(at)
                : matcher.match(uint32_t(in.u8(at + 2)) << 16 | uint32_t(in.u8(at + 1)) << 8 | in.u8(at));
        }
    }
    return out;
}
