#pragma once
#include <string_view>

// The letter or digit a KeyboardEvent's `key` types, in capitals; 0 for none.
char typedLetterOfBrowserKey(std::string_view key);
