/*
 * Checks the text screens reached from the menu: the instruction pages, the marker that tells
 * where one can turn, and the credits. The marker's text is tested directly, while the screens are
 * played with keys pressed at set ticks and pages kept from the ticks between them. A kept page is
 * then compared with the picture file and with texts at exact places. Keys and views share one
 * clock, so moving a key means moving the views around it.
 */
#include <gtest/gtest.h>

#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "screens/text_pages.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"

TEST(TextPages, TheMarkerPointsOnlyWherePagesAre)
{
    // Blanks take the place of a missing arrow, so the marker is five characters long on the first
    // and last page too and the number keeps its place.
    const std::pair<int32_t, const char*> cases[]
        = { { 1, "  1 >" }, { 2, "< 2 >" }, { 6, "< 6 >" }, { 7, "< 7  " } };
    for (const auto& [page, marker] : cases)
        EXPECT_EQ(pageMarker(page), marker);
}

namespace
{

class MenuTextScreens : public ScreenTest
{
};

// Whether the columns left of every text line show the picture.
bool leftEdgeOf(const Page& page, const Page& picture)
{
    // The text lines in the table below start at x 20 or further right, so columns 0 to 19 hold
    // the bare picture and can be compared pixel by pixel.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < 20; ++x)
            if (page[size_t(y * SCREEN_WIDTH + x)] != picture[size_t(y * SCREEN_WIDTH + x)])
                return false;
    return true;
}

} // namespace

// Right six times from page 1, then once more on page 7: every page shows its
// own picture, its last line and its marker, page 7 to the end.
TEST_F(MenuTextScreens, EveryInstructionPageShowsItsPictureLastLineAndMarker)
{
    struct Expected {
        const char* picture;
        TextLine last;
        const char* marker;
    };
    // Row i is the view before press i: row 0 is page 1 at tick 15, row 6 is page 7 at tick 135.
    // The last row repeats page 7, since Right at tick 140 has nowhere to go.
    const Expected pages[] = {
        { "Graphic/INST2.bgr", { 40, 108, "PRESS ESCAPE OR ENTER." }, "  1 >" },
        { "Graphic/INST2.bgr", { 20, 138, "YOU WILL LOSE A LIFE." }, "< 2 >" },
        { "Graphic/INST3.bgr", { 80, 168, "AGAIN." }, "< 3 >" },
        { "Graphic/INST6.bgr", { 60, 118, "AREAS AS 'SAFE' AREAS." }, "< 4 >" },
        { "Graphic/INST4.bgr", { 20, 128, "BETWEEN THEM." }, "< 5 >" },
        { "Graphic/INST5.bgr", { 71, 177, "GIVES YOU ONE EXTRA LIFE" }, "< 6 >" },
        { "Graphic/INST2.bgr", { 20, 155, "HAVE FUN!" }, "< 7  " },
        { "Graphic/INST2.bgr", { 20, 155, "HAVE FUN!" }, "< 7  " },
    };
    std::set<int64_t> keep;
    for (int64_t i = 0; i < 8; ++i) {
        // Each view is taken 5 ticks before the next press and 15 after the last one. The eighth
        // press, at tick 160, comes after the last view at 155.
        press(20 + 20 * i, scan::RIGHT);
        keep.insert(15 + 20 * i);
    }
    press(180, scan::ESC);
    run(showInstructions, 300, keep);
    EXPECT_TRUE(returned) << "Esc left the pages";
    for (size_t i = 0; i < std::size(pages); ++i) {
        const Expected& e = pages[i];
        const Page& page = shown[15 + 20 * int64_t(i)].page;
        // Pages 1, 2 and 7 share one picture, so the picture alone cannot tell them apart; the
        // last line and the marker do.
        EXPECT_TRUE(leftEdgeOf(page, pictureOf(e.picture))) << "view " << i + 1 << ": " << e.picture;
        EXPECT_TRUE(textShown(page, e.last.x, e.last.y, e.last.text))
            << "view " << i + 1 << ": " << e.last.text;
        EXPECT_TRUE(textShown(page, 283, 192, e.marker)) << "view " << i + 1 << ": " << e.marker;
    }
}

TEST_F(MenuTextScreens, TheCreditsShowEveryLineInItsPlace)
{
    const TextLine lines[] = {
        { 55, 25, "GRAPHICS BY ARMIK" },
        { 55, 35, "PROGRAMMING BY ARMIK" },
        { 55, 45, "MUSIC BY ARMIK" },
        { 55, 65, "GAME CONCEPT BASED ON" },
        { 55, 75, "QUIRKLE BY ODA" },
        { 55, 95, "VISIT MY WEBSITE:" },
        { 55, 105, "WWW.EXAMPLE.COM OR" },
        { 55, 115, "WWW.EXAMPLE.ORG" },
        { 74, 150, "PRESS ENTER TO EXIT" },
    };
    // Esc leaves the credits as well, although their last line names Enter; the view at tick 20 is
    // taken before it.
    press(30, scan::ESC);
    run(showCredits, 100, { 20 });
    EXPECT_TRUE(returned);
    for (const TextLine& line : lines)
        EXPECT_TRUE(textShown(shown[20].page, line.x, line.y, line.text)) << line.text;
}
