// The opening every text screen shares.
#include "screens/text_screen.h"

#include "display/backdrop.h"
#include "display/frame_loop.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"

void openTextScreen(ScreenName screen, const std::string& picture)
{
    // Set before the wait, so activeScreen already names the new screen while the keys that opened
    // it are still held.
    activeScreen = screen;
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    display().clearPage();
    loadBackdrop(picture);
}
