// The options screen and what each row changes.
#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "display/menu_motion.h"
#include "display/palette.h"
#include "display/sprite_frames.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/scan_codes.h"
#include "screens/options.h"
#include "screens/sub_screens.h"
#include "screens/text_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"
#include "state/remembered_options.h"
#include "state/settings.h"

namespace
{

constexpr int ROW_X = 80;
constexpr int CURSOR_X = 54;
// Row 1's text is drawn at 40 + 10 * 1, so the cursor starts level with the first row.
constexpr float FIRST_CURSOR_Y = 50.0f;

// One of a pair becomes the other; anything else stays as it is.
template <typename T> void swapPair(T& value, T a, T b)
{
    // The else keeps the change: with two plain ifs, a value just turned from a into b would be
    // turned back at once.
    if (value == a)
        value = b;
    else if (value == b)
        value = a;
}

struct OptionsState {
    GlideCursor cursor { .cursorY = FIRST_CURSOR_Y };
    // Set by an Enter that was acted on and cleared once Enter and Space are both up, so a held
    // key changes a setting once.
    int32_t enterLatch = 0;
    int32_t scrollX = 0;
    int32_t bobX = 0;
};

// Points at showOptions' local state while its loop runs and is null otherwise; it owns nothing.
const OptionsState* shownOptions = nullptr;

// Cleared however the options end, a quit from inside them too.
struct ShownOptions {
    explicit ShownOptions(const OptionsState& s) { shownOptions = &s; }
    ~ShownOptions() { shownOptions = nullptr; }
    // A copy's destructor would clear the pointer while the screen still runs.
    ShownOptions(const ShownOptions&) = delete;
    ShownOptions& operator=(const ShownOptions&) = delete;
};

void drawOptions(OptionsState& s)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.lockScreen();
    if (settings.noSleep == 0)
        d.sleepMs(2);
    d.unlockScreen();
    drawScrollingBackdrop(s.scrollX);
    d.putImage(float(CURSOR_X + s.bobX), s.cursor.cursorY, frameImage(fontSheet, fontFrames::CURSOR),
        PutMode::TRANSPARENT);
    // Row n stands at y 40 + 10n: GAME_SPEED, row 1, at 50 and BACK, row 7, at 110.
    for (int32_t row = 1; row <= OPTION_ROWS; ++row)
        drawTextAt(ROW_X, 40 + 10 * row, optionRowText(OptionRow(row)));
    d.copyPage();
    d.waitRetrace();
}

} // namespace

// Serves the setup screen's option rows too. A two-way setting is tested against one value, so
// anything else shows as the other word.
std::string optionRowText(OptionRow row)
{
    switch (row) {
    case OptionRow::GAME_SPEED:
        return std::string("GAME SPEED: ") + (settings.gameSpeed == GameSpeed::NORMAL ? "NORMAL" : "SLOW");
    case OptionRow::PALETTE:
        return std::string("PALETTE: ") + (settings.paletteFile == "NORMAL.PAL" ? "NORMAL" : "BRIGHT");
    case OptionRow::DETAIL_LEVEL:
        return std::string("DETAIL LEVEL: ")
            + (settings.detailLevel == DetailLevel::FULL ? "FULL" : "STRIPPED");
    case OptionRow::VOLUME:
        // One step is a quarter: volume 3 reads 75%.
        return "VOLUME: " + std::to_string(settings.volume * 25) + "%";
    case OptionRow::MUSIC:
        return std::string("MUSIC: ") + (settings.musicOn == 1 ? "YES" : "NO");
    case OptionRow::SCROLLING:
        return std::string("SCROLLING: ") + (settings.scrollMode == 1 ? "CONTINUOUS" : "LIMITED");
    case OptionRow::BACK:
        return "BACK TO MAIN MENU";
    }
    return "";
}

void changeOption(OptionRow row)
{
    switch (row) {
    case OptionRow::GAME_SPEED:
        swapPair(settings.gameSpeed, GameSpeed::NORMAL, GameSpeed::SLOW);
        break;
    case OptionRow::PALETTE:
        // Both names are made std::string because T must come out the same from all three
        // arguments.
        swapPair(settings.paletteFile, std::string("NORMAL.PAL"), std::string("BRIGHT.PAL"));
        // The two are joined as they are, so any separator has to be part of dataDir already.
        loadPalette(game.dataDir + settings.paletteFile);
        break;
    case OptionRow::DETAIL_LEVEL:
        swapPair(settings.detailLevel, DetailLevel::FULL, DetailLevel::STRIPPED);
        break;
    case OptionRow::VOLUME:
        // Enter can only step upward, so the top step wraps to 0. The setup screen clamps the
        // volume itself and does not come here for it.
        settings.volume = settings.volume >= VOLUME_STEPS ? 0 : settings.volume + 1;
        applySoundLevels();
        break;
    case OptionRow::MUSIC:
        swapPair(settings.musicOn, 1, 0);
        applySoundLevels();
        break;
    case OptionRow::SCROLLING:
        swapPair(settings.scrollMode, 1, 0);
        break;
    case OptionRow::BACK:
        break;
    }
}

void showOptions()
{
    DisplayServices& d = display();
    openTextScreen(ScreenName::OPTIONS, TEXT_SCREEN_PICTURE);
    // Declared before the guard, so it is destroyed after it and shownOptions never points at a
    // dead state.
    OptionsState s;
    ShownOptions shown(s);
    for (;;) {
        stepMenuWave();
        s.bobX = waveOffset(game.wavePhase, s.bobX);
        if (steerGlideCursor(s.cursor, OPTION_ROWS)) {
            if (pressedAfterGlide(s.cursor, d.keyDown(scan::ENTER), GlideKey::ENTER) && s.cursor.moving == 0
                && s.enterLatch == 0) {
                s.enterLatch = 1;
                audio().playSound(SoundId::MENU_SELECT);
                if (OptionRow(s.cursor.selection) == OptionRow::BACK)
                    break;
                changeOption(OptionRow(s.cursor.selection));
                if (playerSettings.rememberOptions)
                    writeRememberedOptions();
            } else if (!anyKeyDown({ scan::ENTER, scan::SPACE })) {
                s.enterLatch = 0;
            }
        }
        drawOptions(s);
    }
    // The Enter that chose BACK has to come up first, or the menu could take the same press as its
    // own.
    waitWhileAnyDown({ scan::ENTER, scan::SPACE });
    d.clearPage();
    restoreMenuBackdrop();
}

OptionsCursor optionsCursor()
{
    if (!shownOptions)
        return {};
    return { shownOptions->cursor.selection, shownOptions->cursor.cursorY };
}
