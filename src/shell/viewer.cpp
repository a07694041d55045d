/*
 * Runs a small picture viewer: it loads the background once, then redraws the whole scene for each
 * frame until Esc ends the program. The background is loaded onto the screen and copied into
 * bgLayer1, from which drawViewerFrame repaints it under the moving sprites. mainSheet and
 * fontSheet are used as they stand, so they must be loaded before runViewer is called.
 */
#include "shell/viewer.h"

#include "display/font.h"
#include "display/image_file.h"
#include "display/palette.h"
#include "platform/display_services.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "shell/active_screen.h"
#include "shell/game_state.h"
#include "shell/pictures.h"
#include "shell/screenshot.h"
#include "shell/settings.h"

namespace
{

void drawViewerFrame(int frameCount)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
    // The hero walks across the bottom, the pickups stand in a row above it.
    int phase = frameCount / 10 % 4 + 1;
    // Goes from -30 to 329 and starts over after 360 frames, so the hero enters from beyond the
    // left edge.
    float heroX = float(frameCount % 360) - 30.0f;
    d.putImage(heroX, 150, frameImage(mainSheet, phase), PutMode::TRANSPARENT);
    for (int kind = 1; kind <= 5; ++kind)
        d.putImage(float(70 + 36 * kind), 110, frameImage(mainSheet, kind + 18), PutMode::TRANSPARENT);
    int x = CENTRE_X;
    drawText(x, 186, "S: SCREENSHOT   ESC: QUIT", fontSheet);
}

} // namespace

void runViewer()
{
    activeScreen = ScreenName::VIEWER;
    DisplayServices& d = display();
    d.setPages(1, 0);
    loadImageFile(game.dataDir + "Graphic/MMENU.bgr", SCREEN);
    d.getImage(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, bgLayer1.span());
    loadPalette(game.dataDir + settings.paletteFile);
    for (int frameCount = 0;; ++frameCount) {
        drawViewerFrame(frameCount);
        showFrame();
        if (d.keyDown(scan::ESC))
            endProgram(0);
        if (d.keyDown(scan::S)) {
            takeScreenshot();
            // Waits for the key to come up, so one press gives one picture.
            while (d.keyDown(scan::S)) { }
        }
    }
}
