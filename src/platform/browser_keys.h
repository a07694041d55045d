#pragma once
#include <string_view>

// A browser's names for keys, as the game reads them.

// The PC set-1 scan code of the key a KeyboardEvent's `code` names (its place on
// the keyboard, whatever the layout), as the window reads the same key; 0 for
// keys the game never knew.
int pcScanCodeOfBrowserKey(std::string_view code);
// A small number for each key the table knows, below 128; -1 for others.
int browserKeySlot(std::string_view code);
// The letter or digit a KeyboardEvent's `key` types, in capitals; 0 for none.
char typedLetterOfBrowserKey(std::string_view key);
