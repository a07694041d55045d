// The settings file as --write-settings writes it: every line commented out.
#include "state/player_settings.h"

std::string playerSettingsTemplate()
{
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

# The keys. A line lists every input of one of the game's keys and replaces its
# defaults. An input is a key's name (Left, Return, Keypad Enter, Escape, Space, A)
# or a pad button (pad:a, pad:b, pad:start, pad:back, pad:dpleft, ...). The pad's
# left stick always acts as the arrows. The defaults:
# key.up = Up, pad:dpup
# key.down = Down, pad:dpdown
# key.left = Left, pad:dpleft
# key.right = Right, pad:dpright
# key.enter = Return, Keypad Enter, pad:a, pad:start
# key.esc = Escape, pad:b, pad:back
# key.y = Y, pad:a
# key.n = N, pad:b
# key.space = Space
# key.s = S
)";
}
