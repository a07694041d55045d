#pragma once

// The setup screen: every help, the sound and the picture, over whatever screen
// is showing, with that screen's game standing still beneath it.

// Opens the setup screen when F1 is down; back to the screen beneath once it is
// closed. Called between any two frames.
void openSetupOnKey();
// The setup screen's own loop, until Esc or F1 closes it.
void runSetupScreen();
