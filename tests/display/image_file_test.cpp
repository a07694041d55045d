#include <gtest/gtest.h>

#include "display/image_file.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/image_layout.h"
#include "state/image_buffer.h"
#include "support/test_support.h"

namespace
{

std::vector<uint8_t> pictureFile(uint8_t fill, bool withPalette)
{
    std::vector<uint8_t> data(64000, fill);
    std::vector<uint8_t> file = savedImage(data);
    if (withPalette)
        for (int i = 0; i < 256; ++i)
            file.insert(file.end(), { uint8_t(i), uint8_t(255 - i), 128, 0 });
    return file;
}

// A small BMP: 8-bit with a colour table, or 24-bit; bottom-up unless topDown.
// The info header may be any of the sizes paint programs write (40, 52, 56, 108,
// 124); the colour table follows it.
std::vector<uint8_t> bmpFile(
    int bits, int width, int height, bool topDown, const std::vector<uint32_t>& rgb, uint32_t infoSize = 40)
{
    int stride = (width * bits + 31) / 32 * 4;
    int table = bits == 8 ? 256 * 4 : 0;
    uint32_t headers = 14 + infoSize;
    ByteWriter out;
    out.u8('B'), out.u8('M');
    out.u32(uint32_t(headers + table + stride * height));
    out.u32(0);
    out.u32(uint32_t(headers + table));
    out.u32(infoSize), out.i32(width), out.i32(topDown ? -height : height);
    out.u16(1), out.u16(uint16_t(bits)), out.u32(0), out.u32(0), out.i32(0), out.i32(0);
    out.u32(bits == 8 ? 256 : 0), out.u32(0);
    out.fill(infoSize - 40, 0);
    for (int i = 0; i < table / 4; ++i)
        out.u8(uint8_t(i)), out.u8(uint8_t(i)), out.u8(uint8_t(255 - i)), out.u8(0);
    for (int r = 0; r < height; ++r) {
        int row = topDown ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            uint32_t c = rgb[size_t(row * width + x)];
            if (bits == 8)
                out.u8(uint8_t(c));
            else
                out.u8(uint8_t(c)), out.u8(uint8_t(c >> 8)), out.u8(uint8_t(c >> 16));
        }
        out.fill(size_t(stride - width * bits / 8), 0);
    }
    return out.data();
}

} // namespace

TEST(ImageFile, PictureOntoTheScreenBringsItsPaletteOnlyWhenItHasOne)
{
    TempFolder folder;
    InstalledDisplay screen;
    DisplayServices& d = display();
    d.setPaletteEntry(1, 42);
    writeFile("plain.bgr", pictureFile(5, false));
    loadImageFile("plain.bgr", SCREEN);
    EXPECT_EQ(d.workPage()[0], 5);
    EXPECT_EQ(d.workPage()[63999], 5);
    EXPECT_EQ(d.paletteEntry(1), 42);

    std::vector<uint8_t> shortPalette = pictureFile(5, false);
    shortPalette.insert(shortPalette.end(), { 252, 128, 4, 0, 40 });
    writeFile("short.bgr", shortPalette);
    loadImageFile("short.bgr", SCREEN);
    EXPECT_EQ(d.paletteEntry(0), paletteValue(63, 32, 1)) << "any bytes after the data are a palette";
    EXPECT_EQ(d.paletteEntry(1), paletteValue(10, 0, 0)) << "completed with zero bytes";
    EXPECT_EQ(d.paletteEntry(255), 0);

    writeFile("coloured.bgr", pictureFile(6, true));
    loadImageFile("coloured.bgr", SCREEN);
    EXPECT_EQ(d.workPage()[100], 6);
    EXPECT_EQ(d.paletteEntry(1), (1 >> 2) + 256 * (254 >> 2) + 65536 * (128 >> 2));
}

TEST(ImageFile, RefusedAndMissingFilesChangeNothing)
{
    TempFolder folder;
    InstalledDisplay screen;
    display().workPage().fill(4);
    writeFile("text.bgr", std::string("hello"));
    for (const char* name : { "text.bgr", "missing.bgr" }) {
        loadImageFile(name, SCREEN);
        EXPECT_EQ(display().workPage()[0], 4) << name;
        ImageBuffer<16> buffer;
        buffer.bytes.fill(9);
        loadImageFile(name, buffer.span());
        EXPECT_EQ(buffer.bytes[0], 9) << name;
    }
}

