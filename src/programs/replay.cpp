// Replaying a recording headless, in a private copy of the folders it writes to.
#include "programs/replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "actors/rules.h"
#include "platform/input_recording.h"
#include "platform/player_folder.h"
#include "platform/recording_files.h"
#include "platform/text.h"
#include "programs/runner.h"
#include "screens/highscore_file.h"
#include "shell/recorded_run.h"
#include "stages/stage_catalogue.h"

namespace
{

// A recording of hours of play is a few megabytes.
constexpr uint64_t MAX_RECORDING = uint64_t(1) << 28;
// A replay runs until its recording ends, however long that is.
constexpr int64_t NO_TICK_LIMIT = int64_t(1) << 40;

ReplayResult refused(const std::string& why)
{
    return { ReplayVerdict::REFUSED, why };
}

bool versionLike(const std::string& version)
{
    return !version.empty() && version.size() <= 64
        && std::all_of(version.begin(), version.end(), [](char c) { return c > ' ' && c < 127; });
}

// What in the header no run of the game could have written; empty when nothing.
std::string headerProblem(const RecordingHeader& header)
{
    if (!versionLike(header.programVersion))
        return "corrupt header: its program version is not one niblo writes";
    if (!(header.startClock >= 0 && header.startClock <= MAX_START_CLOCK))
        return "corrupt header: its start clock is not one the game reads";
    if (header.firstStage < 1 || header.firstStage > STAGE_COUNT)
        return "corrupt header: its first stage " + std::to_string(header.firstStage)
            + " is not a stage from 1 to " + std::to_string(STAGE_COUNT);
    if (!header.hasHighscore && !header.highscore.empty())
        return "corrupt header: it carries a highscore table where it says there was none";
    for (size_t i = 0; i < header.playerFiles.size(); ++i) {
        const std::string& name = header.playerFiles[i].name;
        bool known = std::any_of(CARRIED_PLAYER_FILES.begin(), CARRIED_PLAYER_FILES.end(),
            [&name](const char* carried) { return name == carried; });
        if (!known || (i > 0 && name <= header.playerFiles[i - 1].name))
            return "corrupt header: it carries a player's file '" + name + "' the game does not read";
    }
    return {};
}

// The events as the replay asks for them, read from the file a chunk at a time.
class RecordingFeed final : public EventFeed
{
public:
    explicit RecordingFeed(RecordingReader& reader)
        : reader_(reader)
    {
    }
    bool next(Event& event) override
    {
        if (reader_.next(event))
            return true;
        if (!reader_.refusal().empty())
            throw ReplayStop { ReplayStop::Kind::DIFFERS,
                "the recording changed while it was replayed: " + reader_.refusal() };
        return false;
    }

private:
    RecordingReader& reader_;
};

// The runner's game on the recording's answers until one of them stops it.
ReplayResult runReplay(const RecordingHeader& header, EventFeed& events, ReplayOutputs& outputs)
{
    RunnerSetup setup;
    setup.clock = header.startClock;
    setup.ticks = NO_TICK_LIMIT;
    setup.shots = std::move(outputs.shots);
    setup.start.firstStage = header.firstStage;
    // The replay's own player's folder is new, so the hint shows just where it did.
    setup.start.setupHint = header.setupHint;
    RunnerGame game(std::move(setup));
    InputReplayer replayer(events, header.startClock, game.display());
    game.display().setInputTap(&replayer);
    game.traceTo(outputs.trace);
    ReplayStop stop;
    RunEnd end = RunEnd::TICKS;
    try {
        end = game.run();
        if (end == RunEnd::QUIT)
            stop = replayer.gameEnded();
        else
            stop = { ReplayStop::Kind::DIFFERS, "the replay ran out of time" };
    } catch (const ReplayStop& stopped) {
        stop = stopped;
        end = RunEnd::STOPPED;
    }
    game.display().setInputTap(nullptr);
    outputs.shots = game.display().shots();
    outputs.endTick = game.display().tick();
    if (outputs.wantState)
        outputs.stateReport = game.stateReport(end);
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

// Refused before the game starts unless the header, the data and every event
// are whole; then replayed from the file again, a chunk at a time.
ReplayResult replayChecked(const std::string& file, const std::string& dataFolder, ReplayOutputs& outputs)
{
    RecordingFileInput input(file);
    if (!input.error().empty())
        return refused(input.error());
    if (input.size() > MAX_RECORDING)
        return refused(std::to_string(input.size()) + " bytes, larger than the largest recording replayed ("
            + std::to_string(MAX_RECORDING) + " bytes)");
    RecordingReader reader(input);
    if (!reader.refusal().empty())
        return refused(reader.refusal());
    const RecordingHeader header = reader.header();
    if (std::string problem = headerProblem(header); !problem.empty())
        return refused(problem);
    if (header.rulesVersion != RULES_VERSION)
        return refused("made under rules version " + std::to_string(header.rulesVersion)
            + ", this game plays rules version " + std::to_string(RULES_VERSION));
    std::string folder = dataFolder.empty() ? "." : dataFolder;
    uint64_t digest = dataFolderDigest(folder, HIGHSCORE_FILE);
    if (digest != header.dataDigest)
        return refused("made with other data files (their digest " + hex64(header.dataDigest)
            + ", this data folder's " + hex64(digest) + ")");
    for (Event event; reader.next(event);) { }
    if (!reader.refusal().empty())
        return refused(reader.refusal());
    ReplayFolders folders(folder, HIGHSCORE_FILE, header);
    if (!folders.error().empty())
        return refused(folders.error());
    if (!input.rewind())
        return refused("cannot read '" + file + "' again");
    RecordingReader again(input);
    RecordingFeed events(again);
    std::vector<char> previous(4096);
    if (!getcwd(previous.data(), previous.size()) || chdir(folders.gameFolder().c_str()) != 0)
        return refused("cannot enter " + folders.gameFolder());
    setPlayerFolder(folders.playerFolder());
    ReplayResult result = runReplay(header, events, outputs);
    if (chdir(previous.data()) != 0)
        std::perror("niblo-headless: back to the starting folder");
    return result;
}

} // namespace

ReplayResult replayRecording(const std::string& file, const std::string& dataFolder, ReplayOutputs& outputs)
{
    try {
        return replayChecked(file, dataFolder, outputs);
    } catch (const std::exception& failure) {
        return refused(std::string("cannot replay: ") + failure.what());
    }
}
