#include <array>

#include "display/font.h"
#include "display/frame_loop.h"
#include "display/image_file.h"
#include "display/sheet_file.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/ending_timeline.h"
#include "screens/sub_screens.h"
#include "state/active_screen.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

constexpr int32_t BELT_STEP_TICK = 4;

struct EndingState {
    int32_t endTimer = 0;
    float figureX = 0.0f;
    int32_t figureFrame = 0;
    float propX = 0.0f, propY = 0.0f;
    std::array<const char*, 3> lines {};
};

const EndingRow& rowAt(int32_t endTimer)
{
    for (const EndingRow& row : ENDING_TIMELINE)
        if (endTimer >= row.first && endTimer <= row.last)
            return row;
    return ENDING_TIMELINE.back();
}

// The ending's own rhythm on the shared counters: every walk and talk phase lasts 10 frames.
void stepEndingCounters()
{
    game.animTick = stepThrough(game.animTick, 10);
    game.bobPhase2 = stepThrough(game.bobPhase2, 18);
    if (game.animTick == 7)
        game.enemyWalkPhase1 = cycle(game.enemyWalkPhase1);
    if (game.animTick == 6)
        game.bobPhase1 = toggle(game.bobPhase1);
    if (game.enemyWalkPhase1 == 0)
        game.enemyWalkPhase1 = 1;
    if (game.bobPhase1 == 0)
        game.bobPhase1 = 1;
}

void applyRow(EndingState& s, const EndingRow& row)
{
    s.lines = row.lines;
    switch (row.pose) {
    case FigurePose::WALK:
        s.figureFrame = game.enemyWalkPhase1 + row.frame;
        break;
    case FigurePose::TALK:
        s.figureFrame = game.bobPhase1 + row.frame;
        break;
    case FigurePose::HOLD:
        s.figureFrame = row.frame;
        break;
    case FigurePose::BELT:
        if (game.bobPhase2 == BELT_STEP_TICK && s.figureFrame < row.frame)
            ++s.figureFrame;
        break;
    }
    if (row.walks)
        s.figureX += FIGURE_STEP;
    if (row.skipsFrame)
        ++s.endTimer;
    if (row.placesBelt)
        s.propX = s.figureX, s.propY = FIGURE_Y;
}

void drawEnding(const EndingState& s)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
    if (game.enemyWalkPhase1 == 3 || game.enemyWalkPhase1 == 4)
        d.putImage(39, 39, frameImage(mainSheet, SIGN_FRAME), PutMode::TRANSPARENT);
    for (size_t i = 0; i < s.lines.size(); ++i)
        if (s.lines[i])
            drawTextAt(CENTRE_X, 135 + 10 * int(i), s.lines[i]);
    if (s.figureFrame >= 1)
        d.putImage(s.figureX, FIGURE_Y, frameImage(mainSheet, s.figureFrame), PutMode::TRANSPARENT);
    if (s.endTimer > BELT_SHOWN_AFTER)
        d.putImage(s.propX, s.propY, frameImage(mainSheet, BELT_FRAME), PutMode::TRANSPARENT);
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
    d.clearPage();
    loadImageFile(game.dataDir + "Graphic/ENDFRONT.bgr", SCREEN);
    d.getImage(0, 0, 215, 27, bgLayer2.span());
}

} // namespace

void playEnding()
{
    activeScreen = ScreenName::ENDING;
    DisplayServices& d = display();
    d.clearPage();
    EndingState s;
    loadMainSheet("Graphic/END.spr");
    // The two pictures bring their own colours; no palette file is loaded.
    loadEndingPictures();
    waitWhileAnyDown({ scan::ESC });
    do {
        stepEndingCounters();
        s.lines = {};
        ++s.endTimer;
        applyRow(s, rowAt(s.endTimer));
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
    waitWhileAnyDown({ scan::ESC });
}
