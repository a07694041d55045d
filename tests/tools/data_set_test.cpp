// The shipped data set: every file the game loads is there, whole, and fits the
// places the game draws it.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "display/sheet_file.h"
#include "platform/binary_io.h"
#include "screens/highscore_file.h"
#include "screens/text_fields.h"
#include "support/test_support.h"

namespace
{

struct FrameSize {
    // Frame numbers count from 1 and both ends are included, so { 1, 14, 32, 32 } covers fourteen
    // frames.
    int first, last, width, height; // 0: any
};

struct SheetRule {
    const char* file;
    // Equal bounds demand an exact count, while 44 to 999 sets a floor and leaves room for more
    // frames.
    int minFrames, maxFrames;
    std::vector<FrameSize> sizes;
};

} // namespace

TEST(DataSet, SheetsHoldTheirFramesAtTheirSizes)
{
    std::vector<SheetRule> rules = {
        { "Graphic/MAIN.spr", 35, 35, { { 1, 14, 32, 32 }, { 15, 18, 68, 60 }, { 27, 35, 32, 32 } } },
        { "Graphic/END.spr", 22, 22, {} },
        { "Graphic/WATER.spr", 2, 2, { { 1, 2, 100, 0 } } },
        { "Graphic/LAVA.spr", 2, 2, { { 1, 2, 100, 0 } } },
        { "Graphic/W1BASE.spr", 44, 999,
            { { 1, 13, 32, 47 }, { 14, 15, 28, 20 }, { 16, 27, 32, 48 }, { 28, 29, 28, 20 } } },
        { "Graphic/W2BASE.spr", 44, 999,
            { { 1, 13, 32, 47 }, { 14, 15, 28, 20 }, { 16, 27, 32, 48 }, { 28, 29, 28, 20 } } },
        { "Graphic/W3BASE.spr", 44, 999,
            { { 1, 13, 32, 47 }, { 14, 15, 28, 20 }, { 16, 27, 32, 48 }, { 28, 29, 28, 20 } } },
        { "Graphic/W1ENEMY.spr", 28, 28, { { 1, 28, 32, 32 } } },
        { "Graphic/W2ENEMY.spr", 28, 28, { { 1, 28, 32, 32 } } },
        { "Graphic/W3ENEMY.spr", 28, 28, { { 1, 28, 32, 32 } } },
        { "PFONT1.FNT", 97, 97, { { 1, 96, 0, 8 } } },
    };
    for (const SheetRule& rule : rules) {
        SpriteSheet sheet = loadedSheet(gameFile(rule.file));
        // The sheet stores the index of its last frame, counted from 0, so a sheet of 35 frames
        // holds 34 here.
        int frames = sheet.lastFrameIndex + 1;
        EXPECT_GE(frames, rule.minFrames) << rule.file;
        EXPECT_LE(frames, rule.maxFrames) << rule.file;
        // The loop below also stops at the sheet's own count. A sheet that is too short therefore
        // fails the count check above, and frameImage is not asked for a frame past its end.
        for (const FrameSize& size : rule.sizes)
            for (int n = size.first; n <= size.last && n <= frames; ++n) {
                ImageView f = frameImage(sheet, n);
                EXPECT_TRUE(!size.width || f.width() == size.width)
                    << rule.file << " frame " << n << " width";
                EXPECT_TRUE(!size.height || f.height() == size.height)
                    << rule.file << " frame " << n << " height";
            }
    }
}

TEST(DataSet, PicturesHoldAWholeScreenAndThePalette)
{
    std::vector<std::string> pictures = { "MMENU", "INST1", "INST2", "INST3", "INST4", "INST5", "INST6",
        "END", "ENDFRONT", "W3FRONT", "W5FRONT" };
    // Adds eighteen names, W11 to W63: stage 2 with layer 3 gives 2 * 10 + 3, so W23.
    for (int stage = 1; stage <= 6; ++stage)
        for (int layer = 1; layer <= 3; ++layer)
            pictures.push_back(std::string("W").append(std::to_string(stage * 10 + layer)));
    for (const std::string& name : pictures) {
        std::vector<uint8_t> file = readFileBytes(gameFile("Graphic/" + name + ".bgr"));
        // The size is a 7-byte header, 320 x 200 pixels of one byte, and 256 palette entries of 4
        // bytes. It is asserted so that a short file ends the test before the header reads below.
        ASSERT_EQ(file.size(), 7u + 64000u + 1024u) << name;
        ByteReader in(file);
        EXPECT_EQ(in.u8(0), 0xFD) << name;
        EXPECT_EQ(in.u16(5), 64000) << name;
    }
}

