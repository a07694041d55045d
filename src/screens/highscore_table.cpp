// The highscore table screen.
#include <array>
#include <string>

#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "display/menu_motion.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/highscore_file.h"
#include "screens/sub_screens.h"
#include "screens/text_screen.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace
{

constexpr int NAME_X = 101;
constexpr int SCORE_X = 182;

// The table as the file holds it, neither sorted nor checked.
void drawTable(const std::array<std::string, HIGHSCORE_FIELDS>& fields, int32_t bob)
{
    drawTextAt(100, 30 + bob, "BEST JUMPERS");
    for (int k = 1; k <= HIGHSCORE_SLOTS; ++k) {
        drawTextAt(NAME_X, 50 + 10 * k + bob, fields[size_t(k - 1)]);
        drawTextAt(SCORE_X, 50 + 10 * k + bob, fields[size_t(HIGHSCORE_SLOTS + k - 1)]);
    }
    drawTextAt(74, 150 + bob, "PRESS ENTER TO EXIT");
}

} // namespace

void showHighscores()
{
    DisplayServices& d = display();
    openTextScreen(ScreenName::HIGHSCORES, TEXT_SCREEN_PICTURE);
    int32_t scrollX = 0;
    const std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile(game.dataDir + HIGHSCORE_FILE);
    do {
        stepMenuWave();
        d.setPages(1, 0);
        d.clearPage();
        if (settings.noSleep == 0)
            d.sleepMs(2);
        drawScrollingBackdrop(scrollX);
        drawTable(fields, waveOffset(game.wavePhase, 0));
        d.copyPage();
        d.waitRetrace();
    } while (!anyKeyDown({ scan::ENTER, scan::SPACE }));
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    restoreMenuBackdrop();
}
