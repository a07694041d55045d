// Replaying a recording headless, in a private copy of the folders it writes to.
#include "programs/replay.h"

#include <cstdio>
#include <unistd.h>

#include "platform/binary_io.h"
#include "platform/input_recording.h"
#include "platform/player_folder.h"
#include "platform/recording_files.h"
#include "platform/text.h"
#include "platform/version.h"
#include "programs/runner.h"
#include "screens/highscore_file.h"

namespace
{

// A recording of hours of play is a few megabytes.
constexpr size_t MAX_RECORDING = size_t(1) << 28;
// A replay runs until its recording ends, however long that is.
constexpr int64_t NO_TICK_LIMIT = int64_t(1) << 40;

// The runner's game on the recording's answers until one of them stops it.
ReplayResult runReplay(const RecordingHeader& header, std::vector<Event> events, std::ostream* trace)
{
    RunnerSetup setup;
    setup.clock = header.startClock;
    setup.ticks = NO_TICK_LIMIT;
    setup.start.firstStage = header.firstStage;
    RunnerGame game(std::move(setup));
    InputReplayer replayer(std::move(events), header.startClock, game.display());
    game.display().setInputTap(&replayer);
    game.traceTo(trace);
    ReplayStop stop;
    try {
        if (game.run() == RunEnd::QUIT)
            stop = replayer.gameEnded();
        else
            stop = { ReplayStop::Kind::DIFFERS, "the replay ran out of time" };
    } catch (const ReplayStop& stopped) {
        stop = stopped;
    }
    game.display().setInputTap(nullptr);
    switch (stop.kind) {
    case ReplayStop::Kind::MATCHED:
        return { ReplayVerdict::MATCHED, stop.message };
    case ReplayStop::Kind::ENDS_EARLY:
        return { ReplayVerdict::ENDS_EARLY, stop.message };
    case ReplayStop::Kind::DIFFERS:
        break;
    }
    return { ReplayVerdict::DIFFERS, stop.message };
}

} // namespace

ReplayResult replayRecording(const std::string& file, const std::string& dataFolder, std::ostream* trace)
{
    std::vector<uint8_t> bytes = readFileBytes(file, MAX_RECORDING + 1);
    if (bytes.empty())
        return { ReplayVerdict::REFUSED, "cannot read '" + file + "'" };
    if (bytes.size() > MAX_RECORDING)
        return { ReplayVerdict::REFUSED, "larger than any recording" };
    ReadRecording read = readRecording(bytes);
    DecodedEvents decoded = decodeEvents(read.events);
    if (!read.refusal.empty() || !decoded.refusal.empty())
        return { ReplayVerdict::REFUSED, read.refusal.empty() ? decoded.refusal : read.refusal };
    std::string folder = dataFolder.empty() ? "." : dataFolder;
    uint64_t digest = dataFolderDigest(folder, HIGHSCORE_FILE);
    if (digest != read.header.dataDigest)
        return { ReplayVerdict::REFUSED,
            "made with other data files (their digest " + hex64(read.header.dataDigest)
                + ", this data folder's " + hex64(digest) + ")" };
    if (read.header.programVersion != NIBLO_VERSION)
        std::fprintf(stderr, "niblo-headless: recorded by niblo %s, this is %.*s; it may not match\n",
            read.header.programVersion.c_str(), int(NIBLO_VERSION.size()), NIBLO_VERSION.data());
    ReplayFolders folders(folder, HIGHSCORE_FILE, read.header);
    if (!folders.error().empty())
        return { ReplayVerdict::REFUSED, folders.error() };
    std::vector<char> previous(4096);
    if (!getcwd(previous.data(), previous.size()) || chdir(folders.gameFolder().c_str()) != 0)
        return { ReplayVerdict::REFUSED, "cannot enter " + folders.gameFolder() };
    setPlayerFolder(folders.playerFolder());
    ReplayResult result = runReplay(read.header, std::move(decoded.events), trace);
    if (chdir(previous.data()) != 0)
        std::perror("niblo-headless: back to the starting folder");
    return result;
}
