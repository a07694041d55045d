// niblo-setup-probe [again]: the setup screen in a real window, driven by the X
// server's keys. F1 opens it over the menu, over play and over the name grid; Esc
// closes it, and each screen goes on where it stood, the play not one frame
// further. In play RATE COUNTER is turned off there, and the FPS line goes at
// once; in its key panel the game's left key is given A, which turns the hero at
// once. "again" is the next start: the help still off, no FPS line in play, A
// still the left key.
// Run from a copy of the game folder, with a player's folder of its own
// (XDG_DATA_HOME); exit 0 when every step passes, 1 naming the first that did not.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/font.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_display.h"
#include "screens/highscore_file.h"
#include "shell/startup.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/player_settings.h"
#include "state/world_records.h"
#include "xtest_keys.h"

namespace
{

enum class Check { WAIT, PASS, FAIL };

Check when(bool condition)
{
    return condition ? Check::PASS : Check::WAIT;
}

struct Step {
    const char* what;
    int frameLimit;
    // Called each frame with the frames spent in the step so far.
    std::function<Check(int)> check;
};

// Whether the FPS line is on the picture shown: writing it again changes nothing.
bool fpsLineShown(DisplayServices& d)
{
    const Page kept = d.workPage();
    d.workPage() = d.visiblePage();
    drawTextAt(0, 60, "FPS:");
    bool shown = d.workPage() == d.visiblePage();
    d.workPage() = kept;
    return shown;
}

// The name grid's pictures alike, but for the line of the name: its cursor
// blinks with the grid's frames.
bool sameButTheNameLine(const Page& a, const Page& b)
{
    constexpr int NAME_TOP = 76, NAME_BOTTOM = 90;
    return std::equal(a.begin(), a.begin() + NAME_TOP * SCREEN_WIDTH, b.begin())
        && std::equal(
            a.begin() + NAME_BOTTOM * SCREEN_WIDTH, a.end(), b.begin() + NAME_BOTTOM * SCREEN_WIDTH);
}

// The play as it stood when setup opened: nothing of it may move until setup closes.
struct Standing {
    int32_t tick = 0;
    float x = 0, y = 0;
    bool operator==(const Standing&) const = default;
    static Standing now() { return { game.animTick, world.hero.x, world.hero.y }; }
};

class Script
{
public:
    Script(XTestKeys& keys, SdlDisplay& window)
        : keys_(keys)
        , d_(window)
        , window_(window)
    {
    }

    std::vector<Step> steps;

    // A person's tap: down now, up a little later, let go by the X server even
    // while the game waits for the key without a frame.
    void tap(int scanCode, const char* what)
    {
        steps.push_back({ what, 30, [this, scanCode](int n) {
                             if (n == 0) {
                                 keys_.send(scanCode, true);
                                 keys_.send(scanCode, false, TAP_MS);
                             }
                             return when(n >= 20);
                         } });
    }
    void awaitScreen(ScreenName screen, const char* what, int frames = 300)
    {
        steps.push_back({ what, frames, [screen](int n) { return when(activeScreen == screen && n > 20); } });
    }

    void fromTheMenu()
    {
        awaitScreen(ScreenName::MENU, "the menu", 600);
        // Low scores where the game keeps its table: any score of play earns a place.
        steps.push_back({ "a table of low scores", 1, [](int) {
                             return writeHighscoreFile({ "AAA", "BBB", "CCC", "DDD" }, { 40, 30, 20, 10 },
                                        game.dataDir + HIGHSCORE_FILE)
                                 ? Check::PASS
                                 : Check::FAIL;
                         } });
        tap(scan::F1, "F1 on the menu");
        awaitScreen(ScreenName::SETUP, "F1 opens setup over the menu");
        tap(scan::ESC, "Esc in setup");
        awaitScreen(ScreenName::MENU, "Esc closes it back to the menu");
    }

    void intoPlay()
    {
        tap(scan::ENTER, "Enter on the menu");
        awaitScreen(ScreenName::INTRO, "the stage card");
        tap(scan::ENTER, "Enter on the stage card");
        awaitScreen(ScreenName::GAME, "the stage begins");
    }

    void rateCounterOffInPlay()
    {
        steps.push_back({ "the FPS line shows in play", 30, [this](int) { return when(fpsLineShown(d_)); } });
        tap(scan::F1, "F1 in play");
        awaitScreen(ScreenName::SETUP, "F1 opens setup over play");
        tap(scan::DOWN, "Down to RATE COUNTER");
        tap(scan::ENTER, "Enter on RATE COUNTER");
        steps.push_back(
            { "RATE COUNTER goes off", 10, [](int) { return when(!playerSettings.rateCounter); } });
        tap(scan::ESC, "Esc in setup");
        awaitScreen(ScreenName::GAME, "Esc closes it back to play");
        steps.push_back({ "the play runs again", 60, [tick = int32_t(0)](int n) mutable {
                             if (n == 0)
                                 tick = game.animTick;
                             return when(game.animTick != tick);
                         } });
        steps.push_back({ "no FPS line on the playfield at once", 1,
            [this](int) { return fpsLineShown(d_) ? Check::FAIL : Check::PASS; } });
    }

