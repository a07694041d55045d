#pragma once
#include <cstdint>
#include <string>

// The full-screen picture a menu or text screen draws on: loaded onto the work
// page and captured into bgLayer1, then the palette the settings name (the
// picture's own colours are dropped).
void loadBackdrop(const std::string& file);
// The main menu's picture back in bgLayer1, as every sub-screen leaves it.
void restoreMenuBackdrop();
// The picture every text screen scrolls or stands on.
constexpr const char* TEXT_SCREEN_PICTURE = "Graphic/INST1.bgr";
// bgLayer1 twice side by side, scrolled left 2 pixels a frame; it wraps every 160
// frames without a seam.
void drawScrollingBackdrop(int32_t& scrollX);
