// The name grid's alphabet, cursor and the name put together.
#include "screens/name_grid.h"

#include <algorithm>
#include <cctype>

#include "platform/binary_io.h"
#include "screens/text_fields.h"

namespace
{

// Fifty-two labels of a few characters; anything past this is not read.
constexpr size_t ALPHABET_FILE_LIMIT = 64 * 1024;

} // namespace

NameAlphabet readNameAlphabet(const std::string& file)
{
    TextFieldReader reader(readFileBytes(file, ALPHABET_FILE_LIMIT));
    NameAlphabet labels;
    for (int32_t k = 1; k <= NAME_LABELS; ++k) {
        std::string label = reader.readTextField();
        // Dropped before the cut below, so the length limit counts only characters that are kept.
        std::erase_if(label, [](char c) { return uint8_t(c) < 32 || uint8_t(c) > 126; });
        labels[size_t(k)] = label.substr(0, NAME_LABEL_MAX);
    }
    return labels;
}

void NameGrid::moveCursor(bool up, bool down, bool right, bool left)
{
    // The flags count as 0 or 1, so opposite arrows held together cancel out.
    gridRow -= up;
    gridRow += down;
    gridCol += right;
    gridCol -= left;
    if (gridCol < 1)
        gridCol = GRID_COLUMNS;
    if (gridCol > GRID_COLUMNS)
        gridCol = 1;
    if (gridRow < 1)
        gridRow = GRID_ROWS;
    if (gridRow > GRID_ROWS)
        gridRow = 1;
    // Comes after the row has wrapped, since the last row is shorter: up from row 1, column 7
    // lands on row 6, column 1.
    if (gridRow == GRID_ROWS && gridCol > LAST_ROW_COLUMNS)
        gridCol = 1;
}

bool NameGrid::moveToPoint(int x, int y)
{
    // Row and column 0 stand for the strip before the first cell and are turned down below. The
    // point (90, 105) gives 17 / 13 = 1 and 18 / 14 = 1, the first label.
    int row = y >= CELL_Y ? (y - CELL_Y) / CELL_HEIGHT : 0;
    int column = x >= CELL_X ? (x - CELL_X) / CELL_WIDTH : 0;
    if (row < 1 || row > GRID_ROWS || column < 1)
        return false;
    int columns = row == GRID_ROWS ? LAST_ROW_COLUMNS : GRID_COLUMNS;
    // The second half of the wide last cell counts as its first half.
    if (row == GRID_ROWS && column == columns + 1)
        column = columns;
    if (column > columns)
        return false;
    gridRow = row, gridCol = column;
    return true;
}

bool NameGrid::moveToLabel(const NameAlphabet& labels, char letter)
{
    auto upper = [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); };
    for (int32_t k = 1; k <= NAME_LABELS; ++k) {
        const std::string& label = labels[size_t(k)];
        // Labels of several characters are passed over, so a typed letter cannot land on a word;
        // among equal labels the first wins.
        if (label.size() != 1 || upper(label[0]) != upper(letter))
            continue;
        // The inverse of takeSelection: label 14 is row 2, column 4, and 2 * 10 + 4 - 10 is 14
        // again.
        gridRow = (k - 1) / GRID_COLUMNS + 1, gridCol = (k - 1) % GRID_COLUMNS + 1;
        return true;
    }
    return false;
}

// Goes by the stored selection, not the cursor, so a caller that has just moved the cursor must
// call takeSelection first for the new cell to count.
bool NameGrid::choose(const NameAlphabet& labels)
{
    if (selection == FINISH_LABEL)
        return true;
    if (selection == DELETE_LABEL) {
        // With no parts left this clears slot 0, which is never filled, and the count stays at 0.
        nameParts[size_t(partCount)].clear();
        partCount = std::max(partCount - 1, 0);
    } else if (selection >= 0 && selection < DELETE_LABEL && partCount < NAME_PARTS_MAX) {
        // Counted up first, so parts fill slots 1 to 8; with eight in place a further label is
        // ignored.
        ++partCount;
        nameParts[size_t(partCount)] = labels[size_t(selection)];
    }
    return false;
}

std::string NameGrid::name() const
{
    std::string name;
    // Can run over all the slots because deleting empties a part, leaving those past the count
    // blank.
    for (int32_t k = 1; k <= NAME_PARTS_MAX; ++k)
        name += nameParts[size_t(k)];
    return name;
}

std::string NameGrid::finishedName() const
{
    std::string full = name();
    return full.empty() ? "UNKNOWN" : full;
}
