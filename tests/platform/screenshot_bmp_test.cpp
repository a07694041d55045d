/*
 * Draws two pixels in opposite corners, saves the screen as a BMP and checks the file's bytes at
 * fixed offsets: the headers, two palette entries and the order of the rows.
 */
#include <gtest/gtest.h>

#include "platform/binary_io.h"
#include "platform/display_services.h"
#include "support/test_support.h"

TEST(ScreenshotBmp, HeaderColourTableAndBottomUpRows)
{
    TempFolder folder;
    InstalledDisplay screen;
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.workPage()[0] = 7; // top-left
    d.workPage()[199 * 320 + 319] = 9; // bottom-right
    // Palette channels run from 0 to 63 with red lowest; the file stretches them to 255, so 21
    // becomes 85, or 0x55.
    d.setPaletteEntry(7, 63); // red
    d.setPaletteEntry(9, 65536 * 63 + 256 * 21); // blue with some green
    d.saveScreenBmp("shot.bmp");

    std::vector<uint8_t> file = fileBytes("shot.bmp");
    // 14 + 40 bytes of headers, 256 * 4 of colours and 320 * 200 pixels.
    ASSERT_EQ(file.size(), 65078u);
    ByteReader in(file);
    EXPECT_EQ(in.u8(0), 'B');
    EXPECT_EQ(in.u8(1), 'M');
    EXPECT_EQ(in.u32(2), 65078u);
    EXPECT_EQ(in.u32(6), 0u);
    EXPECT_EQ(in.u32(10), 1078u);
    EXPECT_EQ(in.u32(14), 40u);
    EXPECT_EQ(in.i32(18), 320);
    EXPECT_EQ(in.i32(22), 200);
    EXPECT_EQ(in.u16(26), 1);
    EXPECT_EQ(in.u16(28), 8);
    EXPECT_EQ(in.u32(30), 0u);
    EXPECT_EQ(in.u32(34), 64000u);
    EXPECT_EQ(in.i32(38), 2834);
    EXPECT_EQ(in.i32(42), 2834);
    EXPECT_EQ(in.u32(46), 256u);
    EXPECT_EQ(in.u32(50), 256u);
    // colour table: blue, green, red, 0
    EXPECT_EQ(in.u32(54 + 7 * 4), 0x00FF0000u);
    EXPECT_EQ(in.u32(54 + 9 * 4), 0x000055FFu);
    // first stored row is the bottom one
    EXPECT_EQ(in.u8(1078 + 319), 9);
    EXPECT_EQ(in.u8(1078 + 199 * 320), 7);
}
