// The full-screen pictures of the menu and text screens, still or scrolling.
#include "display/backdrop.h"

#include "display/image_file.h"
#include "display/palette.h"
#include "platform/display_services.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace
{

// With these two values scrollX runs 0, 2, ... 318: after the frame at 318 it becomes 320, passes
// the limit and starts again at 0.
constexpr int32_t SCROLL_STEP = 2;
constexpr int32_t LAST_SCROLL_X = 318;

} // namespace

// The order matters: loading the picture can set palette entries of its own, so the settings'
// palette is loaded last to replace them.
void loadBackdrop(const std::string& file)
{
    display().setPages(1, 0);
    loadImageFile(game.dataDir + file, SCREEN);
    display().getImage(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, bgLayer1.span());
    loadPalette(game.dataDir + settings.paletteFile);
}

void restoreMenuBackdrop()
{
    loadBackdrop("Graphic/MMENU.bgr");
}

void drawScrollingBackdrop(int32_t& scrollX)
{
    // The second copy starts where the first ends, filling the strip it leaves on the right.
    display().putImage(float(-scrollX), 0, bgLayer1.view(), PutMode::OPAQUE);
    display().putImage(float(SCREEN_WIDTH - scrollX), 0, bgLayer1.view(), PutMode::OPAQUE);
    scrollX += SCROLL_STEP;
    if (scrollX > LAST_SCROLL_X)
        scrollX = 0;
}
