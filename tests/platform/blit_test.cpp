/*
 * Draws on the work page through DisplayServices and checks the resulting bytes, from clipped
 * images and captured rectangles to text cells and the row blitters beneath. A page is one byte
 * per pixel, 320 to a row, so pixel (x, y) is at y * 320 + x. The first three tests set the whole
 * page to a known state before drawing, because they also check what must stay untouched. The last
 * test needs no display and compares each blitter with the first in the list.
 */
#include <gtest/gtest.h>

#include "platform/builtin_font.h"
#include "platform/display_services.h"
#include "platform/row_blit.h"
#include "support/test_support.h"

TEST(Blit, ImagesAreClippedToThePageInBothModes)
{
    InstalledDisplay screen;
    DisplayServices& d = display();
    std::vector<uint8_t> image = imageBytesOf(3, 2, { 1, 0, 2, 3, 0, 4 });
    ImageView view { image.data(), image.size() };
    struct Case {
        float x, y;
        std::vector<std::pair<int, uint8_t>> pixels; // page index, colour; the rest stays 9
        std::vector<int> opaqueZeros; // where OPAQUE also copies the image's 0s
    };
    // The image's rows are 1 0 2 and 3 0 4. At x = -2 only its third column is left, so 2 lands at
    // index 0 and 4 at index 320. At (318.5, 198.5) the halves round up to (319, 199), and only
    // the top-left 1 fits, on the page's last pixel.
    const Case cases[] = {
        { 0, 0, { { 0, 1 }, { 2, 2 }, { 320, 3 }, { 322, 4 } }, { 1, 321 } },
        { -2, 0, { { 0, 2 }, { 320, 4 } }, {} },
        { -1.5f, 0, { { 0, 2 }, { 320, 4 } }, {} }, // -1.5 rounds away from zero, to -2
        { 318.5f, 198.5f, { { 199 * 320 + 319, 1 } }, {} },
        { 320, 0, {}, {} },
        { 400, 50, {}, {} },
        { -3, 0, {}, {} },
        { 0, 200, {}, {} },
        { 0, -2, {}, {} },
    };
    for (PutMode mode : { PutMode::OPAQUE, PutMode::TRANSPARENT })
        for (const Case& c : cases) {
            // 9 is not a colour of the image, so a copied 0 and a pixel left alone can be told
            // apart.
            d.workPage().fill(9);
            d.putImage(c.x, c.y, view, mode);
            Page expected;
            expected.fill(9);
            for (auto [at, colour] : c.pixels)
                expected[size_t(at)] = colour;
            if (mode == PutMode::OPAQUE)
                for (int at : c.opaqueZeros)
                    expected[size_t(at)] = 0;
            EXPECT_TRUE(d.workPage() == expected) << "at " << c.x << "," << c.y;
        }
}

TEST(Blit, CapturedRectanglesMustLieOnThePageAndFitTheBuffer)
{
    InstalledDisplay screen;
    DisplayServices& d = display();
    d.workPage().fill(5);
    // Both corners belong to the rectangle: 10 to 12 by 10 to 11 is 3 x 2, so 6 pixels after the 4
    // header bytes fill the buffer exactly.
    std::vector<uint8_t> buffer(4 + 6, 0xEE);
    EXPECT_TRUE(d.getImage(10, 10, 12, 11, buffer));
    EXPECT_EQ((ImageView { buffer.data(), buffer.size() }.width()), 3);
    EXPECT_EQ(buffer[2], 2);
    EXPECT_EQ(buffer[1] & 7, 0);
    EXPECT_EQ(buffer[0] & 7, 1) << "one byte per pixel";
    std::vector<uint8_t> untouched(4 + 6, 0xEE);
    // In turn: past the left, right and bottom edges, a right side left of the left side, and a 4
    // x 2 rectangle that needs 12 bytes where 10 are given. A refusal must come before the first
    // byte is written.
    for (auto [x1, y1, x2, y2] : { std::array { -1, 0, 1, 1 }, std::array { 318, 0, 320, 1 },
             std::array { 0, 199, 2, 200 }, std::array { 5, 5, 4, 6 }, std::array { 0, 0, 3, 1 } }) {
        std::vector<uint8_t> b(4 + 6, 0xEE);
        EXPECT_FALSE(d.getImage(x1, y1, x2, y2, b)) << x1 << "," << y1 << "-" << x2 << "," << y2;
        EXPECT_EQ(b, untouched);
    }
}

