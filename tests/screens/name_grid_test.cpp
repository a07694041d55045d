#include <gtest/gtest.h>

#include "display/font.h"
#include "display/sprite_frames.h"
#include "platform/scan_codes.h"
#include "screens/name_grid.h"
#include "state/pictures.h"
#include "support/screen_pixels.h"
#include "support/screen_run.h"
#include "support/test_support.h"

namespace
{

NameAlphabet lettersAndDigits()
{
    NameAlphabet labels;
    for (int32_t k = 1; k <= 50; ++k)
        labels[size_t(k)] = std::string(1, char(k <= 26 ? 'A' + k - 1 : '0' + (k - 27) % 10));
    // Moved in, not assigned from a literal: GCC 12 at -O3 warns falsely on the latter.
    labels[DELETE_LABEL] = std::string("<");
    labels[FINISH_LABEL] = std::string("OK");
    return labels;
}

// Enter on the label under the cursor at (row, col), as the screen does it a
// frame after the cursor got there.
bool chooseAt(NameGrid& grid, const NameAlphabet& labels, int32_t row, int32_t col)
{
    grid.gridRow = row, grid.gridCol = col;
    grid.takeSelection();
    return grid.choose(labels);
}

} // namespace

TEST(NameGrid, TheCursorWrapsAroundTheGrid)
{
    struct Case {
        int32_t row, col;
        bool up, down, right, left;
        int32_t toRow, toCol;
    };
    const Case cases[] = {
        { 1, 1, false, false, false, true, 1, 10 }, // left off row 1
        { 1, 10, false, false, true, false, 1, 1 },
        { 1, 5, true, false, false, false, 6, 1 }, // up from row 1 onto the short row
        { 1, 2, true, false, false, false, 6, 2 }, { 6, 2, false, false, true, false, 6, 1 }, // right from OK
        { 6, 1, false, false, false, true, 6, 1 }, // left from the delete cell wraps to 10, then 1
        { 6, 2, false, true, false, false, 1, 2 }, { 5, 9, false, true, false, false, 6, 1 },
        { 3, 4, true, true, true, true, 3, 4 }, // all four cancel out
    };
    for (const Case& c : cases) {
        NameGrid grid;
        grid.gridRow = c.row, grid.gridCol = c.col;
        grid.moveCursor(c.up, c.down, c.right, c.left);
        EXPECT_EQ(grid.gridRow, c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(grid.gridCol, c.toCol) << c.row << "," << c.col;
    }
}

TEST(NameGrid, LabelsMakeTheNameUpToEight)
{
    const NameAlphabet labels = lettersAndDigits();
    NameGrid grid;
    EXPECT_FALSE(grid.choose(labels)) << "Enter in the first frame: selection 0";
    EXPECT_EQ(grid.partCount, 1) << "an empty part still counts";
    EXPECT_EQ(grid.name(), "");
    for (int i = 0; i < 8; ++i)
        chooseAt(grid, labels, 1, 2 + i % 2);
    EXPECT_EQ(grid.partCount, 8);
    EXPECT_EQ(grid.name(), "BCBCBCB") << "the ninth label is not added";
    chooseAt(grid, labels, 6, 1);
    chooseAt(grid, labels, 6, 1);
    EXPECT_EQ(grid.name(), "BCBCB");
    EXPECT_TRUE(chooseAt(grid, labels, 6, 2));
    EXPECT_EQ(grid.finishedName(), "BCBCB");
}

TEST(NameGrid, DeletingNothingAndFinishingEmpty)
{
    const NameAlphabet labels = lettersAndDigits();
    NameGrid grid;
    chooseAt(grid, labels, 6, 1);
    EXPECT_EQ(grid.partCount, 0);
    EXPECT_TRUE(chooseAt(grid, labels, 6, 2));
    EXPECT_EQ(grid.finishedName(), "UNKNOWN");
    NameAlphabet none;
    NameGrid empty;
    chooseAt(empty, none, 2, 3);
    EXPECT_EQ(empty.partCount, 1);
    EXPECT_EQ(empty.finishedName(), "UNKNOWN") << "a name of only empty labels";
}

TEST(NameGrid, TheAlphabetFileIsReadAsFields)
{
    TempFolder folder;
    EXPECT_EQ(readNameAlphabet("missing.DAT"), NameAlphabet {});
    writeFile("short.DAT",
        std::string("A,\"B,C\"\r\nD\x01\x7f"
                    "E\n\n\"\"\n, F"));
    NameAlphabet labels = readNameAlphabet("short.DAT");
    EXPECT_EQ(labels[1], "A");
    EXPECT_EQ(labels[2], "B,C");
    EXPECT_EQ(labels[3], "DE") << "control bytes would scramble into separators";
    EXPECT_EQ(labels[4], "");
    EXPECT_EQ(labels[5], "");
    EXPECT_EQ(labels[6], "F");
    EXPECT_EQ(labels[7], "") << "labels past the end of the file are empty";
    EXPECT_EQ(labels[0], "");

    // The shipped alphabet: labels 51 and 52 are the short delete and OK cells.
    NameAlphabet shipped = readNameAlphabet(gameFile(ALPHABET_FILE));
    EXPECT_EQ(shipped[1], "A");
    EXPECT_EQ(shipped[50], " ");
    EXPECT_EQ(shipped[FINISH_LABEL], "OK");
}

namespace
{

class NameScreen : public ScreenTest
{
};

} // namespace

// K, L, then up onto the short last row: the cursor's marker lies on OK, then on
// the delete cell, under their labels; Enter there removes the L, and on OK
// finishes the name.
TEST_F(NameScreen, TheLastRowIsShownMarkedAndActsOnEnter)
{
    const NameAlphabet labels = readNameAlphabet(ALPHABET_FILE);
    press(10, scan::DOWN);
    press(20, scan::ENTER);
    press(30, scan::RIGHT);
    press(40, scan::ENTER);
    press(50, scan::UP);
    press(60, scan::UP);
    press(70, scan::LEFT);
    press(80, scan::ENTER);
    press(90, scan::RIGHT);
    press(100, scan::ENTER);
    std::string name;
    run([&] { name = enterPlayerName(); }, 200, { 65, 75, 85 });
    EXPECT_TRUE(returned);
    EXPECT_EQ(name, "K");
    auto markedOn = [&](const Page& page, int32_t col) {
        return shownOn(page, [&] {
            display().putImage(float(72 + 14 * col), float(88 + 13 * GRID_ROWS),
                frameImage(fontSheet, fontFrames::CELL_MARKER), PutMode::TRANSPARENT);
            drawTextAt(90, 168, labels[DELETE_LABEL]);
            drawTextAt(104, 168, labels[FINISH_LABEL]);
        });
    };
    EXPECT_TRUE(markedOn(shown[65].page, 2)) << "on OK";
    EXPECT_FALSE(markedOn(shown[65].page, 1));
    EXPECT_TRUE(markedOn(shown[75].page, 1)) << "on the delete cell";
    EXPECT_TRUE(textShown(shown[75].page, 75, 78, "YOUR NAME:KL"));
    EXPECT_TRUE(textShown(shown[85].page, 75, 78, "YOUR NAME:K"));
    EXPECT_FALSE(textShown(shown[85].page, 75, 78, "YOUR NAME:KL")) << "the last label removed";
}
