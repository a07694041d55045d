#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/sound_rules.h"
#include "programs/gif_clip.h"

// How a replay ended, as niblo-headless --replay's exit status.
enum class ReplayVerdict { MATCHED = 0, DIFFERS = 1, REFUSED = 2, ENDS_EARLY = 3 };

struct ReplayResult {
    ReplayVerdict verdict = ReplayVerdict::REFUSED;
    std::string message; // one line
};

// What a replay writes besides its verdict, as a run of the runner would.
struct ReplayOutputs {
    std::ostream* trace = nullptr; // a line a frame; none when null
    std::vector<ShotRequest> shots; // come back marked taken or failed
    bool wantState = false;
    std::string stateReport; // the state as the replay ended, when wanted
    int64_t endTick = 0; // the last tick the replay showed
    SoundOutput* speakers = nullptr; // heard as well as recorded, when set
    std::function<void(HeadlessDisplay&)> afterFrame; // at every retrace, when set
    GifClip* clip = nullptr; // shown every frame; none when null
};

struct CheckedRecording;

// Runs the runner's game on `dataFolder` with the recording's answers, in a
// private copy of the folders it writes to.
ReplayResult replayRecording(const std::string& file, const std::string& dataFolder, ReplayOutputs& outputs);
// The same for a recording already checked, from its first event.
ReplayResult replayChecked(CheckedRecording& recording, ReplayOutputs& outputs);

// What either program says of a replay's end: a refusal as "FILE: refused: WHY",
// any other verdict as its message.
std::string replayVerdictLine(const std::string& file, const ReplayResult& result);
