/*
 * Builds a tiny picture in the game's image format and checks the square icon made from it:
 * whole-number enlargement, centring, and colour 0 left transparent. A picture that cannot fit, or
 * lacks bytes, gives an empty icon.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/sdl/window_icon.h"

namespace
{

// A picture 2 wide, 3 high: colour 0 at its top left and bottom right.
std::vector<uint8_t> smallPicture()
{
    // Width and height are stored low byte first, then the rows: 0 1, 2 3, 4 0.
    uint16_t header = imageHeaderWord(2);
    return { uint8_t(header), uint8_t(header >> 8), 3, 0, 0, 1, 2, 3, 4, 0 };
}

TEST(WindowIcon, BlownUpByWholeStepsCentredWithColourZeroClear)
{
    std::vector<uint8_t> bytes = smallPicture();
    ShownColours colours {};
    // Colour i has i in all three channels, so each icon pixel tells which colour it came from.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = uint32_t(i) * 0x010101u;
    // 8 / 3 rounds down to 2: a 4 x 6 block at (2, 1) of an 8 x 8 square.
    std::vector<uint32_t> icon = iconPixels(ImageView { bytes.data(), bytes.size() }, colours, 8);
    ASSERT_EQ(icon.size(), 64u);
    auto at = [&](int x, int y) { return icon[size_t(y * 8 + x)]; };
    EXPECT_EQ(at(2, 1), 0u); // colour 0
    EXPECT_EQ(at(4, 1), 0xFF010101u);
    EXPECT_EQ(at(5, 2), 0xFF010101u);
    EXPECT_EQ(at(3, 3), 0xFF020202u);
    EXPECT_EQ(at(4, 6), 0u); // colour 0
    EXPECT_EQ(at(2, 6), 0xFF040404u);
    for (int x : { 0, 1, 6, 7 })
        EXPECT_EQ(at(x, 3), 0u) << x;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(at(x, 0) | at(x, 7), 0u) << x;
}

TEST(WindowIcon, NoIconFromAPictureThatDoesNotFit)
{
    std::vector<uint8_t> bytes = smallPicture();
    ShownColours colours {};
    // Even unscaled, three rows do not fit a side of 2.
    EXPECT_TRUE(iconPixels(ImageView { bytes.data(), bytes.size() }, colours, 2).empty());
    EXPECT_TRUE(iconPixels(ImageView { bytes.data(), bytes.size() - 1 }, colours, 8).empty());
    EXPECT_TRUE(iconPixels(ImageView {}, colours, 8).empty());
}

} // namespace
