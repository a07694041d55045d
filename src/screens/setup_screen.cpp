// The setup screen: the helps, the sound and the picture, kept in niblo.ini.
#include "screens/setup_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "display/font.h"
#include "display/frame_loop.h"
#include "display/kept_picture.h"
#include "display/palette.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/game_keys.h"
#include "platform/key_positions.h"
#include "platform/player_folder.h"
#include "platform/recording_viewer.h"
#include "platform/scan_codes.h"
#include "screens/highscore_file.h"
#include "screens/kept_games.h"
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
constexpr int FIRST_ROW_Y = 24;
constexpr int ROW_HEIGHT = 9;
constexpr int HELP_Y = 169;
constexpr int FILES_Y = 180;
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
    void (*act)() = nullptr; // what Enter does on a row that keeps no setting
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

void toggleFullScreen()
{
    display().toggleFullScreen();
}

constexpr std::array<Row, 16> ROWS { {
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
    { "VIBRATION", &PlayerSettings::vibration, OptionRow::BACK, "a pulse on a death and a pod turned red" },
    { "MENU DEMO", &PlayerSettings::menuDemo, OptionRow::BACK, "a game shown when the menu waits idle" },
    { "", nullptr, OptionRow::VOLUME, "Left and Right step the sound's volume" },
    { "", nullptr, OptionRow::MUSIC, "the music of the menu and the worlds" },
    { "", nullptr, OptionRow::DETAIL_LEVEL, "the backdrops' far layers, or plain colour" },
    { "", nullptr, OptionRow::PALETTE, "the colours as drawn, or lifted toward white" },
    { "KEYS", nullptr, OptionRow::BACK, "a new key or pad button for each of the game's keys" },
    { "FULL SCREEN (F11)", nullptr, OptionRow::BACK, "the whole screen, or back (also F11)", nullptr,
        toggleFullScreen },
    { "REPLAYS", nullptr, OptionRow::BACK, "watch the table's games and the last three" },
    { "CLOSE", nullptr, OptionRow::BACK, "back to where the game stood (Esc, F1)" },
} };

constexpr int CLOSE_ROW = int(ROWS.size()) - 1;
constexpr int rowLabelled(std::string_view label)
{
    for (size_t row = 0; row < ROWS.size(); ++row)
        if (ROWS[row].label == label)
            return int(row);
    return -1;
}
constexpr int KEYS_ROW = rowLabelled("KEYS");
static_assert(KEYS_ROW >= 0);
constexpr int REPLAYS_ROW = rowLabelled("REPLAYS");
static_assert(REPLAYS_ROW >= 0);
// The key panel: the game keys, then these two.
constexpr int DEFAULT_KEYS_ROW = GAME_KEY_COUNT;
constexpr int KEYS_BACK_ROW = GAME_KEY_COUNT + 1;
constexpr int KEY_INPUTS_X = ROW_X + 50;
// Escape leaves a key as it was rather than giving it.
constexpr int ESCAPE_POSITION = keyPositionNamed("Escape");

// What the screen beneath showed, put back as it was when setup closes.
struct Beneath {
    KeptPicture picture;
    ScreenName screen = ScreenName::MENU;
};

Beneath keepBeneath()
{
    return { keepPicture(), activeScreen };
}

// Its colours are the kept ones unless the palette was changed here.
void putBack(const Beneath& kept, bool paletteChanged)
{
    putBackPicture(kept.picture, !paletteChanged);
    activeScreen = kept.screen;
    display().setLocalRows(1, 0);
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

enum class Cut { FRONT, END };

// A text cut to fit `width`, "..." where it was cut: a folder keeps its end, a
// list of keys its start.
std::string fitted(std::string text, int width = LINE_WIDTH, Cut cut = Cut::FRONT)
{
    while (text.size() > 4 && textAdvance(text, fontSheet) > width)
        text = cut == Cut::FRONT ? "..." + text.substr(4) : text.substr(0, text.size() - 4) + "...";
    return text;
}

void drawPanel(const Beneath& kept, const char* title)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.workPage() = kept.picture.pages[size_t(0)];
    const ShownColours shown = d.shownColours();
    fillBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, nearestPaletteEntry(shown, PANEL_FRAME, 1));
    fillBox(PANEL_LEFT + 2, PANEL_TOP + 2, PANEL_RIGHT - 2, PANEL_BOTTOM - 2,
        nearestPaletteEntry(shown, PANEL_FILL, 1));
    drawTextAt(CENTRE_X, PANEL_TOP + 6, title);
}

