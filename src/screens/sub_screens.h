#pragma once

// The screens the menu and the end of a game open.
void showHighscores();
void showOptions();
void showInstructions();
void showCredits();
void offerHighscoreEntry();
void playEnding();
