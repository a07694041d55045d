// Windows bitmap files turned into the display's picture layout.
#include "display/bmp_reader.h"

#include <bit>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "display/palette.h"
#include "platform/binary_io.h"

namespace
{

constexpr uint32_t CORE_HEADER = 12; // the first BMP header, still written by some programs
constexpr uint32_t INFO_HEADER = 40;
constexpr uint32_t PLAIN = 0;
constexpr uint32_t BIT_FIELDS = 3;
constexpr size_t MASKS_AT = 54; // after a 40-byte header, or inside a longer one

// Sizes and offsets are 64-bit because they are computed from raw header fields, before readHeader
// has checked their range.
struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    int64_t pixelOffset = 0;
    int64_t stride = 0;
    int64_t tableOffset = 0;
    int64_t tableCount = 0;
    int tableEntryBytes = 4;
    std::array<uint32_t, 3> masks {}; // red, green, blue of 16- and 32-bit pixels
};

bool supportedDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Without explicit masks a 16-bit pixel holds 5 bits a channel and a 32-bit one 8 bits a channel.
// The defaults are also set for the other depths, where pixelAt does not use them.
void readMasks(const ByteReader& in, uint32_t compression, BmpHeader& h)
{
    if (compression == BIT_FIELDS)
        h.masks = { in.u32(MASKS_AT), in.u32(MASKS_AT + 4), in.u32(MASKS_AT + 8) };
    else if (h.bitsPerPixel == 16)
        h.masks = { 0x7C00, 0x03E0, 0x001F };
    else
        h.masks = { 0xFF0000, 0xFF00, 0xFF };
}

// The fields of either header kind; what is not read, or "".
std::string readInfo(const ByteReader& in, BmpHeader& h)
{
    // The colour table follows the 14-byte file header and the info header, so a 40-byte info
    // header puts it at 54 and a 12-byte one at 26.
    uint32_t infoSize = in.u32(14);
    h.tableOffset = 14 + int64_t(infoSize);
    if (infoSize == CORE_HEADER) {
        // This kind has unsigned 16-bit sizes, so topDown keeps its false, and its table entries
        // are 3 bytes with no fourth padding byte.
        h.width = in.u16(18);
        h.height = in.u16(20);
        h.bitsPerPixel = in.u16(24);
        h.tableEntryBytes = 3;
        h.tableCount = h.bitsPerPixel <= 8 ? int64_t(1) << h.bitsPerPixel : 0;
        return h.bitsPerPixel != 16 && h.bitsPerPixel != 32 ? "" : "masked pixels in the first header kind";
    }
    if (infoSize < INFO_HEADER)
        return "a header of " + std::to_string(infoSize) + " bytes";
    if (in.size() < 54)
        return "its header is cut short";
    int64_t rawHeight = in.i32(22);
    h.width = in.i32(18);
    // A negative height means the top row is stored first: -200 becomes 200 rows with topDown set.
    // It is widened to 64 bits before this, so even the lowest 32-bit value can be negated.
    h.topDown = rawHeight < 0;
    h.height = std::llabs(rawHeight);
    h.bitsPerPixel = in.u16(28);
    uint32_t compression = in.u32(30);
    bool masked = h.bitsPerPixel == 16 || h.bitsPerPixel == 32;
    // Masks make sense only for 16- and 32-bit pixels, so BIT_FIELDS at another depth is refused
    // along with real compression.
    if (compression != PLAIN && !(compression == BIT_FIELDS && masked))
        return "compressed pixels (method " + std::to_string(compression) + ")";
    readMasks(in, compression, h);
    if (h.bitsPerPixel <= 8) {
        int64_t full = int64_t(1) << h.bitsPerPixel;
        int64_t used = in.u32(46);
        // A count of 0 stands for a full table, and a larger one is capped: at 8 bits both 0 and
        // 300 give 256 entries.
        h.tableCount = used == 0 || used > full ? full : used;
    }
    return "";
}

