#include <gtest/gtest.h>

#include "platform/display_services.h"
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
    std::vector<uint8_t> buffer(4 + 6, 0xEE);
    EXPECT_TRUE(d.getImage(10, 10, 12, 11, buffer));
    EXPECT_EQ((ImageView { buffer.data(), buffer.size() }.width()), 3);
    EXPECT_EQ(buffer[2], 2);
    EXPECT_EQ(buffer[1] & 7, 0);
    EXPECT_EQ(buffer[0] & 7, 1) << "one byte per pixel";
    std::vector<uint8_t> untouched(4 + 6, 0xEE);
    for (auto [x1, y1, x2, y2] : { std::array { -1, 0, 1, 1 }, std::array { 318, 0, 320, 1 },
             std::array { 0, 199, 2, 200 }, std::array { 5, 5, 4, 6 }, std::array { 0, 0, 3, 1 } }) {
        std::vector<uint8_t> b(4 + 6, 0xEE);
        EXPECT_FALSE(d.getImage(x1, y1, x2, y2, b)) << x1 << "," << y1 << "-" << x2 << "," << y2;
        EXPECT_EQ(b, untouched);
    }
}
