// niblo on a web page: the game with the page's canvas, keys, pads and sound.
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>

#include "platform/file_paths.h"
#include "platform/game_folders.h"
#include "platform/input_recording.h"
#include "platform/menu_demos.h"
#include "platform/player_folder.h"
#include "platform/program_exit.h"
#include "platform/recording_viewer.h"
#include "platform/run_keeper.h"
#include "platform/sound_rules.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_display.h"
#include "platform/web/web_page.h"
#include "programs/replay.h"
#include "programs/runner.h"
#include "screens/highscore_file.h"
#include "screens/kept_games.h"
#include "screens/options.h"
#include "screens/setup_screen.h"
#include "shell/main_menu.h"
#include "shell/recorded_run.h"
#include "shell/startup.h"
#include "shell/state_report.h"
#include "state/active_screen.h"

namespace
{

constexpr const char* DATA_FOLDER = "/game/";
constexpr const char* PLAYER_FOLDER = "/player";
// The runner's clock and the automatic player write here, in memory only: their
// games never reach the player's table, and the player's files never change them.
constexpr const char* RUNNERS_FOLDER = "/runner";
// The automatic player lets the page paint about this often.
constexpr double BOT_TURN_MS = 30;

DisplayServices* shownDisplay = nullptr;
int64_t shownTick = 0;
int32_t shownFlags = 0;
std::string answer; // what the last call from the page's script returned
std::string lastFingerprint; // of the last picture of a run that has ended

// The runner's clock and the page's picture: the page repeats a run of
// niblo-headless --clock, frame for frame. The automatic player runs it as fast
// as it can and prints its report under the canvas.
void runOnTheRunnersClock(const PageQuery& query, SoundOutput& pageSound)
{
    bool bot = query.mode == PageMode::BOT;
    int64_t ticks = query.ticks > 0 ? query.ticks : INT64_MAX / HeadlessDisplay::UNITS_PER_TICK - 1;
    RunnerGame game(RunnerSetup { .clock = query.clock, .ticks = ticks, .bot = bot, .speakers = &pageSound });
    shownDisplay = &game.display();
    size_t reported = 0;
    double turnStarted = pageNowMs();
    game.setAfterFrame([&](HeadlessDisplay& shown) {
        shownTick = shown.tick();
        shownFlags = shown.openedFlags();
        pageSaveWrittenFiles();
        if (!bot) {
            pageWaitForFrame();
            pagePresent(shown);
            return;
        }
        for (; reported < game.bot().stages().size(); ++reported)
            pageReport(stageReportLine(game.bot().stages()[reported]));
        if (pageNowMs() - turnStarted >= BOT_TURN_MS) {
            pagePresent(shown);
            pageYield();
            turnStarted = pageNowMs();
        }
    });
    game.run();
    pagePresent(game.display());
    lastFingerprint = fingerprintText(game.display());
    if (bot)
        pageReport(runTimeLine(game.seconds()));
    pageSaveWrittenFiles();
    shownDisplay = nullptr;
}

// A recording watched: the runner's replay of it, shown at the speed the page's
// viewer asks for; the verdict under the canvas, as the runner prints it.
void watchTheRecording(SoundOutput& pageSound)
{
    ReplayOutputs outputs;
    outputs.speakers = &pageSound;
    outputs.afterFrame = [](HeadlessDisplay& shown) {
        shownDisplay = &shown;
        shownTick = shown.tick();
        int frames = pageReplayBeat(shown.tick());
        if (frames < 0)
            throw ReplayStop { ReplayStop::Kind::ENDS_EARLY,
                "left at frame " + std::to_string(shown.tick()) };
        if (frames > 0) {
            pagePresent(shown);
            for (int i = 0; i < frames; ++i)
                pageWaitForFrame();
        }
        lastFingerprint = fingerprintText(shown);
    };
    // The replay reads through its own private copy of the folders only, not the
    // page's: a kept game carries the table it was played against.
    useFileFolders(FileFolders {});
    ReplayResult result = replayRecording(PAGE_REPLAY_FILE, DATA_FOLDER, outputs);
    shownDisplay = nullptr;
    pageReport(result.verdict == ReplayVerdict::MATCHED || result.verdict == ReplayVerdict::ENDS_EARLY
            ? result.message
            : "This recording cannot be watched: " + result.message);
}

// The page's demo plays beside the game, in a page of its own.
class PageDemos final : public MenuDemos
{
public:
    void play() override { pagePlayDemo(); }
};

// The player's game. It is recorded as it goes, as the window's is, so that the
// games that make the table, and the last ones, are kept to watch and download.
void runOnThePagesClock()
{
    PageDemos demos;
    installMenuDemos(&demos);
    installRecordingViewer(pageWatchRecording);
    WebDisplay page;
    installDisplay(&page);
    shownDisplay = &page;
    page.setAfterRetrace([&](DisplayServices&) {
        shownTick = page.retraces();
        shownFlags = page.openedFlags();
    });
    // A finger has no arrows to walk the name grid with: it taps the letters,
    // unless niblo.ini says no.
    GameStart start { .setupHint = true,
        .setupHintText = PAGE_SETUP_HINT,
        .nameGridPointer = pageOnTouchScreen(),
        .dataDigest = pageDataDigest() };
    std::string error;
    std::unique_ptr<InputRecorder> recorder = startRunRecording(page, start, error);
    if (!error.empty())
        std::fprintf(stderr, "niblo: %s; no game of this run is kept\n", error.c_str());
    std::unique_ptr<KeptGames> kept;
    if (recorder) {
        kept = std::make_unique<KeptGames>(*recorder, page);
        installRunKeeper(kept.get());
    }
    try {
        runProgram(start);
    } catch (const ProgramExit&) {
    }
    if (recorder)
        recorder->finish(page);
    installRunKeeper(nullptr);
    pageSaveWrittenFiles();
    shownDisplay = nullptr;
    installDisplay(nullptr);
    installMenuDemos(nullptr);
    installRecordingViewer(nullptr);
}

} // namespace

