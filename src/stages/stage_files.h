#pragma once
#include <string>

constexpr int MAP_LAST_INDEX = 20;
constexpr int FOOD_SLOTS = 70;

// Fills stageMap from a map file and sums every value read. A file whose sizes
// do not fit the grid is refused: nothing is written and the stage data check
// fails.
void readMapFile(const std::string& name);
// Places the stage's food from a pickup file. More food cells than the table
// holds, or sizes that do not fit the grid, refuse the file the same way.
void readPickupFile(const std::string& name);

// The map file's name and the pickup file's name of a stage.
std::string mapFileName(int stage);
std::string pickupFileName(int stage);
