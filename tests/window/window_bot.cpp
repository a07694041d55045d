// niblo-window-bot STAGE: the game in a real SDL window, played by the automatic
// player through real key events. After each frame the player decides its keys
// as it does headless; they travel as XTest events through the X server into
// SDL's event path. Prints the player's report; exits with the game's status once
// it quit, 1 when there is no X display to drive.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "bot/auto_player.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_display.h"
#include "shell/startup.h"
#include "xtest_keys.h"

namespace
{

// Every key the player presses: play, the screens, the highscore question and the name grid.
constexpr std::array<int, 7> KEYS { scan::LEFT, scan::RIGHT, scan::UP, scan::DOWN, scan::ENTER, scan::SPACE,
    scan::Y };
// A tapped key goes up this long after it went down, released by the X server,
// so a screen waiting for it to go up sees it go up.
constexpr unsigned long TAP_MS = 40;

class KeyWire
{
public:
    explicit KeyWire(XTestKeys& x)
        : x_(x)
    {
    }

    // Makes the X server's keys what the player holds, and waits for the game to
    // see the change, so the next frame plays with them as it would headless.
    void send(const AutoPlayer& bot, int64_t tick, DisplayServices& game)
    {
        for (size_t i = 0; i < KEYS.size(); ++i) {
            bool want = bot.keyDown(KEYS[i], tick);
            if (want == down_[i])
                continue;
            x_.send(KEYS[i], want);
            bool tap = want && bot.tapping(tick);
            if (tap)
                x_.send(KEYS[i], false, TAP_MS);
            down_[i] = want && !tap;
            for (int poll = 0; poll < 400 && game.keyDown(KEYS[i]) != want; ++poll) { }
        }
    }

private:
    XTestKeys& x_;
    std::array<bool, KEYS.size()> down_ {};
};

} // namespace

int main(int argc, char** argv)
{
    int stage = argc > 1 ? std::atoi(argv[1]) : 1;
    XTestKeys x;
    if (!x.ready()) {
        std::fprintf(stderr, "niblo-window-bot: no X display with the XTest extension\n");
        return 1;
    }
    SdlDisplay window;
    installDisplay(&window);
    AutoPlayer bot;
    KeyWire wire(x);
    int64_t frames = 0;
    window.setAfterRetrace([&](DisplayServices& shown) {
        bot.afterFrame(shown, ++frames);
        wire.send(bot, frames, shown);
    });
    int status = 0;
    try {
        runProgram(GameStart { .firstStage = stage });
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    for (const AutoPlayer::StageRecord& s : bot.stages())
        std::printf("stage %d: %s in %lld frames, %d lives lost, score %d\n", s.stage,
            s.cleared ? "cleared" : "skipped", static_cast<long long>(s.frames), s.livesLost, s.score);
    return status;
}
