// The game loop: frame after frame of play, the status line, the end of a stage,
// the quit prompt and the game over, and the frame's end on the retrace.
#include "shell/game_loop.h"

#include <cmath>

#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "shell/game_messages.h"
#include "shell/play_frame.h"
#include "stages/stage_catalogue.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace
{

// Frames since the last rate measurement and the whole second it was taken at.
struct RateMeter {
    int32_t framesCounted = 0;
    int32_t lastSecond = 0;

    void count()
    {
        ++framesCounted;
        double now = display().timerSeconds();
        if (now > double(lastSecond) + 1.0) {
            game.fps = framesCounted;
            framesCounted = 0;
            lastSecond = int32_t(std::nearbyint(now));
        }
    }
};

void endFrame()
{
    DisplayServices& d = display();
    d.copyPage();
    d.waitRetrace();
    d.lockScreen();
    if (settings.noSleep == 0)
        d.sleepMs(2);
    d.unlockScreen();
    if (settings.gameSpeed == GameSpeed::SLOW)
        d.waitRetrace();
    takeScreenshotOnS();
}

} // namespace

void runGame()
{
    RateMeter meter;
    int32_t stageHeard = 0;
    for (;;) {
        activeScreen = ScreenName::GAME;
        // Each stage's world plays its theme once its card has gone.
        if (game.stage != stageHeard) {
            stageHeard = game.stage;
            if (const StageInfo* info = stageInfo(game.stage))
                audio().playMusic(info->music);
        }
        if (playFrame() == LoopOutcome::STAGE_RESTARTED)
            continue;
        meter.count();
        drawStatusLine();
        if (game.clearTimer > CLEAR_DELAY_LIMIT && finishStage() == LoopOutcome::GAME_ENDED)
            return;
        if (offerQuit() == LoopOutcome::GAME_ENDED || waitAfterGameOver() == LoopOutcome::GAME_ENDED)
            return;
        endFrame();
    }
}
