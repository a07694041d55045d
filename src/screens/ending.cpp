// The ending: its pictures, frame loop and drawing.
#include <array>

#include "display/font.h"
#include "display/frame_loop.h"
#include "display/image_file.h"
#include "display/sheet_file.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/ending_steps.h"
#include "screens/ending_timeline.h"
#include "screens/sub_screens.h"
#include "state/active_screen.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

// Plays the ending by stepping an EndingState once per frame and drawing it in layers, back to
// front, until Esc or the last timer value. The pictures wait in bgLayer1 and bgLayer2, and the
// sprites come from the shared mainSheet, which holds the ending's sheet meanwhile and gets
// MAIN.spr back at the end.
void drawEnding(const EndingState& s)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
    // The walk phase times the sign too: it shows in phases 3 and 4 only.
    if (game.enemyWalkPhase1 == 3 || game.enemyWalkPhase1 == 4)
        d.putImage(39, 39, frameImage(mainSheet, SIGN_FRAME), PutMode::TRANSPARENT);
    // An empty slot still keeps its row: slot 1 is drawn at y 145 whether or not slot 0 has text.
    for (size_t i = 0; i < s.lines.size(); ++i)
        if (s.lines[i])
            drawTextAt(CENTRE_X, 135 + 10 * int(i), s.lines[i]);
    if (s.figureFrame >= 1)
        d.putImage(s.figureX, FIGURE_Y, frameImage(mainSheet, s.figureFrame), PutMode::TRANSPARENT);
    if (beltShown(s))
        d.putImage(s.propX, s.propY, frameImage(mainSheet, BELT_FRAME), PutMode::TRANSPARENT);
    // Drawn last, so the figure and the belt pass behind it.
    d.putImage(49, 90, bgLayer2.view(), PutMode::TRANSPARENT);
}

void loadMainSheet(const char* file)
{
    mainSheet.fileName = game.dataDir + file;
    loadSheet(mainSheet);
}

void loadEndingPictures()
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    loadImageFile(game.dataDir + "Graphic/END.bgr", SCREEN);
    d.getImage(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, bgLayer1.span());
    // Both pictures are loaded through the same page, so the first is cleared away before the
    // second is drawn and grabbed.
    d.clearPage();
    loadImageFile(game.dataDir + "Graphic/ENDFRONT.bgr", SCREEN);
    // The corners are inclusive: 216 by 28 pixels, which drawn at 49, 90 reach x 264 and y 117.
    d.getImage(0, 0, 215, 27, bgLayer2.span());
}

} // namespace

void playEnding()
{
    activeScreen = ScreenName::ENDING;
    DisplayServices& d = display();
    audio().playMusic(MusicId::ENDING);
    d.clearPage();
    EndingState s;
    loadMainSheet("Graphic/END.spr");
    // The two pictures bring their own colours; no palette file is loaded.
    loadEndingPictures();
    // An Esc still held from before would otherwise end the loop after one frame.
    waitWhileAnyDown({ scan::ESC });
    do {
        stepEnding(s);
        drawEnding(s);
        d.copyPage();
        d.waitRetrace();
        if (settings.noSleep == 0)
            d.sleepMs(2);
        if (settings.gameSpeed == GameSpeed::SLOW)
            d.waitRetrace();
    } while (!d.keyDown(scan::ESC) && s.endTimer <= ENDING_LAST_TIMER);
    d.clearPage();
    loadMainSheet("Graphic/MAIN.spr");
    // Keeps the Esc that left the ending from being seen by whatever comes next.
    waitWhileAnyDown({ scan::ESC });
}
