// Every loader meets files that are empty, cut short, oversized or absurd. None
// may read or write outside its buffers (the sanitizer build checks that), and
// each gives the outcome a missing or refused file gives.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>

#include "display/bmp_reader.h"
#include "display/font.h"
#include "display/image_file.h"
#include "display/palette.h"
#include "display/sheet_file.h"
#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "platform/image_layout.h"
#include "screens/highscore_file.h"
#include "screens/name_grid.h"
#include "state/image_buffer.h"
#include "state/settings.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

// Yields the 54 header bytes alone: 14 of file header, then 40. Both size fields are 0 and no
// colour table or pixels follow, so a caller wanting a complete file must append them.
std::vector<uint8_t> bmpHeader(
    int32_t width, int32_t height, uint16_t bits, uint32_t offset, uint32_t compression)
{
    ByteWriter out;
    out.u8('B'), out.u8('M'), out.u32(0), out.u32(0), out.u32(offset);
    out.u32(40), out.i32(width), out.i32(height), out.u16(1), out.u16(bits), out.u32(compression);
    out.u32(0), out.i32(0), out.i32(0), out.u32(0), out.u32(0);
    return out.data();
}

// The first header kind: 12 bytes, 16-bit sides, 3-byte colour table entries.
std::vector<uint8_t> coreBmp(uint16_t width, uint16_t height, uint16_t bits, bool withPixels = true)
{
    ByteWriter out;
    const uint32_t table = bits <= 8 ? 3u << bits : 0;
    out.u8('B'), out.u8('M'), out.u32(0), out.u32(0), out.u32(26 + table);
    out.u32(12), out.u16(width), out.u16(height), out.u16(1), out.u16(bits);
    // A 5 x 3 picture at 1 bit gets a 6-byte table and rows of (5 + 31) / 32 * 4 = 4 bytes, 44
    // bytes in all. Without pixels the product is not evaluated; at 65535 x 65535 and 8 bits it
    // would overflow int.
    out.fill(table + (withPixels ? size_t((width * bits + 31) / 32 * 4 * height) : 0), 0x35);
    return out.data();
}

std::vector<uint8_t> validSheet()
{
    std::vector<uint8_t> data = imageBytesOf(3, 3, std::vector<uint8_t>(9, 2));
    data.push_back(0);
    std::vector<uint8_t> more = imageBytesOf(4, 2, std::vector<uint8_t>(8, 3));
    data.insert(data.end(), more.begin(), more.end());
    return savedImage(data);
}

