#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "display/sheet_file.h"
#include "platform/binary_io.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(AssetBuilder, FontHasEveryGlyphEightRowsHighAndTheCellMarker)
{
    SpriteSheet font = loadedSheet(gameFile("PFONT1.FNT"));
    ASSERT_EQ(font.lastFrameIndex + 1, 97);
    for (int n = 1; n <= 96; ++n) {
        ImageView glyph = frameImage(font, n);
        EXPECT_EQ(glyph.height(), 8) << "glyph " << n + 31;
        EXPECT_GE(glyph.width(), 2) << "glyph " << n + 31;
    }
    EXPECT_GT(frameImage(font, 97).width(), 8) << "the name-entry cell marker";
}

TEST(AssetBuilder, PalettesAreWholeAndBrightIsTheSameColoursLighter)
{
    std::vector<uint8_t> normal = readFileBytes(gameFile("NORMAL.PAL"));
    std::vector<uint8_t> bright = readFileBytes(gameFile("BRIGHT.PAL"));
    ASSERT_EQ(normal.size(), 1024u);
    ASSERT_EQ(bright.size(), 1024u);
    ByteReader n(normal), b(bright);
    EXPECT_EQ(n.i32(0), 0) << "entry 0 is black";
    EXPECT_EQ(n.i32(15 * 4), 63 + 63 * 256 + 63 * 65536) << "entry 15 is white";
    for (size_t i = 0; i < 1024; ++i) {
        ASSERT_LE(normal[i], 63) << "byte " << i;
        ASSERT_GE(bright[i], normal[i]) << "byte " << i;
    }
}

TEST(AssetBuilder, SettingsFileOpensAWindowAndSleeps)
{
    std::vector<uint8_t> setup = readFileBytes(gameFile("data/setup.dat"));
    EXPECT_EQ(std::string(setup.begin(), setup.end()), "0,0,0\r\n");
}

TEST(AssetBuilder, TwoBuildsGiveIdenticalBytes)
{
    // The build's own data is the first build: its game folder holds every file
    // the builder writes, beside the programs and the demos.
    TempFolder folder;
    std::string builder = std::string(NIBLO_ASSETS) + " " + NIBLO_SOURCE_DIR + "/assets ";
    ASSERT_EQ(std::system((builder + "again").c_str()), 0);
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("again")) {
        if (!entry.is_regular_file())
            continue;
        fs::path twin = NIBLO_GAME_DIR / fs::relative(entry.path(), "again");
        EXPECT_EQ(fileBytes(entry.path().string()), fileBytes(twin.string())) << twin;
        ++files;
    }
    EXPECT_GE(files, 5u);
    // The synthesizer's noise is seeded and the music's Ogg stream has a fixed
    // serial number, so the sounds are among the identical files.
    EXPECT_TRUE(fs::exists("again/data/sound/world1.ogg"));
    EXPECT_TRUE(fs::exists("again/data/sound/eat.wav"));
}
