#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/input_recording.h"
#include "shell/game_start.h"
#include "state/player_settings.h"
#include "state/remembered_options.h"

// The files of the player's folder that a run reads, and so a recording carries.
constexpr std::array<const char*, 2> CARRIED_PLAYER_FILES { PLAYER_SETTINGS_FILE, REMEMBERED_OPTIONS_FILE };

// Starts recording the display's answers into `file`, with the data folder (the
// working folder), the highscore file and the player's folder as they are now;
// null, and the reason in `error`, when the file cannot be written.
std::unique_ptr<InputRecorder> startRecording(
    const std::string& file, DisplayServices& display, const GameStart& start, std::string& error);
// Starts recording into the run's own file where the game writes its table,
// made new, so that the games worth keeping can be kept from it; null, with an
// empty `error`, when the game writes nowhere.
std::unique_ptr<InputRecorder> startRunRecording(
    DisplayServices& display, const GameStart& start, std::string& error);
