#pragma once
#include <string>

#include "state/active_screen.h"

// How every menu sub-screen opens: named, Enter and Space let go (they opened
// it), a clean page and its picture loaded.
void openTextScreen(ScreenName screen, const std::string& picture);
