/*
 * Saves the screen under a running number, and ends a frame by copying the page before waiting for
 * the retrace.
 */
#include "shell/screenshot.h"

#include <string>

#include "platform/display_services.h"
#include "shell/game_state.h"
#include "shell/settings.h"

void takeScreenshot()
{
    display().saveScreenBmp("screenshot" + std::to_string(game.screenshotNumber) + ".bmp");
    ++game.screenshotNumber;
}

void showFrame()
{
    display().copyPage();
    display().waitRetrace();
    if (settings.noSleep == 0)
        display().sleepMs(2);
}
