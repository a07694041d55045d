// Animated GIF pictures, with their own LZW coder.
#include "platform/gif_file.h"

#include <algorithm>
#include <string_view>

#include "platform/binary_io.h"

namespace
{

constexpr int MIN_CODE_SIZE = 8;
constexpr int CLEAR = 1 << MIN_CODE_SIZE;
constexpr int END = CLEAR + 1;
constexpr int MAX_CODES = 4096;
constexpr int MOST_DELAY = 65535;

// Bits packed from the low end up, as GIF reads them.
class BitPacker
{
public:
    void put(int code, int size)
    {
        pending_ |= uint32_t(code) << count_;
        count_ += size;
        while (count_ >= 8) {
            out_.push_back(uint8_t(pending_));
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    std::vector<uint8_t> finish()
    {
        if (count_ > 0)
            out_.push_back(uint8_t(pending_));
        return std::move(out_);
    }

private:
    std::vector<uint8_t> out_;
    uint32_t pending_ = 0;
    int count_ = 0;
};

// The codes made so far, found by (prefix code, next byte). Open addressing on
// twice the most codes, so a clear empties it cheaply.
class CodeTable
{
public:
    void clear() { std::fill(keys_.begin(), keys_.end(), 0u); }
    // The code of the string, or -1 with `slot` where it would go.
    int find(uint32_t key, size_t& slot) const
    {
        slot = (key * 2654435761u) >> (32 - BITS);
        while (keys_[slot] != 0) {
            if (keys_[slot] == key + 1)
                return codes_[slot];
            slot = (slot + 1) & (SLOTS - 1);
        }
        return -1;
    }
    void put(size_t slot, uint32_t key, int code)
    {
        keys_[slot] = key + 1;
        codes_[slot] = uint16_t(code);
    }

private:
    static constexpr int BITS = 13;
    static constexpr size_t SLOTS = size_t(1) << BITS;
    std::vector<uint32_t> keys_ = std::vector<uint32_t>(SLOTS);
    std::vector<uint16_t> codes_ = std::vector<uint16_t>(SLOTS);
};

} // namespace

std::vector<uint8_t> gifLzw(std::span<const uint8_t> indices)
{
    BitPacker bits;
    CodeTable table;
    int size = MIN_CODE_SIZE + 1;
    int next = END + 1;
    bits.put(CLEAR, size);
    if (indices.empty()) {
        bits.put(END, size);
        return bits.finish();
    }
    int prefix = indices[0];
    for (uint8_t pixel : indices.subspan(1)) {
        uint32_t key = uint32_t(prefix) << 8 | pixel;
        size_t slot = 0;
        if (int code = table.find(key, slot); code >= 0) {
            prefix = code;
            continue;
        }
        bits.put(prefix, size);
        if (next < MAX_CODES) {
            table.put(slot, key, next++);
            // The reader makes each code a step after this, so it widens one later.
            if (next > (1 << size) && size < 12)
                ++size;
        } else {
            bits.put(CLEAR, size);
            table.clear();
            size = MIN_CODE_SIZE + 1;
            next = END + 1;
        }
        prefix = pixel;
    }
    bits.put(prefix, size);
    bits.put(END, next > (1 << size) - 1 && size < 12 ? size + 1 : size);
    return bits.finish();
}

namespace
{

void colourTable(ByteWriter& out, const GifColours& colours)
{
    for (uint32_t colour : colours)
        out.u8(uint8_t(colour >> 16)), out.u8(uint8_t(colour >> 8)), out.u8(uint8_t(colour));
}

} // namespace

GifWriter::GifWriter(int width, int height, const GifColours& colours)
    : global_(colours)
{
    ByteWriter out;
    for (char c : std::string_view("GIF89a"))
        out.u8(uint8_t(c));
    out.u16(uint16_t(width)), out.u16(uint16_t(height));
    out.u8(0xF7); // a global table of 256 colours, 8 bits a primary
    out.u8(0), out.u8(0);
    colourTable(out, colours);
    out.u8(0x21), out.u8(0xFF), out.u8(11);
    for (char c : std::string_view("NETSCAPE2.0"))
        out.u8(uint8_t(c));
    out.u8(3), out.u8(1), out.u16(0), out.u8(0); // loops for ever
    out_ = std::move(out.data());
}

void GifWriter::image(const GifFrame& frame, int delay)
{
    ByteWriter out;
    out.u8(0x21), out.u8(0xF9), out.u8(4);
    bool see = frame.transparent >= 0 && frame.transparent < 256;
    out.u8(1 << 2 | (see ? 1 : 0)); // left in place under the next frame
    out.u16(uint16_t(delay));
    out.u8(see ? uint8_t(frame.transparent) : 0), out.u8(0);
    bool own = frame.colours && *frame.colours != global_;
    out.u8(0x2C);
    out.u16(uint16_t(frame.left)), out.u16(uint16_t(frame.top));
    out.u16(uint16_t(frame.width)), out.u16(uint16_t(frame.height));
    out.u8(own ? 0x87 : 0);
    if (own)
        colourTable(out, *frame.colours);
    out.u8(MIN_CODE_SIZE);
    std::vector<uint8_t> codes = gifLzw(frame.pixels);
    for (size_t at = 0; at < codes.size(); at += 255) {
        size_t count = std::min<size_t>(255, codes.size() - at);
        out.u8(uint8_t(count));
        out.bytes(std::span(codes).subspan(at, count));
    }
    out.u8(0);
    out_.insert(out_.end(), out.data().begin(), out.data().end());
}

void GifWriter::add(const GifFrame& frame)
{
    int delay = std::max(frame.delay, 0);
    image(frame, std::min(delay, MOST_DELAY));
    // The first pixel again, in its own colours: nothing changes while it lasts.
    for (delay -= MOST_DELAY; delay > 0; delay -= MOST_DELAY) {
        GifFrame same = frame;
        same.width = same.height = 1;
        same.pixels = frame.pixels.first(1);
        image(same, std::min(delay, MOST_DELAY));
    }
}

std::vector<uint8_t> GifWriter::finish()
{
    out_.push_back(0x3B);
    return std::move(out_);
}