TEST(DataSet, TheScrollingBackgroundWrapsWithoutASeam)
{
    std::vector<uint8_t> file = readFileBytes(gameFile("Graphic/INST1.bgr"));
    ASSERT_GE(file.size(), 7u + 64000u + 1024u);
    const uint8_t* pixels = file.data() + 7;
    const uint8_t* palette = file.data() + 7 + 64000;
    // The mean colour difference between two columns: the absolute differences of three palette
    // bytes, summed down 200 rows and divided by 200. Colours are compared, not pixel indexes,
    // since neighbouring indexes may look nothing alike. The fourth byte of an entry is left out.
    auto distance = [&](int x1, int x2) {
        double sum = 0;
        for (int y = 0; y < 200; ++y) {
            const uint8_t *a = palette + pixels[y * 320 + x1] * 4, *b = palette + pixels[y * 320 + x2] * 4;
            sum += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        }
        return sum / 200;
    };
    // The average step over the 319 pairs of neighbouring columns, which makes the limit follow
    // how busy the picture is.
    double typical = 0;
    for (int x = 0; x < 319; ++x)
        typical += distance(x, x + 1) / 319;
    // With a typical step of 3 the seam may reach 14. The added 8 leaves some slack when the
    // picture is nearly flat and twice its typical step would be close to nothing.
    EXPECT_LE(distance(319, 0), typical * 2 + 8) << "column 319 runs on into column 0";
}

TEST(DataSet, HighscoresReadBackAsFourNamesAndFallingScores)
{
    std::array<std::string, 8> fields = readHighscoreFile(gameFile("data/hs.DAT"));
    for (int k = 0; k < HIGHSCORE_SLOTS; ++k) {
        EXPECT_FALSE(fields[size_t(k)].empty()) << "name " << k + 1;
        if (k > 0) {
            // Names fill fields 0 to 3 and scores follow from field 4, so k = 1 compares fields 4
            // and 5. The order is strict: two equal scores fail.
            EXPECT_GT(scoreOfText(fields[size_t(3 + k)]), scoreOfText(fields[size_t(4 + k)])) << "rank " << k;
        }
    }
    // Field 7 is the lowest score, so with the falling order above this makes all of them
    // positive.
    EXPECT_GT(scoreOfText(fields[7]), 0);
}

TEST(DataSet, NameAlphabetHas52PrintableLabelsWithOkLast)
{
    // Each read moves the reader on by one field, so the labels must be read in order and the
    // check after the loop sees what follows the last one.
    TextFieldReader reader(readFileBytes(gameFile("data/alphabet.DAT")));
    for (int label = 1; label <= 52; ++label) {
        std::string text = reader.readTextField();
        EXPECT_FALSE(text.empty()) << "label " << label;
        for (char c : text)
            EXPECT_TRUE(c >= 32 && c <= 126) << "label " << label;
        if (label == 52) {
            EXPECT_EQ(text, "OK");
        }
    }
    EXPECT_EQ(reader.readTextField(), "") << "nothing after label 52";
}

TEST(DataSet, PlayerGuideIsThere)
{
    std::vector<uint8_t> guide = readFileBytes(gameFile("README.TXT"));
    EXPECT_GT(guide.size(), 500u);
    // S takes screenshots in the menu and the game only: the guide's key list
    // gives it under a heading that says so.
    std::string text(guide.begin(), guide.end());
    size_t key = text.find("save a screenshot");
    ASSERT_NE(key, std::string::npos);
    size_t lineStart = key;
    std::string heading;
    // Climbs line by line from the key's entry to the nearest line that is neither empty nor
    // indented. In "Keys", an empty line, then "  S save a screenshot", the first pass meets a
    // space, the second an empty line (from equals lineStart), and the third takes "Keys".
    // Reaching the start of the text ends the loop with no heading, which fails both checks below.
    while (heading.empty() && lineStart > 0) {
        size_t previous = text.rfind('\n', lineStart - 1);
        size_t from = previous == std::string::npos ? 0 : previous + 1;
        if (from < lineStart && text[from] != ' ' && text[from] != '\n')
            heading = text.substr(from, text.find('\n', from) - from);
        lineStart = previous == std::string::npos ? 0 : previous;
    }
    EXPECT_NE(heading.find("menu"), std::string::npos) << heading;
    EXPECT_NE(heading.find("game"), std::string::npos) << heading;
}