std::string readHeader(const ByteReader& in, BmpHeader& h)
{
    // 26 bytes are the file header and the shorter info header together; readInfo asks for 54 once
    // it knows the header is the longer kind.
    if (in.size() < 26 || in.u8(0) != 'B' || in.u8(1) != 'M')
        return "not a BMP picture";
    if (std::string wrong = readInfo(in, h); !wrong.empty())
        return wrong;
    if (!supportedDepth(h.bitsPerPixel))
        return std::to_string(h.bitsPerPixel) + " bits a pixel";
    if (h.width < 1 || h.width > BMP_MAX_SIDE || h.height < 1 || h.height > BMP_MAX_SIDE)
        return "a size of " + std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels";
    // channel() divides by the mask shifted down, so a zero mask has to be refused before a pixel
    // is read. 24-bit pixels are read bytewise and need no masks.
    for (uint32_t mask : h.masks)
        if (h.bitsPerPixel >= 16 && h.bitsPerPixel != 24 && mask == 0)
            return "a colour mask of 0";
    h.pixelOffset = in.u32(10);
    // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31)
    // / 32 * 4 gives 32.
    h.stride = (h.width * h.bitsPerPixel + 31) / 32 * 4;
    // Checked for the whole picture at once, last row's padding included, so pixelAt can read
    // within any row without a check of its own.
    if (h.pixelOffset + h.stride * h.height > int64_t(in.size()))
        return "its pixels are cut short";
    return "";
}

// A channel of a masked pixel as a 0..255 level.
uint32_t channel(uint32_t pixel, uint32_t mask)
{
    // Shifts the channel down to bit 0 and scales its highest value to 255. With mask 0x7C00 the
    // shift is 10 and top is 31, so a level of 16 gives 16 * 255 / 31 = 131. The product is 64-bit
    // because a wide mask would overflow 32 bits.
    int shift = std::countr_zero(mask);
    uint64_t top = mask >> shift;
    return uint32_t(((pixel & mask) >> shift) * uint64_t(255) / top);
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
        return cache_[rgb] = nearestPaletteEntry(palette_, rgb);
    }

private:
    // Held by reference: the palette must outlive the matcher. The cache stays valid only while
    // the palette does not change.
    const std::array<uint32_t, 256>& palette_;
    std::unordered_map<uint32_t, uint8_t> cache_;
};

// One pixel of a file row: an index into the colour table, or a colour reduced
// to the palette.
uint8_t pixelAt(
    const ByteReader& in, const BmpHeader& h, size_t rowStart, int64_t col, ColourMatcher& matcher)
{
    const int bits = h.bitsPerPixel;
    if (bits <= 8) {
        size_t at = rowStart + size_t(col * bits / 8);
        // At 4 bits, column 3 is in byte 1 with shift 8 - 4 - 4 = 0, the low half; column 2 gets
        // shift 4, the high half.
        int shift = 8 - bits - int(col * bits % 8); // the leftmost pixel in the high bits
        return uint8_t(in.u8(at) >> shift & ((1 << bits) - 1));
    }
    size_t at = rowStart + size_t(col * bits / 8);
    // The file stores blue first, then green and red; match() takes 0xRRGGBB.
    if (bits == 24)
        return matcher.match(uint32_t(in.u8(at + 2)) << 16 | uint32_t(in.u8(at + 1)) << 8 | in.u8(at));
    uint32_t pixel = bits == 16 ? in.u16(at) : in.u32(at);
    return matcher.match(
        channel(pixel, h.masks[0]) << 16 | channel(pixel, h.masks[1]) << 8 | channel(pixel, h.masks[2]));
}

} // namespace

std::optional<DecodedBmp> decodeBmp(std::span<const uint8_t> file, const std::array<uint32_t, 256>& palette)
{
    std::string problem;
    return decodeBmp(file, palette, problem);
}

// readHeader settles every size and offset first, and nothing is allocated until it has accepted
// the file. Then the colour table is copied, and the rows are converted one pixel at a time. An
// empty `problem` goes with a returned picture.
std::optional<DecodedBmp> decodeBmp(
    std::span<const uint8_t> file, const std::array<uint32_t, 256>& palette, std::string& problem)
{
    ByteReader in(file);
    BmpHeader h;
    problem = readHeader(in, h);
    if (!problem.empty())
        return std::nullopt;
    DecodedBmp out;
    out.width = int(h.width);
    out.height = int(h.height);
    out.pixels.resize(size_t(h.width * h.height));
    for (int64_t i = 0; i < h.tableCount; ++i) {
        size_t at = size_t(h.tableOffset + i * h.tableEntryBytes);
        out.colours.push_back({ in.u8(at + 2), in.u8(at + 1), in.u8(at) });
    }
    ColourMatcher matcher(palette);
    for (int64_t row = 0; row < h.height; ++row) {
        // Rows normally lie bottom up: in a picture 200 high, output row 0 comes from file row
        // 199.
        int64_t fileRow = h.topDown ? row : h.height - 1 - row;
        size_t rowStart = size_t(h.pixelOffset + fileRow * h.stride);
        uint8_t* dst = out.pixels.data() + row * h.width;
        for (int64_t col = 0; col < h.width; ++col)
            dst[col] = pixelAt(in, h, rowStart, col, matcher);
    }
    return out;
}
