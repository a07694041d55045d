#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "screens/text_fields.h"

constexpr int32_t NAME_LABELS = 52;
constexpr int32_t NAME_PARTS_MAX = 8;
constexpr int32_t GRID_ROWS = 6;
constexpr int32_t GRID_COLUMNS = 10;
constexpr int32_t LAST_ROW_COLUMNS = 2;
constexpr int32_t DELETE_LABEL = 51;
constexpr int32_t FINISH_LABEL = 52; // the prompt calls it OK
// Where the cells lie: cell (row r, column c) starts at CELL_X + CELL_WIDTH * c,
// CELL_Y + CELL_HEIGHT * r, where its marker is drawn.
constexpr int CELL_X = 72;
constexpr int CELL_Y = 88;
constexpr int CELL_WIDTH = 14;
constexpr int CELL_HEIGHT = 13;
constexpr const char* ALPHABET_FILE = "data/alphabet.DAT";
// Eight labels at most fill one text field, so a saved name reads back as one.
constexpr size_t NAME_LABEL_MAX = TEXT_FIELD_MAX / NAME_PARTS_MAX;

// Labels 1..52 of the name grid; label 0 is always empty.
using NameAlphabet = std::array<std::string, NAME_LABELS + 1>;

// The file's first 52 fields; missing ones are empty. Only printable characters
// are kept, so a name never scrambles into a separator of the highscore file,
// and only the first NAME_LABEL_MAX of them.
NameAlphabet readNameAlphabet(const std::string& file);

// The cursor on the grid and the name put together so far.
struct NameGrid {
    int32_t gridRow = 1;
    int32_t gridCol = 1;
    int32_t selection = 0; // the label under the cursor as the last frame left it
    std::array<std::string, NAME_PARTS_MAX + 1> nameParts; // 1..8
    int32_t partCount = 0;

    // Each held arrow moves one cell, then the cursor wraps around the grid.
    void moveCursor(bool up, bool down, bool right, bool left);
    // Enter on the selection: adds its label, removes the last one, or finishes
    // (true).
    bool choose(const NameAlphabet& labels);
    void takeSelection() { selection = gridRow * GRID_COLUMNS + gridCol - GRID_COLUMNS; }
    // The cursor onto the cell under a point of the picture; false (no move) when
    // the point is on no label's cell. The last label's cell is twice as wide, as
    // its word is.
    bool moveToPoint(int x, int y);
    // The cursor onto the label that is this letter or digit (any case); false
    // when no label is.
    bool moveToLabel(const NameAlphabet& labels, char letter);
    std::string name() const;
    // The name, or "UNKNOWN" when no label added anything.
    std::string finishedName() const;
};

// Runs the name grid until OK is chosen; never empty.
std::string enterPlayerName();
