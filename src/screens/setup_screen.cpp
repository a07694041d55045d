// The setup screen: the helps, the sound and the picture, kept in niblo.ini.
#include "screens/setup_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "display/font.h"
#include "display/frame_loop.h"
#include "display/palette.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/player_folder.h"
#include "platform/scan_codes.h"
#include "screens/highscore_file.h"
#include "screens/options.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"
#include "state/remembered_options.h"
#include "state/settings.h"

namespace
{

constexpr int PANEL_LEFT = 12, PANEL_TOP = 8, PANEL_RIGHT = 307, PANEL_BOTTOM = 191;
constexpr int ROW_X = 40;
constexpr int FIRST_ROW_Y = 30;
constexpr int ROW_HEIGHT = 10;
constexpr int HELP_Y = 148;
constexpr int FILES_Y = 172;
constexpr int LINE_WIDTH = PANEL_RIGHT - PANEL_LEFT - 16;

// A row that is neither a switch nor an option: its text and its step.
struct OwnRow {
    std::string (*text)();
    void (*step)(bool left);
};

struct Row {
    const char* label;
    bool PlayerSettings::*help; // a help's switch, or null
    OptionRow option; // an option's row when help is null (BACK: closes)
    const char* says; // one line on what it does
    const OwnRow* own = nullptr; // when set, the row is its own
};

// Off, then each stage a game here has reached, then off again.
constexpr OwnRow PRACTICE_ROW {
    [] {
        int32_t stage = playerSettings.practice;
        return std::string("PRACTICE: ") + (stage == 0 ? "OFF" : "STAGE " + std::to_string(stage));
    },
    [](bool left) {
        int32_t& stage = playerSettings.practice;
        int32_t choices = playerSettings.reached + 1;
        stage = (stage + (left ? -1 : 1) + choices) % choices;
    },
};

constexpr std::array<Row, 11> ROWS { {
    { "POD MARKERS", &PlayerSettings::podMarkers, OptionRow::BACK,
        "both pods' colours beside the status line" },
    { "RATE COUNTER", &PlayerSettings::rateCounter, OptionRow::BACK, "the frames a second on the playfield" },
    { "REMEMBER TAPS", &PlayerSettings::rememberTaps, OptionRow::BACK,
        "keys tapped while a cursor glides act after" },
    { "NAME GRID POINTER", &PlayerSettings::nameGridPointer, OptionRow::BACK,
        "click or type letters on the name grid" },
    { "REMEMBER OPTIONS", &PlayerSettings::rememberOptions, OptionRow::BACK,
        "the options kept from one start to the next" },
    { "", nullptr, OptionRow::BACK, "lives kept, no table; or OPTIONS: SLOW", &PRACTICE_ROW },
    { "", nullptr, OptionRow::VOLUME, "Left and Right step the sound's volume" },
    { "", nullptr, OptionRow::MUSIC, "the music of the menu and the worlds" },
    { "", nullptr, OptionRow::DETAIL_LEVEL, "the backdrops' far layers, or plain colour" },
    { "", nullptr, OptionRow::PALETTE, "the colours as drawn, or lifted toward white" },
    { "CLOSE", nullptr, OptionRow::BACK, "back to the game where it stood (Esc, F1)" },
} };

constexpr int CLOSE_ROW = int(ROWS.size()) - 1;

// What the screen beneath showed, put back as it was when setup closes.
struct Beneath {
    std::array<Page, 2> pages {};
    std::array<int32_t, PALETTE_SIZE> palette {};
    ScreenName screen = ScreenName::MENU;
};

Beneath keepBeneath()
{
    DisplayServices& d = display();
    Beneath kept;
    for (int page = 0; page < 2; ++page) {
        d.setPages(page, 0);
        kept.pages[size_t(page)] = d.workPage();
    }
    for (int i = 0; i < PALETTE_SIZE; ++i)
        kept.palette[size_t(i)] = d.paletteEntry(i);
    kept.screen = activeScreen;
    return kept;
}

void putBack(const Beneath& kept, bool paletteChanged)
{
    DisplayServices& d = display();
    for (int page = 0; page < 2; ++page) {
        d.setPages(page, 0);
        d.workPage() = kept.pages[size_t(page)];
    }
    // The game's own frame sets its pages again; its colours are the kept ones
    // unless the palette was changed here.
    d.setPages(1, 0);
    if (!paletteChanged)
        for (int i = 0; i < PALETTE_SIZE; ++i)
            d.setPaletteEntry(i, kept.palette[size_t(i)]);
    activeScreen = kept.screen;
}

std::string rowText(const Row& row)
{
    if (row.own)
        return row.own->text();
    if (row.help)
        return std::string(row.label) + ": " + (playerSettings.*row.help ? "ON" : "OFF");
    if (row.option == OptionRow::BACK)
        return row.label;
    return optionRowText(row.option);
}

// The menu's panel: a night blue inside an orange frame, as near as the colours
// showing come (0 is left out: it is the sprites' transparent black).
constexpr uint32_t PANEL_FILL = 0x14122A;
constexpr uint32_t PANEL_FRAME = 0xE08A30;

void fillBox(int left, int top, int right, int bottom, uint8_t colour)
{
    Page& page = display().workPage();
    for (int y = top; y <= bottom; ++y)
        std::fill_n(page.begin() + y * SCREEN_WIDTH + left, right - left + 1, colour);
}

// A text cut from its front to fit the panel.
std::string fitted(std::string text)
{
    while (text.size() > 4 && textAdvance(text, fontSheet) > LINE_WIDTH)
        text = "..." + text.substr(4);
    return text;
}

void drawSetup(int selected, const Beneath& kept)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.workPage() = kept.pages[size_t(0)];
    const ShownColours shown = d.shownColours();
    fillBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, nearestPaletteEntry(shown, PANEL_FRAME, 1));
    fillBox(PANEL_LEFT + 2, PANEL_TOP + 2, PANEL_RIGHT - 2, PANEL_BOTTOM - 2,
        nearestPaletteEntry(shown, PANEL_FILL, 1));
    drawTextAt(CENTRE_X, PANEL_TOP + 6, "SETUP");
    for (int row = 0; row < int(ROWS.size()); ++row)
        drawTextAt(ROW_X, FIRST_ROW_Y + ROW_HEIGHT * row, rowText(ROWS[size_t(row)]));
    drawTextAt(ROW_X - 14, FIRST_ROW_Y + ROW_HEIGHT * selected, ">");
    drawTextAt(CENTRE_X, HELP_Y, fitted(ROWS[size_t(selected)].says));
    std::string folder = playerFolder();
    drawTextAt(CENTRE_X, FILES_Y, fitted(folder.empty() ? "no folder for your files" : "files: " + folder));
}

