#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int HIGHSCORE_SLOTS = 4;

void scrambleField(std::string& text);
void unscrambleField(std::string& text);

// The file's eight fields, unscrambled: names 1..4, then score texts 1..4.
std::array<std::string, 8> readHighscoreFile(const std::string& name);
// The file's bytes for these names and scores, every field scrambled.
std::vector<uint8_t> encodeHighscoreFile(const std::array<std::string, HIGHSCORE_SLOTS>& names,
    const std::array<int32_t, HIGHSCORE_SLOTS>& scores);
// A score text as a number: its leading decimal number, rounded; 0 without one.
int32_t scoreOfText(const std::string& text);
