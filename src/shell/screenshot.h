#pragma once

// Writes "screenshot<n>.bmp" in the working folder and counts on; a file that
// cannot be written is not reported.
void takeScreenshot();
// Every frame loop ends the same way: page to screen, retrace, the optional sleep.
void showFrame();