    // Setup's key panel: Up from the top wraps to CLOSE, then REPLAYS, FULL SCREEN
    // and KEYS; in the panel LEFT is the third row.
    void leftOnAInPlay()
    {
        tap(scan::F1, "F1 in play");
        awaitScreen(ScreenName::SETUP, "F1 opens setup over play");
        for (int i = 0; i < 4; ++i)
            tap(scan::UP, "Up to KEYS");
        tap(scan::ENTER, "Enter on KEYS");
        tap(scan::DOWN, "Down to LEFT");
        tap(scan::DOWN, "Down to LEFT");
        tap(scan::ENTER, "Enter on LEFT");
        tap(KEY_A, "A pressed for LEFT");
        steps.push_back({ "LEFT is given A in place of its keys", 10,
            [this](int) { return when(leftKeys() == "A, pad:dpleft"); } });
        tap(scan::ESC, "Esc in the key panel");
        tap(scan::ESC, "Esc in setup");
        awaitScreen(ScreenName::GAME, "Esc closes it back to play");
        aTurnsLeft();
    }

    void aTurnsLeft()
    {
        steps.push_back({ "A held gives the game's left key at once", 30, [this](int n) {
                             if (n == 0)
                                 keys_.send(KEY_A, true);
                             bool left = window_.playerKeys()->down(scan::LEFT);
                             if (left)
                                 keys_.send(KEY_A, false);
                             return when(left);
                         } });
    }

    void onTheNameGrid()
    {
        // More than the table's lowest: the game asks for a name.
        steps.push_back({ "a score for the table", 1, [](int) {
                             world.hero.score = 1000;
                             return Check::PASS;
                         } });
        tap(scan::ESC, "Esc in play");
        tap(scan::Y, "Y to the quit question");
        awaitScreen(ScreenName::HIGHSCORE_PROMPT, "the highscore question");
        tap(scan::Y, "Y to the highscore question");
        awaitScreen(ScreenName::NAME_ENTRY, "the name grid", 120);
        steps.push_back({ "the name grid as it stands", 1, [this](int) {
                             grid_ = d_.visiblePage();
                             return Check::PASS;
                         } });
        tap(scan::F1, "F1 on the name grid");
        awaitScreen(ScreenName::SETUP, "F1 opens setup over the name grid");
        tap(scan::ESC, "Esc in setup");
        awaitScreen(ScreenName::NAME_ENTRY, "Esc closes it back to the name grid");
        steps.push_back({ "the name grid as it stood", 1, [this](int) {
                             return sameButTheNameLine(d_.visiblePage(), grid_) ? Check::PASS : Check::FAIL;
                         } });
    }

    void againAfterARestart()
    {
        awaitScreen(ScreenName::MENU, "the menu", 600);
        steps.push_back({ "RATE COUNTER read off from niblo.ini", 1,
            [](int) { return when(!playerSettings.rateCounter); } });
        intoPlay();
        steps.push_back({ "no FPS line on the playfield", 1,
            [this](int) { return fpsLineShown(d_) ? Check::FAIL : Check::PASS; } });
        steps.push_back({ "LEFT still A after a restart", 1,
            [this](int) { return leftKeys() == "A, pad:dpleft" ? Check::PASS : Check::FAIL; } });
        aTurnsLeft();
    }

private:
    std::string leftKeys() { return window_.playerKeys()->map().inputsOf("left"); }
    static constexpr int KEY_A = 30;
    static constexpr unsigned long TAP_MS = 200;
    XTestKeys& keys_;
    DisplayServices& d_;
    SdlDisplay& window_;
    Page grid_ {};
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool again = argc > 1 && std::string(argv[1]) == "again";
    XTestKeys keys;
    if (!keys.ready()) {
        std::printf("no X display with the XTest extension\n");
        return 1;
    }
    SdlDisplay window;
    installDisplay(&window);
    Script script(keys, window);
    if (again) {
        script.againAfterARestart();
    } else {
        script.fromTheMenu();
        script.intoPlay();
        script.rateCounterOffInPlay();
        script.leftOnAInPlay();
        script.onTheNameGrid();
    }
    const std::vector<Step>& steps = script.steps;
    size_t at = 0;
    int frames = 0;
    Standing stood;
    window.setAfterRetrace([&](DisplayServices&) {
        if (activeScreen != ScreenName::SETUP) {
            stood = Standing::now();
        } else if (!(Standing::now() == stood)) {
            std::printf("the play moved while setup was open: FAILED\n");
            endProgram(1);
        }
        Check result = steps[at].check(frames);
        if (result == Check::WAIT && ++frames <= steps[at].frameLimit)
            return;
        std::printf("%s: %s\n", steps[at].what, result == Check::PASS ? "passed" : "FAILED");
        if (result != Check::PASS) {
            std::printf("the screen showing: %s\n", screenNameText(activeScreen));
            endProgram(1);
        }
        frames = 0;
        if (++at == steps.size())
            endProgram(0);
    });
    try {
        runProgram(GameStart {});
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 1;
}
