#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_recording.h"
#include "platform/run_keeper.h"

// The recordings kept beside the highscore table, named by the game alone: one a
// table entry, following its rank, and the last few games played.
constexpr int KEPT_LAST_GAMES = 3;
// The whole run, written as it goes; the kept ones are copies of it up to their game's end.
constexpr const char* RUN_RECORDING_FILE = "data/last-run.rec";
std::string keptTableFile(int rank);
std::string keptLastFile(int n);

// Keeps a copy of the run so far when a game ends or enters the table.
class KeptGames final : public RunKeeper
{
public:
    KeptGames(InputRecorder& recorder, const DisplayServices& shown)
        : recorder_(recorder)
        , shown_(shown)
    {
    }
    void tableEntered(int rank) override;
    void gameEnded() override;

private:
    InputRecorder& recorder_;
    const DisplayServices& shown_;
};

// A kept game as the setup screen lists it.
struct KeptGame {
    std::string label; // "1 NAME 1234" or "LAST 2"
    std::string path; // where it is, to be watched; empty when none is kept
};

constexpr int KEPT_GAME_ROWS = 4 + KEPT_LAST_GAMES;
// The table's entries by rank, then the last games: always as many rows, kept or
// not, so that a replay of setup moves through them the same way anywhere.
std::array<KeptGame, KEPT_GAME_ROWS> keptGames();
