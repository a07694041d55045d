#pragma once
#include <string>

#include "screens/highscore_file.h"

// 0 when the new score does not beat the fourth; otherwise the first rank whose
// score it beats (equal scores stay above it).
int32_t insertionRank(const HighscoreScores& scores, int32_t newScore);
// The entries from `rank` on move down one rank and the last drops out.
void insertEntry(
    HighscoreNames& names, HighscoreScores& scores, int32_t rank, const std::string& name, int32_t score);
