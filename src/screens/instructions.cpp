// The instruction pages and turning them.
#include <algorithm>
#include <string>

#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "screens/text_pages.h"
#include "screens/text_screen.h"
#include "state/pictures.h"

// At either end the arrow gives way to two blanks, so the marker keeps its length: "  1 >", then
// "< 2 >" if more pages follow.
std::string pageMarker(int32_t page)
{
    return (page == 1 ? "  " : "< ") + std::to_string(page) + (page == PAGE_COUNT ? "  " : " >");
}

namespace
{

// Pages count from 1 and the array from 0, so the page must lie in 1..PAGE_COUNT.
const InstructionPage& pageOf(int32_t page)
{
    return INSTRUCTION_PAGES[size_t(page - 1)];
}

// Page 1 has no load of its own: going back to it keeps page 2's picture, the same file.
void turnPage(int32_t& page, int32_t step)
{
    audio().playSound(SoundId::MENU_CURSOR);
    // At the first or last page the step is swallowed, though the sound has already played.
    page = std::clamp(page + step, 1, PAGE_COUNT);
    if (page >= 2)
        loadBackdrop(pageOf(page).background);
}

} // namespace

void showInstructions()
{
    DisplayServices& d = display();
    int32_t page = 1;
    openTextScreen(ScreenName::INSTRUCTIONS, pageOf(page).background);
    do {
        // Both keys are read in turn: with both held the page goes on and back again, except on
        // the last page, where only the step back counts.
        if (d.keyDown(scan::RIGHT))
            turnPage(page, 1);
        if (d.keyDown(scan::LEFT))
            turnPage(page, -1);
        // One press turns one page; without this wait a held key would turn another each frame.
        waitWhileAnyDown({ scan::RIGHT, scan::LEFT });
        d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
        for (const TextLine& line : pageOf(page).lines)
            drawTextAt(line.x, line.y, line.text);
        drawTextAt(283, 192, pageMarker(page));
        showFrame();
    } while (!anyKeyDown({ scan::ESC, scan::ENTER }));
    d.clearPage();
    restoreMenuBackdrop();
}
