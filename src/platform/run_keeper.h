#pragma once

// Told when a game worth keeping ends, so that its recording is kept. A program
// that records its run installs one; without it nothing is kept.
class RunKeeper
{
public:
    virtual ~RunKeeper() = default;
    // The game just entered the highscore table at this rank, and the table was saved.
    virtual void tableEntered(int rank) = 0;
    // A game (practice too) is over and the menu comes next.
    virtual void gameEnded() = 0;
};

void installRunKeeper(RunKeeper* keeper);
// Null when nothing is kept.
RunKeeper* runKeeper();
