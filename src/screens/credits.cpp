#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "screens/text_pages.h"
#include "state/active_screen.h"

void showCredits()
{
    activeScreen = ScreenName::CREDITS;
    DisplayServices& d = display();
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    int32_t scrollX = 0;
    d.clearPage();
    loadBackdrop(TEXT_SCREEN_PICTURE);
    do {
        d.setPages(1, 0);
        d.clearPage();
        drawScrollingBackdrop(scrollX);
        for (const TextLine& line : CREDIT_LINES)
            drawTextAt(line.x, line.y, line.text);
        showFrame();
    } while (!anyKeyDown({ scan::ESC, scan::ENTER, scan::SPACE }));
    d.clearPage();
    restoreMenuBackdrop();
}
