#pragma once
#include <cstdint>
#include <string>

// What reading a stage file found: the figure the data check compares (a map's
// sum of every value read; a pickup file's count of food placed), and whether the
// file was refused because it does not fit the tables.
struct StageFileRead {
    int32_t figure = 0;
    bool refused = false;
};

// Fills stageMap from a map file and sums every value read. A file whose sizes
// do not fit the grid is refused: nothing is written to the grid.
StageFileRead readMapFile(const std::string& name);
// Places the stage's food from a pickup file and sets foodTotal. More food cells
// than the table holds, or sizes that do not fit the grid, refuse the file.
StageFileRead readPickupFile(const std::string& name);

// The map file's name and the pickup file's name of a stage.
std::string mapFileName(int stage);
std::string pickupFileName(int stage);
