#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless_display.h"
#include "platform/input_recording.h"
#include "shell/game_options.h"

// Starts recording the display's answers into `file`, with the data folder (the
// working folder), the highscore file and the player's folder as they are now;
// null, and the reason in `error`, when the file cannot be written.
std::unique_ptr<InputRecorder> startRecording(
    const std::string& file, DisplayServices& display, const GameOptions& options, std::string& error);

// How a replay ended, as niblo-headless --replay's exit status.
enum class ReplayVerdict { MATCHED = 0, DIFFERS = 1, REFUSED = 2, ENDS_EARLY = 3 };

struct ReplayResult {
    ReplayVerdict verdict = ReplayVerdict::REFUSED;
    std::string message; // one line
};

// Runs the game headless on `dataFolder` with the recording's answers, in a
// private copy of the folders it writes to, through the audio installed;
// `afterFrame` sees each frame shown (a trace).
ReplayResult replayRecording(const std::string& file, const std::string& dataFolder,
    const std::function<void(const HeadlessDisplay&)>& afterFrame = {});
