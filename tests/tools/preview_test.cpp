/*
 * Runs the preview program on a folder of odd sheets and checks that it exits normally and leaves
 * a picture for each one. The sheets are built in memory, written under game/Graphic in a
 * temporary working folder, and turned into PNG files under out. The paths are relative, so the
 * temporary folder must exist before anything is written or run.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/binary_io.h"
#include "platform/image_layout.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace
{

// Builds `count` equal images back to back, each pixel 7. A width or height of 0 gives frames that
// have a size but no pixels.
std::vector<uint8_t> frames(int width, int height, int count)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> frame
            = imageBytesOf(width, height, std::vector<uint8_t>(size_t(width * height), 7));
        data.insert(data.end(), frame.begin(), frame.end());
        // Keeps each frame starting at an even offset: a 0 is added only when the length so far is
        // odd.
        if (data.size() % 2)
            data.push_back(0);
    }
    return data;
}

} // namespace

// The preview reads what a person drops into a game folder; no sheet may make it
// crash, and every sheet it can show still gets its picture.
TEST(Preview, SheetsOfAbsurdSizesAreShownOrSkippedWithoutACrash)
{
    TempFolder folder;
    // Claims 100 x 100 pixels but supplies 10.
    std::vector<uint8_t> pastItsData = savedImage(imageBytesOf(100, 100, std::vector<uint8_t>(10, 3)));
    // The bytes after the marker have all bits set, while only one 4 x 4 frame follows.
    std::vector<uint8_t> longHeader = { SAVED_IMAGE_LONG, 0xFF, 0xFF, 0xFF, 0xFF };
    std::vector<uint8_t> some = frames(4, 4, 1);
    longHeader.insert(longHeader.end(), some.begin(), some.end());
    const std::pair<const char*, std::vector<uint8_t>> sheets[] = {
        { "past.spr", pastItsData },
        { "tall.spr", savedImage(frames(0, 65535, 999)) },
        { "wide.spr", savedImage(frames(8191, 0, 999)) },
        { "huge.spr", savedImage(frames(8191, 3, 2)) },
        { "long.spr", longHeader },
        { "empty.spr", {} },
        { "fine.spr", savedImage(frames(12, 9, 3)) },
    };
    for (const auto& [name, bytes] : sheets)
        writeFile(std::string("game/Graphic/") + name, bytes);
    int raw = std::system((std::string(NIBLO_PREVIEW) + " game out > preview.txt 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "the preview crashed";
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    // Even empty.spr, a file of no bytes, must get a picture.
    for (const auto& [name, bytes] : sheets)
        EXPECT_TRUE(fs::exists(fs::path("out") / (std::string(name) + ".png"))) << name;
    EXPECT_LT(fs::file_size("out/tall.spr.png"), 100000u) << "frames without pixels take no room";
}
