// niblo on a web page: the game with the page's canvas, keys, pads and sound.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <emscripten.h>
#include <sstream>
#include <string>

#include "bot/auto_player.h"
#include "platform/game_folders.h"
#include "platform/headless_display.h"
#include "platform/input_recording.h"
#include "platform/player_folder.h"
#include "platform/program_exit.h"
#include "platform/web_audio.h"
#include "platform/web_display.h"
#include "platform/web_page.h"
#include "screens/highscore_file.h"
#include "shell/startup.h"
#include "shell/state_report.h"
#include "web_hooks.h"

namespace
{

constexpr const char* DATA_FOLDER = "/game/";
constexpr const char* PLAYER_FOLDER = "/player";
// The automatic player lets the page paint about this often.
constexpr double BOT_TURN_MS = 30;

DisplayServices* shownDisplay = nullptr;
int64_t shownTick = 0;
int32_t shownFlags = 0;
std::string answer; // what the last call from the page's script returned
std::string lastFingerprint; // of the last picture of a run that has ended

// The picture showing and its palette, as the runner's trace gives them.
std::string fingerprintText(const DisplayServices& shown)
{
    Event fingerprint = fingerprintOf(shown);
    char text[64];
    std::snprintf(text, sizeof text, "%016" PRIx64 ":%016" PRIx64, fingerprint.page, fingerprint.palette);
    return text;
}

// The runner's clock and the page's picture: the page repeats a run of
// niblo-headless --clock, frame for frame. The automatic player runs it as fast
// as it can and prints its report under the canvas.
void runOnTheRunnersClock(const PageOptions& options)
{
    int64_t ticks = options.ticks > 0 ? options.ticks : INT64_MAX / HeadlessDisplay::UNITS_PER_TICK - 1;
    HeadlessDisplay headless(options.clock, ticks, {}, {});
    installDisplay(&headless);
    shownDisplay = &headless;
    AutoPlayer bot;
    size_t reported = 0;
    double turnStarted = pageNowMs();
    if (options.bot)
        headless.setKeySource([&](int scanCode) { return bot.keyDown(scanCode, headless.tick()); });
    headless.setAfterRetrace([&](DisplayServices& shown) {
        shownTick = headless.tick();
        shownFlags = headless.openedFlags();
        pageSaveWrittenFiles();
        if (!options.bot) {
            pageWaitForFrame();
            pagePresent(shown);
            return;
        }
        bot.afterFrame(shown, headless.tick());
        for (; reported < bot.stages().size(); ++reported)
            pageReport(stageReportLine(bot.stages()[reported]));
        if (pageNowMs() - turnStarted >= BOT_TURN_MS) {
            pagePresent(shown);
            pageYield();
            turnStarted = pageNowMs();
        }
    });
    auto started = std::chrono::steady_clock::now();
    try {
        runProgram(GameOptions {});
    } catch (const ProgramExit&) {
    } catch (const RunEnded&) {
    }
    pagePresent(headless);
    lastFingerprint = fingerprintText(headless);
    if (options.bot) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::ostringstream line;
        line << "run took " << seconds << " s";
        pageReport(line.str());
    }
    pageSaveWrittenFiles();
    shownDisplay = nullptr;
    installDisplay(nullptr);
}

void runOnThePagesClock()
{
    WebDisplay page;
    installDisplay(&page);
    shownDisplay = &page;
    page.setAfterRetrace([&](DisplayServices&) {
        shownTick = page.retraces();
        shownFlags = page.openedFlags();
    });
    try {
        runProgram(GameOptions {});
    } catch (const ProgramExit&) {
    }
    pageSaveWrittenFiles();
    shownDisplay = nullptr;
    installDisplay(nullptr);
}

} // namespace

EMSCRIPTEN_KEEPALIVE const char* niblo_state()
{
    answer = "{" + stateFields(shownTick, shownFlags) + "}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* niblo_fingerprint()
{
    answer = shownDisplay ? fingerprintText(*shownDisplay) : lastFingerprint;
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* niblo_highscores()
{
    std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile();
    answer.clear();
    for (int i = 0; i < HIGHSCORE_SLOTS; ++i)
        answer += fields[size_t(i)] + "," + fields[size_t(HIGHSCORE_SLOTS + i)] + "\n";
    return answer.c_str();
}

int main()
{
    PageOptions options = pageOptions();
    pageMountPlayerFolder(PLAYER_FOLDER);
    setPlayerFolder(PLAYER_FOLDER);
    useFileFolders(foldersFor(DataFolder { DATA_FOLDER, true }, playerFolder()));
    WebAudio sound;
    installAudio(&sound);
    for (;;) {
        pageSetState("playing");
        if (options.virtualClock) {
            runOnTheRunnersClock(options);
            pageSetState("ended");
            return 0;
        }
        runOnThePagesClock();
        pageSetState("thanks");
        pageWaitForPlayAgain();
    }
}
