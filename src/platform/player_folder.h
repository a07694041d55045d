#pragma once
#include <string>

// The player's own folder for what the game writes when it cannot write beside
// its data, and for the player's settings: $XDG_DATA_HOME/niblo, by default
// ~/.local/share/niblo. Empty when neither variable is set. Not created here.
std::string playerFolder();