void drawSetup(int selected, const Beneath& kept)
{
    drawPanel(kept, "SETUP");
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
    // Keys already down press nothing until they come up again.
    void settle()
    {
        for (int code :
            { scan::ESC, scan::F1, scan::ENTER, scan::SPACE, scan::UP, scan::DOWN, scan::LEFT, scan::RIGHT })
            held[size_t(code)] = display().keyDown(code);
    }
    // Up or Down, as a step through `rows` rows from `selected`, with its sound.
    int moved(int selected, int rows)
    {
        int step = (pressed(scan::DOWN) ? 1 : 0) - (pressed(scan::UP) ? 1 : 0);
        if (step == 0)
            return selected;
        audio().playSound(SoundId::MENU_CURSOR);
        return (selected + step + rows) % rows;
    }
};

// The row of the `rows` under a click on the panel, or -1; a click anywhere else
// is taken and gone.
int clickedRow(int rows)
{
    int x = 0, y = 0;
    if (!display().takePointerClick(x, y) || x < PANEL_LEFT || x > PANEL_RIGHT || y < FIRST_ROW_Y)
        return -1;
    int row = (y - FIRST_ROW_Y) / ROW_HEIGHT;
    return row < rows ? row : -1;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "ENTER, Y" of the game keys in a set.
std::string gameKeyList(GameKeySet set)
{
    std::string list;
    for (int k = 0; k < GAME_KEY_COUNT; ++k)
        if (set & 1u << k)
            list.append(list.empty() ? "" : ", ").append(upper(GAME_KEYS[size_t(k)].name));
    return list;
}

// The key panel as it stands: each game key's inputs, a mark by those that share
// one with another game key, and the line under them.
void drawKeys(int selected, const Beneath& kept, const std::string& line)
{
    drawPanel(kept, "KEYS");
    MappedKeys* keys = display().playerKeys();
    for (int k = 0; k < GAME_KEY_COUNT; ++k) {
        std::string_view name = GAME_KEYS[size_t(k)].name;
        int y = FIRST_ROW_Y + ROW_HEIGHT * k;
        drawTextAt(ROW_X, y, upper(name));
        if (!keys)
            continue;
        if (keys->map().sharing(name))
            drawTextAt(ROW_X - 24, y, "!");
        std::string inputs = fitted(keys->map().inputsOf(name), PANEL_RIGHT - 8 - KEY_INPUTS_X, Cut::END);
        drawTextAt(KEY_INPUTS_X, y, inputs.empty() ? "(none)" : inputs);
    }
    drawTextAt(ROW_X, FIRST_ROW_Y + ROW_HEIGHT * DEFAULT_KEYS_ROW, "KEYS AS THEY CAME");
    drawTextAt(ROW_X, FIRST_ROW_Y + ROW_HEIGHT * KEYS_BACK_ROW, "BACK");
    drawTextAt(ROW_X - 14, FIRST_ROW_Y + ROW_HEIGHT * selected, ">");
    drawTextAt(CENTRE_X, HELP_Y, fitted(line));
}

// The line under the key panel for a row when nothing else is to be said.
std::string keyRowLine(int selected)
{
    if (selected == DEFAULT_KEYS_ROW)
        return "every game key back to the keys it came with";
    if (selected == KEYS_BACK_ROW)
        return "back to setup";
    MappedKeys* keys = display().playerKeys();
    std::string_view name = GAME_KEYS[size_t(selected)].name;
    if (GameKeySet shared = keys ? keys->map().sharing(name) : 0)
        return "! shares a key with " + gameKeyList(shared);
    return "Enter, then press the new key or button";
}

// A pressed input given to a game key: what the player is told.
std::string giveKey(int k, int pressed)
{
    MappedKeys* keys = display().playerKeys();
    if (!keys)
        return {};
    std::string_view name = GAME_KEYS[size_t(k)].name;
    GameKeySet before = keys->map().keysOfPressed(pressed);
    std::string error = keys->map().give(name, pressed);
    if (!error.empty())
        return error;
    GameKeySet lost = GameKeySet(before & ~keys->map().keysOfPressed(pressed));
    if (lost)
        return "that key no longer gives " + gameKeyList(lost);
    return keyRowLine(k);
}

struct KeysPanelEnd {
    bool changed = false;
    bool closeSetup = false; // F1 closes setup from the key panel too
};

// The key panel until BACK, Esc or F1.
KeysPanelEnd runKeysPanel(Presses& keys, const Beneath& kept)
{
    DisplayServices& d = display();
    int selected = 0, waiting = -1; // waiting: the game key whose new input is awaited
    bool changed = false;
    std::string line = keyRowLine(selected);
    keys.settle();
    for (;;) {
        drawKeys(selected, kept,
            waiting >= 0 ? "PRESS A KEY OR BUTTON FOR " + upper(GAME_KEYS[size_t(waiting)].name) : line);
        if (waiting >= 0)
            drawTextAt(CENTRE_X, FILES_Y, "Esc leaves it as it was");
        d.copyPage();
        d.waitRetrace();
        if (waiting >= 0) {
            int pressed = d.takePressedInput();
            if (pressed == 0)
                continue;
            if (pressed == ESCAPE_POSITION) {
                line = keyRowLine(waiting);
            } else {
                audio().playSound(SoundId::MENU_SELECT);
                line = giveKey(waiting, pressed);
                changed = true;
            }
            waiting = -1;
            keys.settle();
            continue;
        }
        if (keys.pressed(scan::F1))
            return { changed, true };
        if (keys.pressed(scan::ESC))
            return { changed, false };
        int clicked = clickedRow(KEYS_BACK_ROW + 1);
        if (int now = clicked >= 0 ? clicked : keys.moved(selected, KEYS_BACK_ROW + 1); now != selected) {
            selected = now;
            line = keyRowLine(selected);
        }
        if (!(keys.pressed(scan::ENTER) || keys.pressed(scan::SPACE) || clicked >= 0))
            continue;
        audio().playSound(SoundId::MENU_SELECT);
        if (selected == KEYS_BACK_ROW)
            return { changed, false };
        if (selected == DEFAULT_KEYS_ROW) {
            if (MappedKeys* mapped = d.playerKeys())
                mapped->map().reset();
            changed = true;
            line = "every game key as it came";
            keys.settle();
            continue;
        }
        // Whatever was pressed before now is not the answer.
        d.takePressedInput();
        waiting = selected;
    }
}

// The kept games, one a row, and BACK; Enter plays the chosen one in the viewer.
bool runReplaysPanel(Presses& keys, const Beneath& kept)
{
    DisplayServices& d = display();
    const std::array<KeptGame, KEPT_GAME_ROWS> games = keptGames();
    constexpr int BACK_ROW = KEPT_GAME_ROWS;
    int selected = 0;
    std::string line = "Enter plays the game";
    keys.settle();
    for (;;) {
        drawPanel(kept, "REPLAYS");
        for (int row = 0; row < BACK_ROW; ++row) {
            const KeptGame& game = games[size_t(row)];
            drawTextAt(
                ROW_X, FIRST_ROW_Y + ROW_HEIGHT * row, fitted(game.label + (game.path.empty() ? " -" : "")));
        }
        drawTextAt(ROW_X, FIRST_ROW_Y + ROW_HEIGHT * BACK_ROW, "BACK");
        drawTextAt(ROW_X - 14, FIRST_ROW_Y + ROW_HEIGHT * selected, ">");
        drawTextAt(CENTRE_X, HELP_Y, fitted(line));
        d.copyPage();
        d.waitRetrace();
        if (keys.pressed(scan::F1))
            return true;
        if (keys.pressed(scan::ESC))
            return false;
        int clicked = clickedRow(BACK_ROW + 1);
        selected = clicked >= 0 ? clicked : keys.moved(selected, BACK_ROW + 1);
        if (!(keys.pressed(scan::ENTER) || keys.pressed(scan::SPACE) || clicked >= 0))
            continue;
        audio().playSound(SoundId::MENU_SELECT);
        if (selected == BACK_ROW)
            return false;
        const std::string& path = games[size_t(selected)].path;
        std::string trouble = path.empty() ? "no game kept there" : watchRecording(path);
        line = trouble.empty() ? "Enter plays the game" : trouble;
        keys.settle();
    }
}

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
        audio().setPulses(playerSettings.vibration);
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

struct Changes {
    bool palette = false;
    bool helps = false; // or keys: niblo.ini to be written
};

// The selected row's keys of one frame; true when setup is to close.
bool actOnRow(int selected, bool clicked, Presses& keys, const Beneath& kept, Changes& changes)
{
    const Row& row = ROWS[size_t(selected)];
    bool enter = keys.pressed(scan::ENTER) || keys.pressed(scan::SPACE) || clicked;
    bool left = keys.pressed(scan::LEFT);
    bool sideways = keys.pressed(scan::RIGHT) || left;
    if (enter && selected == CLOSE_ROW)
        return true;
    if (enter && selected == KEYS_ROW) {
        audio().playSound(SoundId::MENU_SELECT);
        KeysPanelEnd end = runKeysPanel(keys, kept);
        changes.helps = end.changed || changes.helps;
        keys.settle();
        return end.closeSetup;
    }
    if (enter && selected == REPLAYS_ROW) {
        audio().playSound(SoundId::MENU_SELECT);
        bool close = runReplaysPanel(keys, kept);
        keys.settle();
        return close;
    }
    if (row.act) {
        if (enter) {
            audio().playSound(SoundId::MENU_SELECT);
            row.act();
        }
        return false;
    }
    if ((enter || sideways) && selected != CLOSE_ROW && selected != KEYS_ROW && selected != REPLAYS_ROW) {
        audio().playSound(SoundId::MENU_SELECT);
        changes.palette = change(row, left) || changes.palette;
        changes.helps = changes.helps || row.help || row.own;
    }
    return false;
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

namespace
{

int32_t openings = 0;

} // namespace

int32_t setupOpenings()
{
    return openings;
}

void runSetupScreen()
{
    ++openings;
    DisplayServices& d = display();
    const Beneath kept = keepBeneath();
    activeScreen = ScreenName::SETUP;
    // The panel shows this machine's folder and keys: no replay elsewhere could
    // show the same.
    d.setLocalRows(PANEL_TOP, PANEL_BOTTOM);
    Presses keys;
    bool hintWasShowing = setupHintShowing;
    // The key that opened it is already down: it closes setup only once pressed again.
    keys.held[scan::F1] = true;
    keys.held[scan::ENTER] = d.keyDown(scan::ENTER);
    // A click from before setup opened is not meant for it.
    clickedRow(0);
    d.showPointer();
    int selected = 0;
    Changes changes;
    for (;;) {
        drawSetup(selected, kept);
        d.copyPage();
        d.waitRetrace();
        if (keys.pressed(scan::ESC) || keys.pressed(scan::F1))
            break;
        selected = keys.moved(selected, int(ROWS.size()));
        int clicked = clickedRow(int(ROWS.size()));
        if (clicked >= 0)
            selected = clicked;
        if (actOnRow(selected, clicked >= 0, keys, kept, changes))
            break;
    }
    waitWhileAnyDown({ scan::ESC, scan::F1, scan::ENTER, scan::SPACE });
    clickedRow(0);
    // Only the name grid's pointer stays.
    if (kept.screen != ScreenName::NAME_ENTRY || !playerSettings.nameGridPointer)
        d.hidePointer();
    // Written once setup has been seen, so that the hint does not show again.
    setupHintShowing = false;
    if (changes.helps || hintWasShowing) {
        std::string error = writePlayerSettings();
        if (!error.empty())
            std::fprintf(stderr, "niblo: the settings could not be kept: %s\n", error.c_str());
    }
    putBack(kept, changes.palette);
}

void openSetupOnKey()
{
    if (display().setupKeyDown())
        runSetupScreen();
}
