/*
 * Decodes what GifWriter and gifLzw produce with a separate small reader and compares the pixels,
 * colours and delays with what went in. readGif walks the file block by block. It takes colour
 * tables from colourTable, joins data with subBlocks and unpacks pixels with unLzw, then paints
 * each frame over the canvas of the one before. A copy of the canvas is kept after each frame, so
 * a test can see the picture at every step. These helpers share one ByteCursor, so they must read
 * fields in file order.
 */
#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "platform/gif_file.h"
#include "platform/random.h"

namespace
{

// An LZW reader written from the GIF format alone, strict where a lenient one
// would hide a fault: a code it does not know yet fails the test.
std::vector<uint8_t> unLzw(std::span<const uint8_t> codes, int minSize)
{
    const int clear = 1 << minSize, end = clear + 1;
    std::vector<std::vector<uint8_t>> table;
    int size = 0;
    auto reset = [&] {
        // With minSize 8, codes 0 to 255 are the pixels themselves, 256 is clear and 257 is end.
        // The last two get empty entries so that the first code made is 258. Codes start at 9
        // bits.
        table.assign(size_t(end + 1), {});
        for (int i = 0; i < clear; ++i)
            table[size_t(i)] = { uint8_t(i) };
        size = minSize + 1;
    };
    reset();
    std::vector<uint8_t> out;
    size_t bit = 0;
    int previous = -1;
    while (bit + size_t(size) <= codes.size() * 8) {
        int code = 0;
        // Codes are packed from the lowest bit up and may cross byte borders.
        for (int i = 0; i < size; ++i, ++bit)
            code |= (codes[bit / 8] >> (bit % 8) & 1) << i;
        if (code == clear) {
            reset(), previous = -1;
            continue;
        }
        if (code == end)
            return out;
        EXPECT_LE(size_t(code), table.size()) << "a code not made yet, at bit " << bit;
        // A code equal to the table's size is the one about to be made, which can be worked out
        // only from a previous code.
        if (size_t(code) > table.size() || (code == int(table.size()) && previous < 0))
            return {};
        std::vector<uint8_t> entry = code < int(table.size()) ? table[size_t(code)] : table[size_t(previous)];
        // The code not made yet stands for the previous entry and that entry's own first pixel.
        // Three pixels of 200 may come as 200, 258: 258 is not in the table, so it is { 200 } with
        // 200 added, and is stored as such below.
        if (code == int(table.size()))
            entry.push_back(entry[0]);
        // A full table of 4096 stays as it is until a clear code. The first code after a clear has
        // no previous one and adds nothing.
        if (previous >= 0 && table.size() < 4096) {
            std::vector<uint8_t> made = table[size_t(previous)];
            made.push_back(entry[0]);
            table.push_back(made);
            // With 512 entries the next code may be 512 itself, which needs 10 bits. The width
            // stops at 12.
            if (table.size() == size_t(1) << size && size < 12)
                ++size;
        }
        out.insert(out.end(), entry.begin(), entry.end());
        previous = code;
    }
    ADD_FAILURE() << "no end code";
    return out;
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::vector<uint32_t>> canvases; // after each frame
    std::vector<int> delays;
    bool loops = false;
};

std::vector<uint32_t> colourTable(ByteCursor& in)
{
    std::vector<uint32_t> colours(256);
    for (uint32_t& colour : colours) {
        uint32_t r = in.u8(), g = in.u8(), b = in.u8();
        colour = r << 16 | g << 8 | b;
    }
    return colours;
}

std::vector<uint8_t> subBlocks(ByteCursor& in)
{
    std::vector<uint8_t> data;
    // Each block starts with its length, and a length of 0 ends the chain. The check of ok() stops
    // the loop on a file cut short.
    for (uint8_t count = in.u8(); count != 0 && in.ok(); count = in.u8()) {
        std::span<const uint8_t> block = in.take(count);
        data.insert(data.end(), block.begin(), block.end());
    }
    return data;
}

Decoded readGif(const std::vector<uint8_t>& file)
{
    Decoded gif;
    ByteCursor in(file);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    in.take(6);
    gif.width = in.u16(), gif.height = in.u16();
    // 0xF7 has the top bit for a global colour table and a low three bits of 7, for 2^(7+1) = 256
    // colours. The two bytes skipped next are the background colour and the pixel aspect.
    EXPECT_EQ(in.u8(), 0xF7);
    in.u16();
    std::vector<uint32_t> global = colourTable(in);
    // No 24-bit colour equals this start value, so a pixel never painted cannot pass for a painted
    // one.
    std::vector<uint32_t> canvas(size_t(gif.width * gif.height), 0xFFFFFFFF);
    int delay = -1, transparent = -1;
    while (in.ok()) {
        uint8_t kind = in.u8();
        if (kind == 0x3B)
            break;
        if (kind == 0x21) {
            uint8_t label = in.u8();
            std::vector<uint8_t> data = subBlocks(in);
            if (label == 0xF9) {
                EXPECT_EQ(data.size(), 4u);
                // Without the transparency bit the flags must be 4, disposal method 1: each frame
                // stays for the next to draw over.
                EXPECT_EQ(data[0] & ~1, 1 << 2) << "do not dispose";
                delay = data[1] | data[2] << 8;
                transparent = data[0] & 1 ? data[3] : -1;
            }
            // The looping extension is an 11-byte name, then a block of 3 bytes that starts with
            // 1; joined they are 14 bytes with the 1 at index 11.
            gif.loops = gif.loops || (label == 0xFF && data.size() == 14 && data[11] == 1);
            continue;
        }
        EXPECT_EQ(kind, 0x2C);
        int left = in.u16(), top = in.u16(), width = in.u16(), height = in.u16();
        uint8_t flags = in.u8();
        std::vector<uint32_t> colours = flags & 0x80 ? colourTable(in) : global;
        int minSize = in.u8();
        std::vector<uint8_t> pixels = unLzw(subBlocks(in), minSize);
        EXPECT_EQ(pixels.size(), size_t(width * height));
        EXPECT_LE(left + width, gif.width);
        EXPECT_LE(top + height, gif.height);
        for (size_t i = 0; i < pixels.size() && i < size_t(width * height); ++i)
            if (pixels[i] != transparent)
                canvas[size_t((top + int(i) / width) * gif.width + left + int(i) % width)]
                    = colours[pixels[i]];
        gif.canvases.push_back(canvas);
        gif.delays.push_back(delay);
        // The delay and the see-through colour belong to the one image that follows them. -1 means
        // none was given, and no pixel equals it.
        delay = transparent = -1;
    }
    EXPECT_TRUE(in.ok() && in.atEnd()) << "the trailer ends the file";
    return gif;
}

} // namespace

