#pragma once
#include <initializer_list>

// What every screen's frame loop shares.

// Writes "screenshot<n>.bmp" where the game writes its files and counts on; a
// file that cannot be written is not reported.
void takeScreenshot();
// S takes one screenshot however long it is held.
void takeScreenshotOnS();
// Every frame loop ends the same way: page to screen, retrace, the optional sleep.
void showFrame();
bool anyKeyDown(std::initializer_list<int> scanCodes);
// Keys are polled, not queued: a screen waits for the key that opened it to go up.
void waitWhileAnyDown(std::initializer_list<int> scanCodes);
