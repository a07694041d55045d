/*
 * Checks where the status line puts its texts by reading single pixels of the drawn page. A
 * made-up font gives each character a plain block in its own colour, so one pixel names the
 * character standing there. The score is drawn anew for several lengths, and the last page then
 * serves for the stage, lives and frame-rate texts.
 */
#include <gtest/gtest.h>

#include "platform/display_services.h"
#include "shell/game_messages.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

class StatusLine : public SharedStateTest
{
};

// Every glyph a 4 x 8 block in a colour of its own, so a pixel tells which
// character of which text stands there.
constexpr int GLYPH_WIDTH = 4;
uint8_t colourOf(char c)
{
    // The space gets 1 and '0' gets 17, so no glyph has colour 0, which is left to mean that
    // nothing was drawn.
    return uint8_t(c - 32 + 1);
}

void loadBlockFont()
{
    std::vector<uint8_t> frames;
    // The glyphs go into the file in code order from the space on, the order in which the font
    // sheet is looked up.
    for (int code = 32; code < 128; ++code) {
        std::vector<uint8_t> glyph
            = imageBytesOf(GLYPH_WIDTH, 8, std::vector<uint8_t>(32, colourOf(char(code))));
        frames.insert(frames.end(), glyph.begin(), glyph.end());
    }
    writeFile("font.fnt", savedImage(frames));
    fontSheet = loadedSheet("font.fnt");
}

} // namespace

TEST_F(StatusLine, TextsStandWhereTheyBelongAndLongerScoresStartFurtherLeft)
{
    TempFolder folder;
    InstalledDisplay screen;
    loadBlockFont();
    game.stage = 3;
    world.hero.lives = 2;
    game.fps = 59;
    struct Case {
        int32_t score;
        int x;
    };
    // Up to three digits the text starts at x 225, and each further digit moves it 10 to the left,
    // down to 195 at six. Seven digits stay at 195.
    const Case cases[] = { { 0, 225 }, { 999, 225 }, { 1000, 215 }, { 9999, 215 }, { 10000, 205 },
        { 99999, 205 }, { 100000, 195 }, { 2000000, 195 } };
    for (const Case& c : cases) {
        world.hero.score = c.score;
        // Clearing brings back the 0 that the tests for empty pixels rely on.
        display().clearPage();
        drawStatusLine();
        const Page& page = display().workPage();
        auto at = [&](int x, int y) { return page[size_t(y * SCREEN_WIDTH + x)]; };
        EXPECT_EQ(at(c.x, 1), colourOf('S')) << "score " << c.score;
        EXPECT_EQ(at(c.x - 1, 1), 0) << "score " << c.score;
        std::string number = std::to_string(c.score);
        // Seven characters of 4 pixels come before the number, so for 1000 its first digit is read
        // at 215 + 28 = 243. Row 8 is the last row of a glyph whose top is at 1.
        EXPECT_EQ(at(c.x + 7 * GLYPH_WIDTH, 8), colourOf(number[0])) << "\"SCORE: \" then the number";
        EXPECT_EQ(at(c.x, 0), 0) << "the line's top is y 1";
    }
    const Page& page = display().workPage();
    auto at = [&](int x, int y) { return page[size_t(y * SCREEN_WIDTH + x)]; };
    EXPECT_EQ(at(1, 1), colourOf('S'));
    EXPECT_EQ(at(1 + 7 * GLYPH_WIDTH, 1), colourOf('3')) << "\"STAGE: 3\"";
    EXPECT_EQ(at(110, 1), colourOf('L'));
    EXPECT_EQ(at(110 + 7 * GLYPH_WIDTH, 1), colourOf('2')) << "\"LIVES: 2\"";
    EXPECT_EQ(at(0, 60), colourOf('F'));
    EXPECT_EQ(at(4 * GLYPH_WIDTH, 67), colourOf('5')) << "\"FPS:59\", no space";
    EXPECT_EQ(at(5 * GLYPH_WIDTH, 67), colourOf('9'));
}
