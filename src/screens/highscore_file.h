#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/binary_io.h"

constexpr int HIGHSCORE_SLOTS = 4;
constexpr int HIGHSCORE_FIELDS = 2 * HIGHSCORE_SLOTS;
constexpr const char* HIGHSCORE_FILE = "data/hs.DAT";

using HighscoreNames = std::array<std::string, HIGHSCORE_SLOTS>;
using HighscoreScores = std::array<int32_t, HIGHSCORE_SLOTS>;

void scrambleField(std::string& text);
void unscrambleField(std::string& text);

// The file's eight fields, unscrambled: names 1..4, then score texts 1..4.
// A missing file reads as eight empty fields.
std::array<std::string, HIGHSCORE_FIELDS> readHighscoreFile(const std::string& name = HIGHSCORE_FILE);
// The file's bytes for these names and scores, every field scrambled. An empty
// name is written as "" so that it reads back on its own line.
std::vector<uint8_t> encodeHighscoreFile(const HighscoreNames& names, const HighscoreScores& scores);
// Replaces the file whole or not at all; false when it could not be written.
bool writeHighscoreFile(const HighscoreNames& names, const HighscoreScores& scores,
    const std::string& name = HIGHSCORE_FILE, FileWriter write = std::fwrite);
// A score text as a number: its leading decimal number, rounded; 0 without one.
int32_t scoreOfText(const std::string& text);