TEST(GifFile, LzwRoundTrips)
{
    Random random;
    random.seed(7);
    std::vector<uint8_t> noise(64000), stripes(64000), ramp(300000);
    for (size_t i = 0; i < noise.size(); ++i) {
        noise[i] = uint8_t(random.unit() * 256);
        stripes[i] = uint8_t(i / 320 % 3 == 0 ? 5 : i % 7);
    }
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = uint8_t(i * i >> 9);
    // The noise fills the table of 4096 codes a dozen times over, at every code size.
    struct Case {
        const char* name;
        std::vector<uint8_t> pixels;
    } cases[] = { { "one pixel", { 200 } }, { "a run", std::vector<uint8_t>(64000, 0) }, { "noise", noise },
        { "stripes", stripes }, { "a ramp", ramp }, { "255s", std::vector<uint8_t>(9000, 255) } };
    for (const Case& c : cases)
        EXPECT_EQ(unLzw(gifLzw(c.pixels), 8), c.pixels) << c.name;
    // Each code can cover one pixel more than the one before, so some 360 codes are enough for
    // 64000 equal pixels, well under the limit.
    EXPECT_LT(gifLzw(cases[1].pixels).size(), 2000u) << "a run is packed";
}

TEST(GifFile, FramesDrawOverTheLastInTheirOwnColoursSeeThroughOneAndLongDelaysGoOn)
{
    GifColours grey {}, red {};
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint32_t(i * 0x010101), red[i] = uint32_t(i << 16);
    std::vector<uint8_t> whole(64000);
    for (size_t i = 0; i < whole.size(); ++i)
        whole[i] = uint8_t(i % 251);
    std::vector<uint8_t> dot { 77 }, bar { 1, 9, 3 };
    GifWriter writer(320, 200, grey);
    writer.add(
        { .left = 0, .top = 0, .width = 320, .height = 200, .pixels = whole, .colours = &grey, .delay = 2 });
    writer.add(
        { .left = 319, .top = 199, .width = 1, .height = 1, .pixels = dot, .colours = &red, .delay = 3 });
    // The middle pixel, 9, is see-through. The delay is more than the 16 bits of a GIF delay can
    // hold.
    writer.add({ .left = 0,
        .top = 5,
        .width = 3,
        .height = 1,
        .pixels = bar,
        .colours = &grey,
        .transparent = 9,
        .delay = 70000 });
    Decoded gif = readGif(writer.finish());

    EXPECT_EQ(gif.width, 320);
    EXPECT_EQ(gif.height, 200);
    EXPECT_TRUE(gif.loops);
    // Three frames added give four in the file: 70000 is split into 65535 and 4465, and the extra
    // frame must leave the picture as it was.
    EXPECT_EQ(gif.delays, (std::vector<int> { 2, 3, 65535, 70000 - 65535 }));
    ASSERT_EQ(gif.canvases.size(), 4u);
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(gif.canvases[0][i], grey[whole[i]]) << "pixel " << i;
    std::vector<uint32_t> expected = gif.canvases[0];
    // Pixel (319, 199) is index 199 * 320 + 319 = 63999, and 77 is looked up in the frame's own
    // red table, not in the global grey one.
    expected[63999] = 77u << 16;
    EXPECT_EQ(gif.canvases[1], expected);
    // Row 5 starts at 5 * 320 = 1600. Index 1601 keeps the first frame's colour under the
    // see-through pixel.
    expected[1600] = grey[1], expected[1602] = grey[3];
    EXPECT_EQ(gif.canvases[2], expected);
    EXPECT_EQ(gif.canvases[3], expected);
}