TEST(ImageFile, EightBitBmpKeepsItsIndicesAndSetsItsColours)
{
    TempFolder folder;
    InstalledDisplay screen;
    writeFile("pic.bmp", bmpFile(8, 3, 2, false, { 1, 2, 3, 4, 5, 6 }));
    loadImageFile("pic.bmp", SCREEN);
    const Page& page = display().workPage();
    EXPECT_EQ(page[0], 1);
    EXPECT_EQ(page[2], 3);
    EXPECT_EQ(page[320], 4);
    EXPECT_EQ(display().paletteEntry(2), (253 >> 2) + 256 * (2 >> 2) + 65536 * (2 >> 2));

    ImageBuffer<64> buffer;
    loadImageFile("pic.bmp", buffer.span());
    ImageView image = buffer.view();
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixels()[5], 6);
    ImageBuffer<8> small;
    loadImageFile("pic.bmp", small.span());
    EXPECT_EQ(small.view().width(), 0) << "a buffer too small takes nothing";
}

TEST(ImageFile, BmpColourTableFollowsItsInfoHeaderWhateverItsSize)
{
    TempFolder folder;
    InstalledDisplay screen;
    for (uint32_t infoSize : { 40u, 52u, 56u, 108u, 124u }) {
        display().setPaletteEntry(2, 0);
        writeFile("pic.bmp", bmpFile(8, 3, 2, false, { 1, 2, 3, 4, 5, 6 }, infoSize));
        loadImageFile("pic.bmp", SCREEN);
        EXPECT_EQ(display().workPage()[320], 4) << infoSize;
        EXPECT_EQ(display().paletteEntry(2), paletteValue(253 >> 2, 2 >> 2, 2 >> 2)) << infoSize;
    }
}

TEST(ImageFile, LongHeaderDataStartAfterItsFiveBytes)
{
    TempFolder folder;
    InstalledDisplay screen;
    std::vector<uint8_t> pixels(64000, 5);
    pixels[0] = 7, pixels[63999] = 8;
    ByteWriter out;
    out.u8(SAVED_IMAGE_LONG), out.u32(uint32_t(pixels.size()));
    out.bytes(pixels);
    for (int i = 0; i < 256; ++i)
        out.u8(uint8_t(i)), out.u8(0), out.u8(0), out.u8(0);
    writeFile("long.bgr", out.data());
    loadImageFile("long.bgr", SCREEN);
    EXPECT_EQ(display().workPage()[0], 7);
    EXPECT_EQ(display().workPage()[63999], 8);
    EXPECT_EQ(display().paletteEntry(200), paletteValue(200 >> 2, 0, 0)) << "the palette after the L bytes";
    ImageBuffer<16> buffer;
    loadImageFile("long.bgr", buffer.span());
    EXPECT_EQ(buffer.bytes[0], 7);
    EXPECT_EQ(buffer.bytes[15], 5);
}

TEST(ImageFile, TrueColourBmpIsReducedToTheNearestPaletteColour)
{
    TempFolder folder;
    InstalledDisplay screen;
    for (int i = 0; i < 256; ++i)
        display().setPaletteEntry(i, 0);
    display().setPaletteEntry(10, 63); // red
    display().setPaletteEntry(11, 63 * 256); // green
    display().setPaletteEntry(12, 63 * 65536); // blue
    writeFile("true.bmp", bmpFile(24, 2, 2, true, { 0xF01010, 0x10E010, 0x2020D0, 0x000000 }));
    loadImageFile("true.bmp", SCREEN);
    const Page& page = display().workPage();
    EXPECT_EQ(page[0], 10);
    EXPECT_EQ(page[1], 11);
    EXPECT_EQ(page[320], 12);
    EXPECT_EQ(display().paletteEntry(10), 63) << "a true-colour picture leaves the palette alone";
}
