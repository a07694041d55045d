// The desktop icons: the PNG writer read back by libpng, and the hero drawn at each size.
#include <gtest/gtest.h>
#include <png.h>

#include "hero_icon.h"
#include "png_writer.h"
#include "support/test_support.h"

namespace
{

struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Decoded decodePng(const std::vector<uint8_t>& file)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    out.width = int(image.width), out.height = int(image.height);
    png_image_free(&image);
    return out;
}

} // namespace

TEST(Icons, APngReadsBackAsWritten)
{
    for (auto [width, height] : { std::pair { 1, 1 }, { 3, 2 }, { 200, 100 } }) {
        std::vector<uint8_t> rgba(size_t(width * height * 4));
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = uint8_t(i * 7 + i / 13);
        Decoded back = decodePng(encodeRgbaPng(width, height, rgba));
        ASSERT_TRUE(back.ok) << width << "x" << height;
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        EXPECT_EQ(back.rgba, rgba) << width << "x" << height;
    }
    // The largest icon, one colour, is deflated, not stored.
    EXPECT_LT(encodeRgbaPng(512, 512, std::vector<uint8_t>(512 * 512 * 4, 9)).size(), 4096u);
}

TEST(Icons, TheSpriteIsCentredCrispWhenLargeAndAveragedWhenSmall)
{
    NamedPalette palette;
    palette.colours[1] = { 252, 0, 0 };
    palette.colours[2] = { 0, 0, 252 };
    // As the screen shows them.
    const uint8_t r = shownRgb(palette.colours[1], 1.0).r, b = shownRgb(palette.colours[2], 1.0).b;
    // A 4 x 2 sprite in a 6 x 6 frame: red on the left, blue on the right.
    Frame frame = blankFrame(6, 6);
    for (int x = 1; x < 5; ++x)
        for (int y = 2; y < 4; ++y)
            frame.at(x, y) = x < 3 ? 1 : 2;
    auto pixel = [](const std::vector<uint8_t>& rgba, int size, int x, int y) {
        size_t at = size_t((y * size + x) * 4);
        return std::vector<uint8_t>(rgba.begin() + std::ptrdiff_t(at), rgba.begin() + std::ptrdiff_t(at + 4));
    };
    // 10 = 2 x 4 + 2: two pixels a sprite pixel, the drawn 4 x 2 in the middle
    // of its 4 x 4 square, and a pixel of margin all round.
    std::vector<uint8_t> large = iconPixels(frame, palette, 10);
    const std::vector<uint8_t> clear { 0, 0, 0, 0 }, red { r, 0, 0, 255 }, blue { 0, 0, b, 255 };
    EXPECT_EQ(pixel(large, 10, 0, 0), clear);
    EXPECT_EQ(pixel(large, 10, 1, 2), clear) << "the square above the sprite";
    EXPECT_EQ(pixel(large, 10, 1, 3), red);
    EXPECT_EQ(pixel(large, 10, 4, 6), red);
    EXPECT_EQ(pixel(large, 10, 5, 6), blue);
    EXPECT_EQ(pixel(large, 10, 8, 3), blue);
    EXPECT_EQ(pixel(large, 10, 9, 3), clear) << "the margin";
    EXPECT_EQ(pixel(large, 10, 4, 7), clear);
    // 2: each icon pixel covers 2 x 2 of the square, half of it drawn.
    std::vector<uint8_t> small = iconPixels(frame, palette, 2);
    EXPECT_EQ(pixel(small, 2, 0, 0), (std::vector<uint8_t> { r, 0, 0, 128 }));
    EXPECT_EQ(pixel(small, 2, 1, 1), (std::vector<uint8_t> { 0, 0, b, 128 }));
}

TEST(Icons, TheBuildDrawsTheHeroAtEveryHicolorSize)
{
    for (int size : ICON_SIZES) {
        std::string file = std::string(NIBLO_ICON_DIR) + "/" + std::to_string(size) + "x"
            + std::to_string(size) + "/apps/niblo.png";
        Decoded icon = decodePng(fileBytes(file));
        ASSERT_TRUE(icon.ok) << file;
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        int opaque = 0;
        for (size_t i = 3; i < icon.rgba.size(); i += 4)
            opaque += icon.rgba[i] == 255;
        EXPECT_EQ(icon.rgba[3], 0) << "a transparent corner: " << file;
        EXPECT_GT(opaque, size * size / 3) << "the hero fills the icon: " << file;
    }
}
