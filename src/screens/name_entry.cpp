// The name grid screen.
#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "display/sprite_frames.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/name_grid.h"
#include "state/active_screen.h"
#include "state/counting.h"
#include "state/game_state.h"
#include "state/pictures.h"

namespace
{

constexpr int32_t BLINK_TICKS = 10;
constexpr int32_t BLINK_PHASES = 3;

struct Blink {
    int32_t tick = 0;
    int32_t phase = 0;
};

void drawGrid(const NameGrid& grid, const NameAlphabet& labels, const Blink& blink)
{
    // The cell marker lies behind the labels.
    display().putImage(float(72 + 14 * grid.gridCol), float(88 + 13 * grid.gridRow),
        frameImage(fontSheet, fontFrames::CELL_MARKER), PutMode::TRANSPARENT);
    for (int32_t r = 1; r <= GRID_ROWS; ++r) {
        int32_t columns = r == GRID_ROWS ? LAST_ROW_COLUMNS : GRID_COLUMNS;
        for (int32_t n = 1; n <= columns; ++n)
            drawTextAt(76 + 14 * n, 90 + 13 * r, labels[size_t(GRID_COLUMNS * (r - 1) + n)]);
    }
    drawTextAt(20, 51, "PLEASE INPUT YOUR NAME FOR THE ");
    drawTextAt(40, 61, "HIGHSCORE AND CLICK ON OK");
    drawTextAt(75, 78, "YOUR NAME:" + grid.name() + (blink.phase == 3 ? "_" : "@"));
}

} // namespace

std::string enterPlayerName()
{
    activeScreen = ScreenName::NAME_ENTRY;
    DisplayServices& d = display();
    d.clearPage();
    loadBackdrop(TEXT_SCREEN_PICTURE);
    NameGrid grid;
    const NameAlphabet labels = readNameAlphabet(game.dataDir + ALPHABET_FILE);
    Blink blink;
    waitWhileAnyDown({ scan::ENTER });
    for (;;) {
        d.setPages(1, 0);
        d.clearPage();
        d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
        blink.tick = stepThrough(blink.tick, BLINK_TICKS);
        if (blink.tick == 3)
            blink.phase = stepThrough(blink.phase, BLINK_PHASES);
        bool up = d.keyDown(scan::UP), down = d.keyDown(scan::DOWN), right = d.keyDown(scan::RIGHT),
             left = d.keyDown(scan::LEFT);
        grid.moveCursor(up, down, right, left);
        if (up || down || right || left)
            audio().playSound(SoundId::MENU_CURSOR);
        // Enter acts on the cell the cursor stood on before this frame's arrows.
        if (d.keyDown(scan::ENTER)) {
            if (grid.choose(labels)) {
                waitWhileAnyDown({ scan::ENTER });
                return grid.finishedName();
            }
            audio().playSound(SoundId::GRID_LETTER);
        }
        // No repeat: each press moves or acts once.
        waitWhileAnyDown({ scan::DOWN, scan::UP, scan::LEFT, scan::RIGHT, scan::ENTER });
        grid.takeSelection();
        drawGrid(grid, labels, blink);
        showFrame();
    }
}
