#pragma once
#include <memory>
#include <string>

#include "platform/input_recording.h"
#include "shell/game_start.h"

// Starts recording the display's answers into `file`, with the data folder (the
// working folder), the highscore file and the player's folder as they are now;
// null, and the reason in `error`, when the file cannot be written.
std::unique_ptr<InputRecorder> startRecording(
    const std::string& file, DisplayServices& display, const GameStart& start, std::string& error);
