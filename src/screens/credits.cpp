// The credits screen.
#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "screens/text_pages.h"
#include "screens/text_screen.h"

// Redraws the whole page each frame, backdrop first and text over it, until Esc, Enter or Space is
// down. The keys are tested after the frame, so at least one is shown before the menu's backdrop
// is restored.
void showCredits()
{
    DisplayServices& d = display();
    openTextScreen(ScreenName::CREDITS, TEXT_SCREEN_PICTURE);
    int32_t scrollX = 0;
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