// Hand-made files aimed at each length and offset a loader trusts, then every
// prefix of valid files, then seeded noise behind each header byte.
std::vector<std::vector<uint8_t>> corpus()
{
    // Each bmpHeader entry ends after its 54 bytes, so even a modest 10 x 10 has no pixels behind
    // it.
    std::vector<std::vector<uint8_t>> files = {
        {},
        { 0xFD },
        { 0xFE },
        { 'B' },
        { 0xFD, 0, 0, 0, 0, 0xFF, 0xFF }, // claims 65535 data bytes, has none
        { 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3 }, // claims 4 GiB
        { 0xFD, 0, 0, 0, 0, 4, 0, 0xF8, 0xFF, 0xFF, 0xFF }, // frame header: 8191 x 65535
        bmpHeader(100000, 100000, 8, 54, 0),
        bmpHeader(8191, 8191, 24, 54, 0),
        bmpHeader(320, -200, 8, 1078, 0),
        bmpHeader(320, INT32_MIN, 8, 1078, 0),
        bmpHeader(-5, 10, 8, 54, 0),
        bmpHeader(10, 10, 8, 0xFFFFFFF0u, 0),
        bmpHeader(10, 10, 4, 54, 0),
        bmpHeader(10, 10, 8, 54, 1),
        bmpHeader(10, 10, 32, 54, 3),
        bmpHeader(10, 10, 16, 54, 3), // colour masks past the end: all zero
        coreBmp(65535, 65535, 8, false),
        coreBmp(3, 2, 16),
    };
    std::vector<uint8_t> bmp = bmpHeader(7, 5, 24, 54, 0);
    bmp.resize(54 + 24 * 5, 0x80);
    // Pixels start at 66 because three 4-byte masks, low byte first, follow the header. A row of
    // three 2-byte pixels is 6 bytes, padded to 8.
    std::vector<uint8_t> masked = bmpHeader(3, 2, 16, 66, 3);
    for (uint32_t mask : { 0xF800u, 0x07E0u, 0x001Fu })
        for (int b = 0; b < 4; ++b)
            masked.push_back(uint8_t(mask >> (8 * b)));
    masked.resize(66 + 8 * 2, 0x5A);
    for (const std::vector<uint8_t>& valid :
        { validSheet(), bmp, masked, coreBmp(5, 3, 1), coreBmp(3, 2, 4) })
        for (size_t n = 0; n <= valid.size(); ++n)
            files.emplace_back(valid.begin(), valid.begin() + std::ptrdiff_t(n));
    // The fixed seed gives the same noise on each run, so a failing file number can be traced
    // again.
    std::mt19937 random(1234);
    for (uint8_t first : { uint8_t(0xFD), uint8_t(0xFE), uint8_t('B'), uint8_t('7') })
        for (size_t size : { size_t(8), size_t(60), size_t(700), size_t(70000) }) {
            std::vector<uint8_t> noise(size);
            for (uint8_t& b : noise)
                b = uint8_t(random());
            noise[0] = first;
            if (first == 'B')
                noise[1] = 'M';
            files.push_back(noise);
        }
    // Five MiB whose length field, bytes 5 and 6, reads 0x1111 = 4369: far more file than the
    // header claims.
    std::vector<uint8_t> huge(5u << 20, 0x11);
    huge[0] = 0xFD;
    files.push_back(huge);
    return files;
}

void drawEveryFrame(const SpriteSheet& sheet)
{
    // Frame numbers start at 1 but lastFrameIndex counts from 0. If it is 1, frames 1 and 2 must
    // be valid, while -1, 0, 3 and 4 lie beyond the ends and are drawn too.
    for (int n = -1; n <= sheet.lastFrameIndex + 3; ++n) {
        ImageView frame = frameImage(sheet, n);
        if (n >= 1 && n <= sheet.lastFrameIndex + 1) {
            ASSERT_TRUE(frame.valid()) << "frame " << n;
        }
        for (float at : { -300.0f, -2.5f, 0.0f, 150.0f, 319.5f })
            display().putImage(at, at, frame, PutMode::TRANSPARENT);
    }
    int x = CENTRE_X;
    drawText(x, 190, "THE QUICK BROWN FOX 0123456789 \x01\xff", sheet);
}

// A file is refused when it is neither a saved image nor a BMP the decoder takes.
bool refused(const std::vector<uint8_t>& file, const std::array<uint32_t, 256>& palette)
{
    // The first byte alone decides here, so a saved image cut short does not count as refused and
    // is checked for memory bounds only. The empty test must come before file[0] is read.
    bool saved = !file.empty() && (file[0] == SAVED_IMAGE_SHORT || file[0] == SAVED_IMAGE_LONG);
    return !saved && !decodeBmp(file, palette);
}

void markPaletteAndPage()
{
    // The first two levels add up to 63, so they are never equal and no entry is grey or black;
    // entry 70 is (6, 57, 7).
    for (int i = 0; i < PALETTE_SIZE; ++i)
        display().setPaletteEntry(i, paletteValue(i % 64, 63 - i % 64, 7));
    display().workPage().fill(0x5A);
}

class MalformedFiles : public SharedStateTest
{
};

} // namespace

