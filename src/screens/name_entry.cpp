// The name grid screen.
#include <array>
#include <vector>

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
#include "state/player_settings.h"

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
    display().putImage(float(CELL_X + CELL_WIDTH * grid.gridCol), float(CELL_Y + CELL_HEIGHT * grid.gridRow),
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

// What the pointer and typed letters did this frame: the cursor moved, and a click
// chose the label under it.
struct PointerDid {
    bool moved = false;
    bool clicked = false;
};

PointerDid followPointer(NameGrid& grid, const NameAlphabet& labels)
{
    DisplayServices& d = display();
    PointerDid did;
    if (char letter = d.takeTypedLetter())
        did.moved = grid.moveToLabel(labels, letter);
    int x = 0, y = 0;
    if (d.takePointerClick(x, y) && grid.moveToPoint(x, y)) {
        grid.takeSelection();
        did.moved = did.clicked = true;
    }
    return did;
}

// The keys the grid reads, in the order it polls them.
constexpr std::array<int, 5> GRID_KEYS { scan::UP, scan::DOWN, scan::RIGHT, scan::LEFT, scan::ENTER };

// With taps remembered: the grid waits for every key to come up before the next
// frame, so a key pressed meanwhile is kept here and acts on a frame of its own.
struct GridTaps {
    std::array<bool, GRID_KEYS.size()> held {};
    std::vector<size_t> pressed; // by place in GRID_KEYS, the oldest first

    bool poll(size_t key, bool live)
    {
        if (!playerSettings.rememberTaps)
            return live;
        if (pressed.empty()) {
            held[key] = live;
            return live;
        }
        // A press while earlier ones wait takes its turn after them.
        if (live && !held[key])
            pressed.push_back(key);
        held[key] = live;
        return pressed.front() == key;
    }
    void waitForRelease()
    {
        if (!playerSettings.rememberTaps) {
            waitWhileAnyDown({ scan::DOWN, scan::UP, scan::LEFT, scan::RIGHT, scan::ENTER });
            return;
        }
        if (!pressed.empty())
            pressed.erase(pressed.begin());
        for (bool any = true; any;) {
            any = false;
            for (size_t k = 0; k < GRID_KEYS.size(); ++k) {
                bool down = display().keyDown(GRID_KEYS[k]);
                if (down && !held[k])
                    pressed.push_back(k);
                held[k] = down;
                any = any || down;
            }
        }
    }
};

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
    GridTaps taps;
    waitWhileAnyDown({ scan::ENTER });
    if (playerSettings.nameGridPointer) {
        d.showPointer();
        // Clicks and letters from before the grid was up are not meant for it.
        int x = 0, y = 0;
        d.takePointerClick(x, y);
        d.takeTypedLetter();
    }
    for (;;) {
        d.setPages(1, 0);
        d.clearPage();
        d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
        blink.tick = stepThrough(blink.tick, BLINK_TICKS);
        if (blink.tick == 3)
            blink.phase = stepThrough(blink.phase, BLINK_PHASES);
        PointerDid pointer = playerSettings.nameGridPointer ? followPointer(grid, labels) : PointerDid {};
        bool up = taps.poll(0, d.keyDown(scan::UP)), down = taps.poll(1, d.keyDown(scan::DOWN)),
             right = taps.poll(2, d.keyDown(scan::RIGHT)), left = taps.poll(3, d.keyDown(scan::LEFT));
        grid.moveCursor(up, down, right, left);
        if (up || down || right || left || pointer.moved)
            audio().playSound(SoundId::MENU_CURSOR);
        // Enter acts on the cell the cursor stood on before this frame's arrows.
        if (taps.poll(4, d.keyDown(scan::ENTER)) || pointer.clicked) {
            if (grid.choose(labels)) {
                waitWhileAnyDown({ scan::ENTER });
                if (playerSettings.nameGridPointer)
                    d.hidePointer();
                return grid.finishedName();
            }
            audio().playSound(SoundId::GRID_LETTER);
        }
        // No repeat: each press moves or acts once.
        taps.waitForRelease();
        grid.takeSelection();
        drawGrid(grid, labels, blink);
        showFrame();
    }
}
