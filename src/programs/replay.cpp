// Replaying a recording headless, in a private copy of the folders it writes to.
#include "programs/replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "platform/input_recording.h"
#include "platform/player_folder.h"
#include "programs/recording_check.h"
#include "programs/runner.h"

namespace
{

// A replay runs until its recording ends, however long that is.
constexpr int64_t NO_TICK_LIMIT = int64_t(1) << 40;

ReplayResult refused(const std::string& why)
{
    return { ReplayVerdict::REFUSED, why };
}

// The runner's game on the recording's answers until one of them stops it.
ReplayResult runReplay(const RecordingHeader& header, EventFeed& events, ReplayOutputs& outputs)
{
    RunnerSetup setup;
    setup.clock = header.startClock;
    // At 60 ticks a second, 2^40 ticks are some 580 years.
    setup.ticks = NO_TICK_LIMIT;
    setup.shots = std::move(outputs.shots);
    setup.start.firstStage = header.firstStage;
    setup.speakers = outputs.speakers;
    // The replay's own player's folder is new, so the hint shows just where it did.
    setup.start.setupHint = header.setupHint;
    setup.start.setupHintText = header.pageHint ? PAGE_SETUP_HINT : SETUP_HINT;
    setup.start.nameGridPointer = header.gridPointer;
    RunnerGame game(std::move(setup));
    // Built after the game whose display it needs, and therefore destroyed before it; that is why
    // the tap is taken out below.
    InputReplayer replayer(events, header.startClock, game.display());
    game.display().setInputTap(&replayer);
    game.traceTo(outputs.trace);
    // The clip and a viewer both look at every retrace.
    GifClip* clip = outputs.clip;
    if (clip || outputs.afterFrame)
        game.setAfterFrame([clip, after = outputs.afterFrame](HeadlessDisplay& shown) {
            if (clip)
                clip->frameShown(shown.tick(), shown.visiblePage(), shown.shownColours());
            if (after)
                after(shown);
        });
    ReplayStop stop;
    RunEnd end = RunEnd::TICKS;
    // A thrown ReplayStop is an ordinary end here, which may even be a match. A game that quits by
    // itself is judged by gameEnded(), and one that uses up its ticks counts as different.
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
    // The shots were moved into the game, so this is how their taken and failed marks reach the
    // caller.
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

} // namespace

// The recording must have passed its check: folders and events are used without a test for null.
ReplayResult replayChecked(CheckedRecording& recording, ReplayOutputs& outputs)
{
    std::vector<char> previous(4096);
    // The current folder is asked for first, so the game's folder is not entered unless there is a
    // way back.
    if (!getcwd(previous.data(), previous.size()) || chdir(recording.folders->gameFolder().c_str()) != 0)
        return refused("cannot enter " + recording.folders->gameFolder());
    setPlayerFolder(recording.folders->playerFolder());
    ReplayResult result = runReplay(recording.header, *recording.events, outputs);
    // A failure to go back is only reported: the replay is over, and its verdict stands.
    if (chdir(previous.data()) != 0)
        std::perror("niblo: back to the starting folder");
    return result;
}

ReplayResult replayRecording(const std::string& file, const std::string& dataFolder, ReplayOutputs& outputs)
{
    // The recording lives in this block for as long as the replay reads its events and uses its
    // folders. A standard exception from the check or the game, such as failed memory allocation,
    // becomes a refusal and does not reach the caller.
    try {
        CheckedRecording recording = checkRecording(file, dataFolder);
        if (!recording.refusal.empty())
            return refused(recording.refusal);
        return replayChecked(recording, outputs);
    } catch (const std::exception& failure) {
        return refused(std::string("cannot replay: ") + failure.what());
    }
}

std::string replayVerdictLine(const std::string& file, const ReplayResult& result)
{
    return result.verdict == ReplayVerdict::REFUSED ? file + ": refused: " + result.message : result.message;
}
