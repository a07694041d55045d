/*
 * Checks how packed frames become an indexed SpriteSheet, mostly on the two-frame sample from
 * twoFrames(). sheetOfFrames builds the sheet, the tests compare its frameOffsets and
 * lastFrameIndex, and frameImage reads single frames back. Offsets count 16-bit words from the
 * start of the data. lastFrameIndex counts from 0, but frameImage numbers the frames from 1.
 */
#include <gtest/gtest.h>

#include "display/sheet_file.h"
#include "support/test_support.h"

namespace
{

// Frame A is 3 x 3 (13 bytes, so one pad byte follows), frame B 2 x 2.
std::vector<uint8_t> twoFrames()
{
    std::vector<uint8_t> data = imageBytesOf(3, 3, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    data.push_back(0);
    std::vector<uint8_t> b = imageBytesOf(2, 2, { 10, 11, 12, 13 });
    data.insert(data.end(), b.begin(), b.end());
    return data;
}

} // namespace

TEST(SpriteSheet, FrameIndexFollowsTheDataLength)
{
    TempFolder folder;
    struct Case {
        const char* what;
        int extraBytes; // bytes added to (negative: removed from) the two frames
        std::vector<int32_t> offsets;
    };
    // The sample is 14 + 8 = 22 bytes, so frame B starts at byte 14, which is word 7, and the data
    // ends at word 11. At 21 bytes B is not whole. Two spare bytes are too few for a 4-byte
    // header, but four zero bytes make one, for a frame at word 11.
    const Case cases[] = {
        { "data end exactly after the last frame", 0, { 0, 7 } },
        { "one byte short drops the last frame", -1, { 0 } },
        { "two trailing zero bytes change nothing", 2, { 0, 7 } },
        { "four trailing zero bytes index a 0 x 0 frame", 4, { 0, 7, 11 } },
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = twoFrames();
        data.resize(size_t(int(data.size()) + c.extraBytes), 0);
        SpriteSheet sheet = sheetOfFrames(data);
        EXPECT_EQ(sheet.frameOffsets, c.offsets) << c.what;
        EXPECT_EQ(sheet.lastFrameIndex, int(c.offsets.size()) - 1) << c.what;
    }
}

TEST(SpriteSheet, FramesStartOnAWordAfterAnOddFrame)
{
    TempFolder folder;
    SpriteSheet sheet = sheetOfFrames(twoFrames());
    ImageView b = frameImage(sheet, 2);
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.width(), 2);
    EXPECT_EQ(b.height(), 2);
    EXPECT_EQ(b.pixels()[0], 10);
    EXPECT_EQ(frameImage(sheet, 1).pixels()[8], 9);
}

TEST(SpriteSheet, FramesOutsideTheSheetAreEmpty)
{
    TempFolder folder;
    SpriteSheet sheet = sheetOfFrames(twoFrames());
    for (int n : { 0, -1, 3, 1000 })
        EXPECT_FALSE(frameImage(sheet, n).valid()) << n;
}

TEST(SpriteSheet, MissingFileGivesAnEmptySheetAndReleasesTheOldOne)
{
    TempFolder folder;
    SpriteSheet sheet = sheetOfFrames(twoFrames());
    // Loading again into a sheet already filled shows that none of the old frames outlive a failed
    // load.
    sheet.fileName = "missing.spr";
    loadSheet(sheet);
    EXPECT_EQ(sheet.wordCount, 0);
    EXPECT_EQ(sheet.lastFrameIndex, -1);
    EXPECT_TRUE(sheet.data.empty());
    EXPECT_FALSE(frameImage(sheet, 1).valid());
}

TEST(SpriteSheet, IndexStopsAt999Frames)
{
    TempFolder folder;
    std::vector<uint8_t> data;
    for (int i = 0; i < 1200; ++i) {
        // 4 header bytes and 2 pixels make 6, an even size, so these frames need no pad byte
        // between them.
        std::vector<uint8_t> frame = imageBytesOf(2, 1, { 1, 2 });
        data.insert(data.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(sheetOfFrames(data).lastFrameIndex, 998);
}
