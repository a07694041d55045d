// The screen as a Windows bitmap file.
#include "platform/bmp_file.h"

#include "platform/binary_io.h"

// Builds the whole file in memory: headers, 256 colours, then one byte per pixel. Rows of 320
// bytes are already a multiple of four, so they need no padding.
std::vector<uint8_t> encodeScreenBmp(const Page& page, const ShownColours& colours)
{
    ByteWriter out;
    out.u8('B'), out.u8('M');
    out.u32(SCREEN_BMP_SIZE);
    out.u16(0), out.u16(0);
    out.u32(SCREEN_BMP_PIXEL_OFFSET);
    out.u32(BMP_INFO_HEADER_BYTES);
    out.i32(SCREEN_WIDTH);
    out.i32(SCREEN_HEIGHT);
    out.u16(1);
    out.u16(8);
    out.u32(0);
    out.u32(PAGE_SIZE);
    out.i32(2834), out.i32(2834);
    out.u32(256), out.u32(256);
    for (uint32_t colour : colours) {
        // The file wants blue first, then green, red and a zero.
        out.u8(uint8_t(colour)), out.u8(uint8_t(colour >> 8)), out.u8(uint8_t(colour >> 16));
        out.u8(0);
    }
    // A positive height means the bottom row comes first.
    for (int row = SCREEN_HEIGHT - 1; row >= 0; --row)
        out.bytes(std::span(page).subspan(size_t(row) * SCREEN_WIDTH, SCREEN_WIDTH));
    return out.data();
}
