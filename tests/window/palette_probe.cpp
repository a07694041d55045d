// niblo-palette-probe: a palette entry changed while the game waits for a key
// must show in the window at once, without a retrace. Shows a page of one
// colour, changes that colour inside a key-wait loop and reads the middle of
// the X screen, where the window's picture sits. Exit 0 when the new colour
// shows, 1 when it does not, 77 when there is no X display.
#include <cstdio>

#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_display.h"
#include "screen_pixels.h"

namespace
{

constexpr int INDEX = 7;
constexpr int32_t RED = 63;
constexpr int32_t GREEN = 63 << 8;
constexpr uint32_t SHOWN_RED = 0xFF0000;
constexpr uint32_t SHOWN_GREEN = 0x00FF00;

// Polls a key the way a screen waiting for its release does, for about ms.
void waitInKeyLoop(SdlDisplay& window, int ms)
{
    double until = window.timerSeconds() + ms / 1000.0;
    while (window.timerSeconds() < until)
        window.keyDown(scan::ENTER);
}

} // namespace

int main()
{
    ScreenPixels screen;
    if (!screen.ready()) {
        std::fprintf(stderr, "niblo-palette-probe: no X display\n");
        return 77;
    }
    SdlDisplay window;
    try {
        window.openScreen(0);
        window.setPages(0, 0);
        window.workPage().fill(INDEX);
        window.setPaletteEntry(INDEX, RED);
        for (int frame = 0; frame < 30; ++frame)
            window.waitRetrace();
        waitInKeyLoop(window, 200);
        uint32_t before = screen.centre();
        window.setPaletteEntry(INDEX, GREEN);
        waitInKeyLoop(window, 300);
        uint32_t after = screen.centre();
        std::printf("shown before the change %06X, after it %06X\n", before, after);
        if (before != SHOWN_RED) {
            std::fprintf(stderr, "the window did not show the page's first colour\n");
            return 1;
        }
        return after == SHOWN_GREEN ? 0 : 1;
    } catch (const ProgramExit& exit) {
        return exit.status == 0 ? 1 : exit.status;
    }
}
