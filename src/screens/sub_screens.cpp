#include "screens/sub_screens.h"

// Each returns at once until its screen is built.
void showHighscores() { }

void showOptions() { }

void showInstructions() { }

void showCredits() { }

void offerHighscoreEntry() { }

void playEnding() { }
