#include <gtest/gtest.h>

#include "platform/sdl/sdl_pointer.h"

// A click lands on the picture's pixel under it, in a window of any shape; the
// black bars around the picture take no clicks.
TEST(SdlPointer, ClicksAreReadInPictureCoordinates)
{
    struct Case {
        int areaWidth, areaHeight, windowX, windowY;
        bool onPicture;
        int x, y;
    };
    const Case cases[] = {
        { 640, 480, 0, 0, true, 0, 0 },
        { 640, 480, 639, 479, true, 319, 199 },
        { 640, 480, 322, 242, true, 161, 100 },
        { 1000, 480, 179, 100, false, 0, 0 }, // the bar left of a 640-wide picture
        { 1000, 480, 180, 100, true, 0, 41 },
        { 1000, 480, 820, 100, false, 0, 0 },
        { 640, 600, 320, 59, false, 0, 0 }, // the bar above a 480-high picture
        { 640, 600, 320, 60, true, 160, 0 },
        { 0, 0, 0, 0, false, 0, 0 },
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(pointInPicture(c.areaWidth, c.areaHeight, c.windowX, c.windowY, x, y), c.onPicture)
            << c.areaWidth << "x" << c.areaHeight << " at " << c.windowX << "," << c.windowY;
        if (c.onPicture) {
            EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.windowX << "," << c.windowY;
        }
    }
}