TEST(Blit, PrintAtCountsRowsAndColumnsOfEightPixelsFromOne)
{
    InstalledDisplay screen;
    DisplayServices& d = display();
    d.clearPage();
    d.printAt(1, 1, "A");
    d.printAt(2, 3, "A");
    // Row 25, column 40 is the cell at x = 312, y = 192. The second letter would be in column 41.
    d.printAt(25, 40, "AA");
    const Page& page = d.workPage();
    auto inked = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 8; ++y)
            for (int x = x0; x < x0 + 8; ++x)
                n += page[size_t(y * SCREEN_WIDTH + x)] == BUILTIN_TEXT_COLOUR;
        return n;
    };
    const uint8_t* glyph = builtinGlyph('A');
    ASSERT_NE(glyph, nullptr);
    int glyphPixels = 0;
    for (int r = 0; r < 8; ++r)
        glyphPixels += __builtin_popcount(glyph[r]);
    EXPECT_EQ(inked(0, 0), glyphPixels) << "row 1, column 1 is the top-left cell";
    EXPECT_EQ(page[size_t(0 * SCREEN_WIDTH + 2)], BUILTIN_TEXT_COLOUR) << "the glyph's first row is drawn";
    EXPECT_EQ(inked(16, 8), glyphPixels) << "row 2, column 3";
    EXPECT_EQ(inked(312, 192), glyphPixels) << "the last cell; the second letter falls off the page";
    int total = 0;
    for (uint8_t p : page)
        total += p == BUILTIN_TEXT_COLOUR;
    // Three whole glyphs and no more: a second letter wrapped to another row would raise the
    // count.
    EXPECT_EQ(total, 3 * glyphPixels);
}

// Every way of blitting a row this processor runs gives the bytes of the byte
// loop, for every length and offset, with runs of holes, of solid colour (a lone
// hole now and then) and of both mixed.
TEST(Blit, EveryRowBlitterAgreesWithTheByteLoop)
{
    std::vector<uint8_t> src(400), page(400);
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, uint8_t(seed >> 16); };
    for (size_t i = 0; i < src.size(); ++i) {
        // Runs of 37 bytes do not line up with blocks of 8, 16 or 32, so the changes between kinds
        // of run fall at varying places within a block.
        const size_t run = i / 37 % 3;
        src[i] = run == 0 ? 0
            : run == 1    ? uint8_t(i % 17 == 0 ? 0 : next() | 1)
                          : uint8_t(next() % 3 == 0 ? 0 : next());
        page[i] = next();
    }
    const std::span<const RectBlitter> blitters = rectBlitters();
    ASSERT_STREQ(blitters.front().name, "bytes");
    for (const RectBlitter& blitter : blitters)
        for (size_t offset : { 0u, 1u, 7u, 15u, 16u, 33u })
            for (size_t count = 0; count <= 330; count += count < 70 ? 1 : 29) {
                std::vector<uint8_t> tried = page, plain = page;
                blitter.blit(src.data() + offset, 0, tried.data() + offset / 2, 0, count, 1);
                blitters.front().blit(src.data() + offset, 0, plain.data() + offset / 2, 0, count, 1);
                // The whole buffers are compared, so a write before the start or past count fails
                // too.
                ASSERT_EQ(tried, plain) << blitter.name << ", offset " << offset << ", count " << count;
            }
}
