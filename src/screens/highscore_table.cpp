// The highscore table screen.
#include <array>
#include <string>

#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "display/menu_motion.h"
#include "platform/display_services.h"
#include "platform/image_layout.h"
#include "platform/scan_codes.h"
#include "screens/highscore_file.h"
#include "screens/sub_screens.h"
#include "screens/text_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

constexpr int NAME_X = 101;
constexpr int SCORE_X = 182;
// Between the last entry, at 90, and the exit line, at 150.
constexpr int NOTICE_Y = 120;
constexpr int NOTICE_WIDTH = SCREEN_WIDTH - 8;

using TableFields = std::array<std::string, HIGHSCORE_FIELDS>;

// The table as the file holds it, neither sorted nor checked.
void drawTable(const TableFields& fields, int32_t bob)
{
    drawTextAt(100, 30 + bob, "BEST JUMPERS");
    for (int k = 1; k <= HIGHSCORE_SLOTS; ++k) {
        // Rank k takes its name from field k - 1 and its score from four fields later: rank 2
        // shows fields 1 and 5, at height 70 plus the wave's offset.
        drawTextAt(NAME_X, 50 + 10 * k + bob, fields[size_t(k - 1)]);
        drawTextAt(SCORE_X, 50 + 10 * k + bob, fields[size_t(HIGHSCORE_SLOTS + k - 1)]);
    }
    drawTextAt(74, 150 + bob, "PRESS ENTER TO EXIT");
}

// Draws at least one frame, then goes on until Enter or Space is down. The fields are fixed for
// the whole stay; only the wave and the backdrop move.
void runTable(const TableFields& fields, const std::string& notice)
{
    DisplayServices& d = display();
    int32_t scrollX = 0;
    do {
        stepMenuWave();
        d.setPages(1, 0);
        d.clearPage();
        if (settings.noSleep == 0)
            d.sleepMs(2);
        drawScrollingBackdrop(scrollX);
        // One offset serves every line, so table and notice sway together.
        const int32_t bob = waveOffset(game.wavePhase, 0);
        drawTable(fields, bob);
        if (!notice.empty())
            drawTextAt(CENTRE_X, NOTICE_Y + bob, notice);
        d.copyPage();
        d.waitRetrace();
    } while (!anyKeyDown({ scan::ENTER, scan::SPACE }));
    // The key must come up first, or the same press would still be down for whatever screen
    // follows.
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    restoreMenuBackdrop();
}

} // namespace

void showHighscores()
{
    openTextScreen(ScreenName::HIGHSCORES, TEXT_SCREEN_PICTURE);
    runTable(readHighscoreFile(game.dataDir + HIGHSCORE_FILE), "");
}

// Takes the entries from the caller, since the file does not hold the new one.
void showUnsavedHighscores(const TableFields& fields, const std::string& where)
{
    openTextScreen(ScreenName::HIGHSCORES, TEXT_SCREEN_PICTURE);
    runTable(fields, unsavedTableNotice(where));
}

std::string unsavedTableNotice(const std::string& where)
{
    if (where.empty())
        return "NOT SAVED: NO FOLDER TO SAVE IN";
    // The font has glyphs for plain ASCII only.
    std::string path = where;
    // Works byte by byte, so a letter of two UTF-8 bytes turns into two question marks.
    for (char& c : path)
        if (c < ' ' || c > '~')
            c = '?';
    std::string notice = "NOT SAVED TO " + path;
    // Whole folders go first, from the front; a name too long alone loses letters.
    while (textAdvance(notice, fontSheet) > NOTICE_WIDTH && path.size() > 1) {
        // The search skips the first character, as a cut leaves the path starting with a slash:
        // "/home/ann/hs.DAT" becomes "/ann/hs.DAT", then "/hs.DAT".
        size_t slash = path.find('/', 1);
        // With no further slash, or only one at the very end, a single character goes. Every pass
        // thus shortens the path, and the loop ends.
        path.erase(0, slash == std::string::npos || slash + 1 == path.size() ? 1 : slash);
        notice = "NOT SAVED TO ..." + path;
    }
    return notice;
}
