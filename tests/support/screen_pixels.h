#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/display_services.h"

// What a screen shows, checked against what the game's own drawing would put there.

// Whether every pixel that `draw` lights on an empty page stands on `page` in the
// same colour, and `draw` lights some. Draws on the installed display's work page
// and puts that page back afterwards.
bool shownOn(const Page& page, const std::function<void()>& draw);
// Text drawn with the font sheet at (x, y) (x = CENTRE_X centres it).
bool textShown(const Page& page, int x, int y, std::string_view text);
// A full-screen picture of the game folder as it lands on a page.
Page pictureOf(const std::string& file);
