#pragma once
#include <ostream>
#include <string>

// How a replay ended, as niblo-headless --replay's exit status.
enum class ReplayVerdict { MATCHED = 0, DIFFERS = 1, REFUSED = 2, ENDS_EARLY = 3 };

struct ReplayResult {
    ReplayVerdict verdict = ReplayVerdict::REFUSED;
    std::string message; // one line
};

// Runs the runner's game on `dataFolder` with the recording's answers, in a
// private copy of the folders it writes to, a trace line a frame into `trace`
// (none when null).
ReplayResult replayRecording(
    const std::string& file, const std::string& dataFolder, std::ostream* trace = nullptr);
