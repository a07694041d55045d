// The settings file as --write-settings writes it: every line commented out.
#include "platform/game_keys.h"
#include "platform/key_positions.h"
#include "state/player_settings.h"

namespace
{

// "# key.up = Up, Keypad 8, pad:dpup": every input that gives the key until a
// line says otherwise, the main key before the keypad's, so that the line as
// written changes nothing.
std::string defaultKeyLine(const GameKey& key)
{
    // Two lists, because KEY_POSITIONS may give the keypad's input first while the line must name
    // the main key first.
    std::string keys, keypad;
    for (const KeyPosition& position : KEY_POSITIONS) {
        // Several positions can share a game key's code, and each that has a name is listed; one
        // without a name could not be written in the file.
        if (position.pc != key.pcCode || position.sdlName.empty())
            continue;
        std::string& list = position.sdlName.starts_with("Keypad") ? keypad : keys;
        // The separator goes in front of each name but the first: "Up" alone, then "Up, " and the
        // next.
        list.append(list.empty() ? "" : ", ").append(position.sdlName);
    }
    std::string line = "# key." + std::string(key.name) + " = " + keys;
    if (!keypad.empty())
        line.append(", ").append(keypad);
    // Unused button slots are empty and are left out; the others get the "pad:" prefix.
    for (std::string_view button : key.padButtons)
        if (!button.empty())
            line.append(", pad:").append(button);
    return line + "\n";
}

} // namespace

std::string playerSettingsTemplate()
{
    std::string keyLines;
    // The key lines follow the order of GAME_KEYS and end the text, under its sentence about the
    // defaults.
    for (const GameKey& key : GAME_KEYS)
        keyLines += defaultKeyLine(key);
    // settingsWithLines finds a setting here by a single '#', its exact name and '='. Keep that
    // form, or the setting is appended at the end instead of being switched on in place. The limit
    // of 600 is typed out and has to follow MENU_DEMO_LONGEST_WAIT by hand.
    return R"(# NIBLO: the player's settings. Remove the '#' before a line to use it.
# Each line is a name, an equals sign and a value; '#' starts a comment. A line the
# game cannot read is named on the terminal when the game starts, and skipped.

# Help, each off until turned on here; the game's rules never change.

# The colour of both pods, always shown as two small markers on the status line.
# pod-markers = yes

# The frame rate counter on the playfield (yes shows it, as by default).
# rate-counter = no

# A key pressed while a menu's cursor glides acts when the glide ends.
# remember-taps = yes

# On the name grid, a click on a letter acts as Enter on it, and a typed letter
# moves the cursor to it.
# name-grid-pointer = yes

# The options screen's choices, kept from one start to the next (in options.ini).
# remember-options = yes

# A short pulse of the phone, or a pad's rumble, on a death and on the bounce that
# turns a pod red.
# vibration = yes

# While nobody presses a key on the main menu, it plays a minute of a demo after
# this many seconds (from 1 to 600); any key goes back (no: never).
# menu-demo = no
# menu-demo-wait = 30

# Practice: the game starts at this stage, one a game here has already reached,
# its lives never run out and no score enters the table (no: a game as ever).
# practice = 1

# The highest stage a game here has entered, kept by the game for the practice.
# reached = 1

# The keys. A line lists every input of one of the game's keys and replaces its
# defaults. An input is a key's name (Left, Return, Keypad Enter, Escape, Space, A)
# or a pad button (pad:a, pad:b, pad:start, pad:back, pad:dpleft, ...). The pad's
# left stick always acts as the arrows. The defaults:
)" + keyLines;
}
