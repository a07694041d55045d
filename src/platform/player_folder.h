#pragma once
#include <string>

// The player's own folder for what the game writes when it cannot write beside
// its data, and for the player's settings: $XDG_DATA_HOME/niblo, by default
// ~/.local/share/niblo. Empty when there is none. Not created here.
std::string playerFolder();
// A run that names its player's folder (the headless runner's --player), or has
// none at all (the empty string): the environment is not read after this.
void setPlayerFolder(const std::string& folder);
