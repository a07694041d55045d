#pragma once
#include <functional>
#include <string>

#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_display.h"

// How a replay ended, as niblo-headless --replay's exit status.
enum class ReplayVerdict { MATCHED = 0, DIFFERS = 1, REFUSED = 2, ENDS_EARLY = 3 };

struct ReplayResult {
    ReplayVerdict verdict = ReplayVerdict::REFUSED;
    std::string message; // one line
};

// Runs the game headless on `dataFolder` with the recording's answers, in a
// private copy of the folders it writes to, its sound recorded; `afterFrame` sees
// each frame shown and what was heard (a trace).
ReplayResult replayRecording(const std::string& file, const std::string& dataFolder,
    const std::function<void(const HeadlessDisplay&, AudioRecorder&)>& afterFrame = {});
