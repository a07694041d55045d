// The instruction pages as a player reads them: every line over the calm inside of
// a panel, and no panel cut off by the top or bottom of the screen.
#include <gtest/gtest.h>
#include <set>

#include "display/font.h"
#include "palette_source.h"
#include "screens/text_pages.h"
#include "support/test_support.h"

namespace
{

constexpr int W = 320, H = 200;

NamedPalette sourcePalette()
{
    std::vector<uint8_t> text = fileBytes(std::string(NIBLO_SOURCE_DIR) + "/assets/palette.txt");
    return parsePalette(std::string(text.begin(), text.end()));
}

// The pixels of a built picture, row by row.
std::vector<uint8_t> picturePixels(const std::string& file)
{
    std::vector<uint8_t> bytes = fileBytes(gameFile(file));
    if (bytes.size() < 7u + W * H)
        return std::vector<uint8_t>(W * H, 0);
    return { bytes.begin() + 7, bytes.begin() + 7 + W * H };
}

// The pixels under each glyph's box of a line, as the game draws it.
std::vector<uint8_t> pixelsUnder(
    const std::vector<uint8_t>& picture, const SpriteSheet& font, const TextLine& line)
{
    std::vector<uint8_t> under;
    int pen = line.x;
    for (const char* c = line.text; *c; ++c) {
        int glyph = (unsigned char)*c - FIRST_GLYPH_CODE;
        int width = frameImage(font, glyph + 1).width();
        for (int y = line.y; y < line.y + 8; ++y)
            for (int x = pen; x < pen + width; ++x)
                under.push_back(x >= 0 && x < W && y >= 0 && y < H ? picture[size_t(y * W + x)] : 0);
        pen += glyphAdvance(font, glyph);
    }
    return under;
}

} // namespace

TEST(InstructionPages, EveryLineAndTheMarkerStandOnAPanelsCalmInside)
{
    const NamedPalette palette = sourcePalette();
    const std::set<uint8_t> calm = { palette["night1"], palette["night2"] };
    const SpriteSheet font = loadedSheet(gameFile("PFONT1.FNT"));
    for (int32_t page = 1; page <= PAGE_COUNT; ++page) {
        const InstructionPage& shown = INSTRUCTION_PAGES[size_t(page - 1)];
        std::vector<uint8_t> picture = picturePixels(shown.background);
        std::string marker = pageMarker(page);
        std::vector<TextLine> lines(shown.lines.begin(), shown.lines.end());
        lines.push_back({ 283, 192, marker.c_str() });
        for (const TextLine& line : lines) {
            size_t outside = 0;
            for (uint8_t colour : pixelsUnder(picture, font, line))
                outside += calm.count(colour) ? 0 : 1;
            EXPECT_EQ(outside, 0u) << "page " << page << ": '" << line.text << "' at y " << line.y;
        }
    }
}

// A panel cut by the top or bottom edge shows its side rims (outline, gold, outline)
// crossing that row; a band that runs off the screen has no side rims to show.
TEST(InstructionPages, NoPanelRimCrossesTheTopOrBottomRow)
{
    const NamedPalette palette = sourcePalette();
    const uint8_t outline = palette["outline"];
    const std::set<uint8_t> gold = { palette["gold2"], palette["gold4"] };
    for (const char* file : { "INST2", "INST3", "INST4", "INST5", "INST6" }) {
        std::vector<uint8_t> picture = picturePixels(std::string("Graphic/") + file + ".bgr");
        for (int y : { 0, H - 1 })
            for (int x = 1; x + 1 < W; ++x) {
                const uint8_t* row = &picture[size_t(y * W)];
                EXPECT_FALSE(gold.count(row[x]) && row[x - 1] == outline && row[x + 1] == outline)
                    << file << " row " << y << " column " << x;
            }
    }
}
