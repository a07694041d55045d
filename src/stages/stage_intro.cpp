// The stage card shown before play.
#include "stages/stage_intro.h"

#include <string>

#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "stages/stage_catalogue.h"
#include "state/active_screen.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "state/pictures.h"

// Draws from baseSheet and world.foodFrame, so the stage's sheets and start values must be in
// place first.
void showStageIntro(const StageInfo& info)
{
    activeScreen = ScreenName::INTRO;
    DisplayServices& d = display();
    audio().playMusic(MusicId::STAGE_CARD);
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    d.clearPage();
    int w = 0;
    do {
        // The tick runs 1 to 12 and the phase moves on once per round, so a full bob takes 48
        // frames.
        game.animTick = stepThrough(game.animTick, 12);
        if (game.animTick == 11)
            game.bobPhase1 = cycle(game.bobPhase1);
        // Passing w back in keeps the last offset while the phase is still outside 1 to 4.
        w = bobOffset(game.bobPhase1, w);
        d.clearPage();
        drawTextAt(CENTRE_X, 38 - w, "STAGE " + std::to_string(game.stage));
        drawTextAt(CENTRE_X, 68 - w, info.nameLine);
        drawTextAt(CENTRE_X, 128 - w, "EAT ALL       TO PASS THE STAGE");
        // The food picture fills the gap left in the text above and bobs with it.
        d.putImage(105, float(122 - w), frameImage(baseSheet, world.foodFrame), PutMode::TRANSPARENT);
        showFrame();
    } while (!anyKeyDown({ scan::ENTER, scan::SPACE }));
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
}
