/*
 * Checks glyph widths, centring and drawing against a small font built in memory, whose glyph
 * sizes hit the different rounding cases. A glyph's number is the character code less 32, so the
 * sheet covers the characters from space to '&'. drawText moves the pen by each glyph's advance
 * and writes the new place back into the x it is given, which is how the tests learn where a text
 * began or ended.
 */
#include <gtest/gtest.h>
#include <string>

#include "display/font.h"
#include "platform/display_services.h"
#include "support/test_support.h"

namespace
{

// Glyphs: ' ' 8 x 8 (advance 8), '!' 5 x 8 (44 bytes, advance 6), '"' 6 x 1
// (10 bytes, advance 1), '#' 1 x 8 with a visible pixel (12 bytes, advance 2),
// '$' 7 x 1 (11 bytes, 12 even: 1.5, advance 2), '%' 16 x 1 (20 bytes: 2.5, to the
// even 2), '&' 23 x 1 (27 bytes, 28 even: 3.5, to the even 4).
SpriteSheet testFont()
{
    std::vector<uint8_t> data;
    // Pixels of colour 0 are transparent, so only '!' and '#' leave marks on a page.
    auto add = [&](int w, int h, uint8_t colour) {
        std::vector<uint8_t> frame = imageBytesOf(w, h, std::vector<uint8_t>(size_t(w * h), colour));
        data.insert(data.end(), frame.begin(), frame.end());
        // An odd frame takes a padding byte so that the next one starts at an even offset: '$' has
        // 4 + 7 = 11 bytes and fills 12.
        if (data.size() % 2)
            data.push_back(0);
    };
    add(8, 8, 0);
    add(5, 8, 7);
    add(6, 1, 0);
    add(1, 8, 9);
    add(7, 1, 0);
    add(16, 1, 0);
    add(23, 1, 0);
    return sheetOfFrames(data);
}

} // namespace

TEST(Font, GlyphAdvanceIsTheByteSizeOverEightRoundedToEven)
{
    TempFolder folder;
    SpriteSheet font = testFont();
    EXPECT_EQ(glyphAdvance(font, 0), 8);
    EXPECT_EQ(glyphAdvance(font, 1), 6);
    EXPECT_EQ(glyphAdvance(font, 2), 1);
    EXPECT_EQ(glyphAdvance(font, 3), 2);
    EXPECT_EQ(glyphAdvance(font, 4), 2) << "bytes rounded up to even before the division";
    EXPECT_EQ(glyphAdvance(font, 5), 2) << "a half goes to the even neighbour";
    EXPECT_EQ(glyphAdvance(font, 6), 4);
    EXPECT_EQ(glyphAdvance(font, 7), 0) << "a glyph the sheet lacks";
    EXPECT_EQ(glyphAdvance(font, -5), 0) << "a character below the first glyph";
}

TEST(Font, CentringStartsAtHalfTheSpaceLeftRoundedDown)
{
    TempFolder folder;
    InstalledDisplay screen;
    SpriteSheet font = testFont();
    struct Case {
        std::string text;
        int startX;
    };
    const Case cases[] = {
        { std::string(37, ' ') + "\"\"\"\"\"", 9 }, // total advance 301
        { std::string(41, ' ') + "\"\"", -5 }, // 330: wider than the screen
        { std::string(41, ' ') + "\"\"\"", -6 }, // 331: -11 / 2 rounds down, not toward 0
        { "", 160 },
    };
    for (const Case& c : cases) {
        // CENTRE_X is a request, not a position: drawText replaces it with the computed start and
        // then advances from there.
        int x = CENTRE_X;
        drawText(x, 0, c.text, font);
        int total = 0;
        for (char ch : c.text)
            total += glyphAdvance(font, ch - 32);
        // Taking the whole advance off the final pen gives back the start. For 301 that is (320 -
        // 301) / 2 = 9.5, rounded down to 9.
        EXPECT_EQ(x - total, c.startX) << "advance " << total;
    }
}

TEST(Font, TextContinuesWhereThePenStoppedAndLeavesPageUnderTransparentPixels)
{
    TempFolder folder;
    InstalledDisplay screen;
    SpriteSheet font = testFont();
    // A background that is neither 0 nor a glyph colour tells untouched pixels from drawn ones.
    display().workPage().fill(3);
    int x = 10;
    drawText(x, 20, "!", font);
    drawText(x, 20, "#", font);
    // 10, plus 6 for '!', plus 2 for '#'.
    EXPECT_EQ(x, 18);
    const Page& page = display().workPage();
    EXPECT_EQ(page[20 * 320 + 10], 7);
    EXPECT_EQ(page[20 * 320 + 15], 3) << "the glyph is only 5 wide";
    EXPECT_EQ(page[20 * 320 + 16], 9) << "the second text starts at the pen";
    int y = 40;
    x = 0;
    // 0x7f - 32 = 95 lies past the last glyph and 1 - 32 = -31 before the first, so only the space
    // moves the pen.
    drawText(x, y, std::string("\x7f\x01 "), font);
    EXPECT_EQ(x, 8) << "characters without glyphs draw nothing and do not advance";
}