TEST_F(MalformedFiles, NoLoaderReadsOrWritesOutOfBoundsAndARefusedFileChangesNothing)
{
    TempFolder folder;
    InstalledDisplay screen;
    std::vector<std::vector<uint8_t>> files = corpus();
    std::array<uint32_t, 256> grey {};
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint32_t(i * 0x010101);
    int refusedFiles = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE("file " + std::to_string(i) + " of " + std::to_string(files[i].size()) + " bytes");
        writeFile("bad.bin", files[i]);
        SpriteSheet sheet;
        sheet.fileName = "bad.bin";
        loadSheet(sheet);
        ASSERT_GE(sheet.wordCount, 0);
        drawEveryFrame(sheet);

        markPaletteAndPage();
        bool isRefused = refused(files[i], display().shownColours());
        refusedFiles += isRefused;
        // Held by value, since the loads below may change the display. It also serves the SCREEN
        // check, because the second markPaletteAndPage sets the same colours again.
        ShownColours coloursBefore = display().shownColours();
        Page pageBefore = display().workPage();
        // A loader that trusts the file's size over the span's would run past these sixteen bytes.
        // The 0xA5 fill shows whether a refused file wrote at all.
        auto small = std::make_unique<ImageBuffer<16>>();
        small->bytes.fill(0xA5);
        loadImageFile("bad.bin", small->span());
        auto full = std::make_unique<ImageBuffer<FULL_PICTURE_CAPACITY>>();
        full->bytes.fill(0xA5);
        loadImageFile("bad.bin", full->span());
        if (isRefused) {
            EXPECT_TRUE(
                std::all_of(small->bytes.begin(), small->bytes.end(), [](uint8_t b) { return b == 0xA5; }));
            EXPECT_TRUE(
                std::all_of(full->bytes.begin(), full->bytes.end(), [](uint8_t b) { return b == 0xA5; }));
            EXPECT_TRUE(display().shownColours() == coloursBefore) << "the palette is as it was";
        }
        display().putImage(0, 0, full->view(), PutMode::OPAQUE);
        // The drawing above may have touched the page and an accepted file may have set its
        // palette, so both are marked afresh.
        markPaletteAndPage();
        pageBefore = display().workPage();
        loadImageFile("bad.bin", SCREEN);
        if (isRefused) {
            EXPECT_TRUE(display().workPage() == pageBefore) << "the work page is as it was";
            EXPECT_TRUE(display().shownColours() == coloursBefore) << "the palette is as it was";
        }
        // Results are ignored: these readers get each file whatever its kind, and only the
        // sanitizer judges them. The next round marks over the palette left behind.
        loadPalette("bad.bin");
        decodeBmp(files[i], grey);
        readSettingsFile("bad.bin");
        readHighscoreFile("bad.bin");
        readNameAlphabet("bad.bin");
    }
    // Without this, a refused() that returned false throughout would skip the checks above and the
    // test would still pass.
    EXPECT_GT(refusedFiles, 20) << "the corpus holds files of every kind";
}

TEST_F(MalformedFiles, AbsurdBmpSizesAreRefused)
{
    std::array<uint32_t, 256> grey {};
    EXPECT_FALSE(decodeBmp(bmpHeader(100000, 100000, 8, 54, 0), grey));
    EXPECT_FALSE(decodeBmp(bmpHeader(320, INT32_MIN, 8, 1078, 0), grey));
    // Rows of 16 bytes need no padding, so the file needs 54 + 256 = 310 bytes; it gets 309.
    std::vector<uint8_t> shortOfPixels = bmpHeader(16, 16, 8, 54, 0);
    shortOfPixels.resize(54 + 16 * 16 - 1);
    EXPECT_FALSE(decodeBmp(shortOfPixels, grey)) << "a picture whose pixels are not all there";
    // A negative height means rows stored from the top down. Two 4-byte rows fill the 8 bytes
    // after the header, and the decoded height is the positive 2.
    std::vector<uint8_t> topDown = bmpHeader(4, -2, 8, 54, 0);
    topDown.resize(54 + 8, 1);
    ASSERT_TRUE(decodeBmp(topDown, grey));
    EXPECT_EQ(decodeBmp(topDown, grey)->height, 2);
}
