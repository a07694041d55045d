// What every screen's frame loop shares: the frame's end, screenshots, waiting for keys.
#include "display/frame_loop.h"

#include <string>

#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "state/game_state.h"
#include "state/settings.h"

// Gives the screens' loops their common steps: presenting a frame, polling keys and saving
// numbered screenshots. The number lives in `game`, so it carries on from screen to screen.
void takeScreenshot()
{
    display().saveScreenBmp("screenshot" + std::to_string(game.screenshotNumber) + ".bmp");
    ++game.screenshotNumber;
}

void takeScreenshotOnS()
{
    if (!display().keyDown(scan::S))
        return;
    takeScreenshot();
    // Holds the caller's loop until S is released; otherwise each frame would save another file.
    waitWhileAnyDown({ scan::S });
}

void showFrame()
{
    display().copyPage();
    display().waitRetrace();
    if (settings.noSleep == 0)
        display().sleepMs(2);
}

bool anyKeyDown(std::initializer_list<int> scanCodes)
{
    for (int code : scanCodes)
        if (display().keyDown(code))
            return true;
    return false;
}

void waitWhileAnyDown(std::initializer_list<int> scanCodes)
{
    while (anyKeyDown(scanCodes)) { }
}
