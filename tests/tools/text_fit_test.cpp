// Every text the game draws at a fixed place ends inside the screen with the
// shipped font, and every centred one is narrower than the screen; the stage
// card's food fits the gap left for it.
#include <cstdlib>
#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sheet_file.h"
#include "display/sprite_frames.h"
#include "screens/ending_timeline.h"
#include "screens/name_grid.h"
#include "screens/options.h"
#include "screens/text_pages.h"
#include "state/settings.h"
#include "support/test_support.h"

namespace
{

SpriteSheet shippedFont()
{
    SpriteSheet font;
    font.fileName = std::string(NIBLO_GAME_DIR) + "/PFONT1.FNT";
    loadSheet(font);
    return font;
}

int advanceOf(const SpriteSheet& font, const std::string& text)
{
    int total = 0;
    for (unsigned char ch : text)
        total += glyphAdvance(font, ch - FIRST_GLYPH_CODE);
    return total;
}

struct PlacedText {
    int x;
    const char* text;
};

// The longest line of each screen at its x (the rest of a screen's lines are shorter).
constexpr PlacedText PLACED[] = {
    { 1, "STAGE: 6" },
    { 110, "LIVES: 99" },
    { 0, "FPS:60" },
    { 195, "SCORE: 999999" },
    { 225, "SCORE: 999" },
    { 88, "  STAGE CLEARED!" },
    { 88, "  STAGE SKIPPED!" },
    { 78, "ARE YOU SURE(Y/N)?" },
    { 98, "G A M E  O V E R" },
    { 71, "INSTRUCTIONS" },
};

constexpr const char* CENTRED[] = {
    "STAGE 6",
    "WASTELANDS - THE VOLCANO",
    "NORTHLANDS - THE VILLAGE",
    "EAT ALL       TO PASS THE STAGE",
};

} // namespace

TEST(TextFit, EveryTextFitsWhereTheGameDrawsIt)
{
    SpriteSheet font = shippedFont();
    ASSERT_EQ(font.lastFrameIndex + 1, 97);
    for (const PlacedText& t : PLACED)
        EXPECT_LE(t.x + advanceOf(font, t.text), 320) << t.text;
    for (const char* text : CENTRED)
        EXPECT_LE(advanceOf(font, text), 300) << text;
    // The stage card's food fills the gap of its goal line: clear of the words on
    // both sides, and near the gap's middle.
    int start = (320 - advanceOf(font, "EAT ALL       TO PASS THE STAGE")) >> 1;
    int gapLeft = start + advanceOf(font, "EAT ALL");
    int gapRight = start + advanceOf(font, "EAT ALL       ");
    constexpr int FOOD_X = 105; // where the card draws it
    for (const char* base : { "W1BASE", "W2BASE", "W3BASE" }) {
        SpriteSheet sheet = loadedSheet(gameFile(std::string("Graphic/") + base + ".spr"));
        for (int frame : { baseFrames::FOOD_A, baseFrames::FOOD_B }) {
            int width = frameImage(sheet, frame).width();
            EXPECT_GE(FOOD_X - gapLeft, 2) << base << " frame " << frame;
            EXPECT_GE(gapRight - (FOOD_X + width), 2) << base << " frame " << frame;
            // Twice the distance between the centres, to stay in whole pixels.
            EXPECT_LE(std::abs(2 * FOOD_X + width - (gapLeft + gapRight)), 2 * 3)
                << base << " frame " << frame;
        }
    }
}

TEST(TextFit, TheMenuScreensTextsFit)
{
    SpriteSheet font = shippedFont();
    auto fits = [&](int x, const std::string& text) { EXPECT_LE(x + advanceOf(font, text), 320) << text; };
    for (const InstructionPage& page : INSTRUCTION_PAGES)
        for (const TextLine& line : page.lines)
            fits(line.x, line.text);
    for (int32_t page = 1; page <= PAGE_COUNT; ++page)
        fits(283, pageMarker(page));
    for (const TextLine& line : CREDIT_LINES)
        fits(line.x, line.text);
    for (const EndingRow& row : ENDING_TIMELINE)
        for (const char* caption : row.lines)
            if (caption) {
                EXPECT_LE(advanceOf(font, caption), 300) << caption;
            }
    // Every row with either of its values.
    const Settings saved = settings;
    for (int32_t turn = 0; turn < 2; ++turn) {
        settings.gameSpeed = turn ? GameSpeed::SLOW : GameSpeed::NORMAL;
        settings.paletteFile = turn ? "BRIGHT.PAL" : "NORMAL.PAL";
        settings.detailLevel = turn ? DetailLevel::STRIPPED : DetailLevel::FULL;
        settings.volume = turn ? 4 : 0;
        settings.musicOn = turn;
        settings.scrollMode = turn;
        for (int32_t row = 1; row <= OPTION_ROWS; ++row)
            fits(80, optionRowText(OptionRow(row)));
    }
    settings = saved;

    // The name grid: each label inside its 14-pixel cell, and the longest name the
    // grid can make on the name line and in the table before the scores.
    const NameAlphabet labels = readNameAlphabet(gameFile(ALPHABET_FILE));
    std::string widest;
    fits(76 + 14 * LAST_ROW_COLUMNS, labels[FINISH_LABEL]); // nothing stands right of OK
    for (int32_t k = 1; k < FINISH_LABEL; ++k) {
        EXPECT_LE(advanceOf(font, labels[size_t(k)]), 14) << "label " << k;
        if (k < DELETE_LABEL && advanceOf(font, labels[size_t(k)]) > advanceOf(font, widest))
            widest = labels[size_t(k)];
    }
    std::string longestName;
    for (int32_t part = 0; part < NAME_PARTS_MAX; ++part)
        longestName += widest;
    fits(75, "YOUR NAME:" + longestName + "@");
    EXPECT_LE(101 + advanceOf(font, longestName), 182 - 4) << longestName;
    for (const char* text : { "BEST JUMPERS", "PRESS ENTER TO EXIT" })
        fits(74, text);
    fits(182, "-2147483648");
    fits(60, "ENTER HIGHSCORE(Y/N)?");
    fits(20, "PLEASE INPUT YOUR NAME FOR THE ");
    fits(40, "HIGHSCORE AND CLICK ON OK");
}
