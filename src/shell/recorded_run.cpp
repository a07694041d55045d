// Recording a run of the game.
#include "shell/recorded_run.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "actors/rules.h"
#include "platform/binary_io.h"
#include "platform/file_paths.h"
#include "platform/player_folder.h"
#include "platform/recording_files.h"
#include "platform/version.h"
#include "screens/highscore_file.h"
#include "screens/kept_games.h"
#include "screens/setup_screen.h"

namespace
{

RecordingHeader headerNow(DisplayServices& display, const GameStart& start)
{
    RecordingHeader header;
    header.programVersion = std::string(NIBLO_VERSION);
    header.rulesVersion = RULES_VERSION;
    // The data is the last folder searched; the player's, when there is one, comes first.
    const std::vector<std::string>& search = fileFolders().search;
    header.dataDigest = start.dataDigest != 0
        ? start.dataDigest
        : dataFolderDigest(search.empty() || search.back().empty() ? "." : search.back(), HIGHSCORE_FILE);
    header.startClock = display.timerSeconds();
    header.firstStage = start.firstStage;
    // As runProgram will decide it, before the run's own file is made.
    header.setupHint = start.setupHint && firstStartForThePlayer();
    header.pageHint = std::strcmp(start.setupHintText, PAGE_SETUP_HINT) == 0;
    header.gridPointer = start.nameGridPointer;
    // The table the game will read: the player's, once the game has written one there.
    std::error_code ec;
    header.hasHighscore = std::filesystem::is_regular_file(readPath(HIGHSCORE_FILE), ec);
    if (header.hasHighscore)
        header.highscore = readFileBytes(HIGHSCORE_FILE, MAX_CARRIED_FILE);
    header.playerFiles = playerFilesOf(playerFolder(), CARRIED_PLAYER_FILES);
    return header;
}

std::unique_ptr<InputRecorder> recordInto(std::FILE* out, const std::string& file, DisplayServices& display,
    const RecordingHeader& header, std::string& error)
{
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

// Made new where the game writes: one left there, or a link planted in its place,
// is never written through.
std::FILE* freshFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file && fd >= 0)
        ::close(fd);
    return file;
}

} // namespace

std::unique_ptr<InputRecorder> startRecording(
    const std::string& file, DisplayServices& display, const GameStart& start, std::string& error)
{
    // Read before the file is made, so a recording into the player's folder does
    // not carry itself.
    RecordingHeader header = headerNow(display, start);
    return recordInto(std::fopen(file.c_str(), "wb"), file, display, header, error);
}

std::unique_ptr<InputRecorder> startRunRecording(
    DisplayServices& display, const GameStart& start, std::string& error)
{
    if (!fileFolders().writes || writePlace(RUN_RECORDING_FILE).empty())
        return nullptr;
    RecordingHeader header = headerNow(display, start);
    const std::string path = writePath(RUN_RECORDING_FILE);
    return recordInto(
        freshFile(path), path.empty() ? writePlace(RUN_RECORDING_FILE) : path, display, header, error);
}
