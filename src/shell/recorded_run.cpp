// Recording a run of the game.
#include "shell/recorded_run.h"

#include <cstdio>
#include <filesystem>

#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "platform/player_folder.h"
#include "platform/recording_files.h"
#include "platform/version.h"
#include "screens/highscore_file.h"

namespace
{

RecordingHeader headerNow(DisplayServices& display, const GameStart& start)
{
    RecordingHeader header;
    header.programVersion = std::string(NIBLO_VERSION);
    // The data is the last folder searched; the player's, when there is one, comes first.
    const std::vector<std::string>& search = fileFolders().search;
    header.dataDigest
        = dataFolderDigest(search.empty() || search.back().empty() ? "." : search.back(), HIGHSCORE_FILE);
    header.startClock = display.timerSeconds();
    header.firstStage = start.firstStage;
    // The table the game will read: the player's, once the game has written one there.
    std::error_code ec;
    header.hasHighscore = std::filesystem::is_regular_file(readPath(HIGHSCORE_FILE), ec);
    if (header.hasHighscore)
        header.highscore = readFileBytes(HIGHSCORE_FILE, MAX_CARRIED_FILE);
    header.playerFiles = playerFilesOf(playerFolder(), CARRIED_PLAYER_FILES);
    return header;
}

} // namespace

std::unique_ptr<InputRecorder> startRecording(
    const std::string& file, DisplayServices& display, const GameStart& start, std::string& error)
{
    // Read before the file is made, so a recording into the player's folder does
    // not carry itself.
    RecordingHeader header = headerNow(display, start);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write the recording '" + file + "'";
        return nullptr;
    }
    auto recorder = std::make_unique<InputRecorder>(out, header);
    if (recorder->failed()) {
        error = "cannot write the recording '" + file + "'";
        return nullptr;
    }
    display.setInputTap(recorder.get());
    return recorder;
}
