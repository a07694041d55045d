#pragma once
#include <array>
#include <string>

#include "screens/highscore_file.h"

// The screens the menu and the end of a game open.
void showHighscores();
// The table just entered, which could not be saved to `where` ("" when the game
// has nowhere to write), shown as entered with one line that says so.
void showUnsavedHighscores(const std::array<std::string, HIGHSCORE_FIELDS>& fields, const std::string& where);
// That line, the path cut from its front until the line fits the screen.
std::string unsavedTableNotice(const std::string& where);
void showOptions();
void showInstructions();
void showCredits();
void offerHighscoreEntry();
void playEnding();