// What the page's script and its tests may ask the running game, by these names.
extern "C" {

// The shared state as the runner's state file gives it, as a JSON object.
EMSCRIPTEN_KEEPALIVE const char* niblo_state()
{
    answer = "{" + stateFields(shownTick, shownFlags) + "}";
    return answer.c_str();
}

// The picture showing and its palette, "PAGE:PALETTE" as the runner's trace gives them.
EMSCRIPTEN_KEEPALIVE const char* niblo_fingerprint()
{
    answer = shownDisplay ? fingerprintText(*shownDisplay) : lastFingerprint;
    return answer.c_str();
}

// The cursor of the menu and of the options, for taps on their rows: "ROW Y", row 0
// where neither shows. The runner's state leaves the options' out, so its traces stay.
EMSCRIPTEN_KEEPALIVE const char* niblo_cursor()
{
    OptionsCursor options = optionsCursor();
    MenuCursor menu = menuCursor();
    bool inOptions = options.selection > 0;
    answer = std::to_string(inOptions ? options.selection : menu.selection) + " "
        + std::to_string(inOptions ? options.y : menu.y);
    return answer.c_str();
}

// 1 while a Y/N question waits for its answer, else 0.
EMSCRIPTEN_KEEPALIVE int niblo_asked()
{
    return yesNoAsked ? 1 : 0;
}

// The highscore table as the game reads it: "NAME,SCORE" lines, best first.
EMSCRIPTEN_KEEPALIVE const char* niblo_highscores()
{
    std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile();
    answer.clear();
    for (int i = 0; i < HIGHSCORE_SLOTS; ++i)
        answer += fields[size_t(i)] + "," + fields[size_t(HIGHSCORE_SLOTS + i)] + "\n";
    return answer.c_str();
}
}

int main()
{
    PageQuery query = pageQuery();
    pageWaitForDataFiles();
    bool live = query.mode == PageMode::LIVE;
    if (live) {
        pageMountPlayerFolder(PLAYER_FOLDER);
        pageOfferSetup();
    }
    setPlayerFolder(live ? PLAYER_FOLDER : RUNNERS_FOLDER);
    useFileFolders(foldersFor(DataFolder { DATA_FOLDER, true }, playerFolder()));
    WebAudio speakers;
    SoundRules sound(speakers);
    installAudio(&sound);
    for (;;) {
        pageSetState("playing");
        if (query.mode == PageMode::REPLAY) {
            watchTheRecording(speakers);
            pageSetState("ended");
            return 0;
        }
        if (!live) {
            runOnTheRunnersClock(query, speakers);
            pageSetState("ended");
            return 0;
        }
        runOnThePagesClock();
        pageSetState("thanks");
        pageWaitForPlayAgain();
    }
}
