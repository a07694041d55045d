#pragma once
#include <functional>

#include "platform/headless/headless_display.h"
#include "stages/stage_catalogue.h"
#include "state/settings.h"
#include "support/test_support.h"

// A copy of the game folder as the working folder, the settings' defaults, and a
// stage put into play. Entering it runs the data check and the intro, which a
// scripted Enter at tick 5 dismisses.
struct LoadedStage {
    TempFolder folder;
    HeadlessDisplay display { 43200.0, 1 << 30, { { 5, scan::ENTER, true }, { 6, scan::ENTER, false } }, {} };

    explicit LoadedStage(int stage, int mode = LOAD_RESTART, DetailLevel detail = DetailLevel::FULL);
};
