// Every text the game draws at a fixed place ends inside the screen with the
// shipped font, and every centred one is narrower than the screen; the stage
// card's food fits the gap left for it.
#include <cstdlib>
#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sheet_file.h"
#include "display/sprite_frames.h"
#include "support/test_support.h"

namespace
{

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
    { 80, "SCROLLING: CONTINUOUS" },
    { 80, "PALETTE: NORMAL" },
    { 80, "BACK TO MAIN MENU" },
    { 100, "BEST JUMPERS" },
    { 74, "PRESS ENTER TO EXIT" },
    { 182, "2147483647" },
    { 60, "ENTER HIGHSCORE(Y/N)?" },
    { 20, "PLEASE INPUT YOUR NAME FOR THE " },
    { 40, "HIGHSCORE AND CLICK ON OK" },
    { 80, "NIBLO INSTRUCTIONS" },
    { 40, "INSTRUCTIONS PRESS LEFT OR" },
    { 20, "ENEMIES. IF THEY TOUCH NIBLO" },
    { 20, "NIBLO IS A GAME THAT COMBINES" },
    { 80, "THE JUMPING PODS PLACED IN" },
    { 80, "STEP ON ANY PASSING LEVEL" },
    { 60, "YOU EVEN IF THEY BOUNCE WITH" },
    { 60, "YOU. THIS RULE DOESN'T APPLY" },
    { 20, "JUMPING POD IT CHANGES COLOR." },
    { 20, "FROM BROWN TO BLUE, FROM BLUE" },
    { 20, "A JUMPING POD IS RESTORED TO " },
    { 20, "THIS IS WHAT EACH PICKUP MEANS:" },
    { 20, "SPECIAL PICKUPS APPEAR AFTER A" },
    { 71, "GIVES YOU EXTRA 1000 POINTS" },
    { 20, "DIFFERENT GRAPHICS AND 6 TYPES" },
    { 20, "INSIDE THE GAME YOU CAN PRESS" },
    { 283, "< 7 >" },
    { 55, "PROGRAMMING BY ARMIK" },
    { 55, "GAME CONCEPT BASED ON" },
};

constexpr const char* CENTRED[] = {
    "STAGE 6",
    "WASTELANDS - THE VOLCANO",
    "NORTHLANDS - THE VILLAGE",
    "EAT ALL       TO PASS THE STAGE",
    "SO I'M GOING TO TAKE MY BELT OFF.",
    "AND YES, I CAME UP WITH THAT JOKE.",
    "BUDGET WE WERE UNABLE TO PROVIDE",
    "AND THE LAST MESSAGE WOULD BE...",
};

} // namespace

TEST(TextFit, EveryTextFitsWhereTheGameDrawsIt)
{
    SpriteSheet font;
    font.fileName = std::string(NIBLO_GAME_DIR) + "/PFONT1.FNT";
    loadSheet(font);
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
