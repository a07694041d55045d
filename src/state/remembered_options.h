#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "state/settings.h"

// The options screen's values kept in the player's folder, in a file of their own
// so that the player's commented niblo.ini is never rewritten by the game.
constexpr const char* REMEMBERED_OPTIONS_FILE = "options.ini";

// The options as the file holds them.
std::string rememberedOptionsText(const Settings& from);
// Reads the file's text over `into`; on any bad line `into` is left as it was and
// the lines are named in the returned list.
std::vector<std::string> parseRememberedOptions(std::string_view text, Settings& into);
// The file of the player's folder, when both are there, over `settings`; what is
// wrong is named on standard error.
void readRememberedOptions();
// Writes the options whole or not at all; nothing without a player's folder.
void writeRememberedOptions();