// A key's press, once however long it is held.
struct Presses {
    std::array<bool, scan::COUNT> held {};
    bool pressed(int code)
    {
        bool down = display().keyDown(code);
        bool began = down && !held[size_t(code)];
        held[size_t(code)] = down;
        return began;
    }
};

// Changes the row's setting (the volume down with Left, up otherwise); true when
// the palette changed.
bool change(const Row& row, bool left)
{
    if (row.own) {
        row.own->step(left);
        return false;
    }
    if (row.help) {
        playerSettings.*row.help = !(playerSettings.*row.help);
        return false;
    }
    if (row.option == OptionRow::VOLUME) {
        settings.volume = std::clamp(settings.volume + (left ? -1 : 1), 0, VOLUME_STEPS);
        applySoundLevels();
    } else {
        changeOption(row.option);
    }
    if (playerSettings.rememberOptions)
        writeRememberedOptions();
    return row.option == OptionRow::PALETTE;
}

} // namespace

bool setupHintShowing = false;

bool firstStartForThePlayer()
{
    std::string folder = playerFolder();
    std::error_code failed;
    return !folder.empty() && !std::filesystem::exists(folder + "/" + PLAYER_SETTINGS_FILE, failed)
        && !std::filesystem::exists(folder + "/" + HIGHSCORE_FILE, failed);
}

void runSetupScreen()
{
    DisplayServices& d = display();
    const Beneath kept = keepBeneath();
    activeScreen = ScreenName::SETUP;
    Presses keys;
    bool hintWasShowing = setupHintShowing;
    // The key that opened it is already down: it closes setup only once pressed again.
    keys.held[scan::F1] = true;
    keys.held[scan::ENTER] = d.keyDown(scan::ENTER);
    int selected = 0;
    bool paletteChanged = false, helpsChanged = false;
    for (;;) {
        drawSetup(selected, kept);
        d.copyPage();
        d.waitRetrace();
        if (keys.pressed(scan::ESC) || keys.pressed(scan::F1))
            break;
        int moved = (keys.pressed(scan::DOWN) ? 1 : 0) - (keys.pressed(scan::UP) ? 1 : 0);
        if (moved != 0) {
            selected = (selected + moved + int(ROWS.size())) % int(ROWS.size());
            audio().playSound(SoundId::MENU_CURSOR);
        }
        const Row& row = ROWS[size_t(selected)];
        bool enter = keys.pressed(scan::ENTER) || keys.pressed(scan::SPACE);
        bool left = keys.pressed(scan::LEFT);
        bool sideways = keys.pressed(scan::RIGHT) || left;
        if (enter && selected == CLOSE_ROW)
            break;
        if ((enter || sideways) && selected != CLOSE_ROW) {
            audio().playSound(SoundId::MENU_SELECT);
            paletteChanged = change(row, left) || paletteChanged;
            helpsChanged = helpsChanged || row.help || row.own;
        }
    }
    waitWhileAnyDown({ scan::ESC, scan::F1, scan::ENTER, scan::SPACE });
    // Written once setup has been seen, so that the hint does not show again.
    setupHintShowing = false;
    if (helpsChanged || hintWasShowing) {
        std::string error = writePlayerSettings();
        if (!error.empty())
            std::fprintf(stderr, "niblo: the settings could not be kept: %s\n", error.c_str());
    }
    putBack(kept, paletteChanged);
}

void openSetupOnKey()
{
    if (display().setupKeyDown())
        runSetupScreen();
}
