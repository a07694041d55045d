#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/headless/headless_display.h"
#include "state/active_screen.h"
#include "support/shared_state.h"
#include "support/test_support.h"

// A screen of the game run in-process, in a copy of the game folder, on a headless
// display with scripted keys: the sheets, palette and settings as start-up leaves
// them, and what the screen showed kept by tick.
class ScreenTest : public SharedStateTest
{
protected:
    struct Shown {
        Page page;
        int32_t wavePhase; // the bob of the text screens follows it
    };

    TempFolder folder;
    std::unique_ptr<HeadlessDisplay> headless;
    std::vector<KeyEvent> keys;
    std::map<int64_t, ScreenName> screens; // every frame's screen
    std::map<int64_t, Shown> shown; // the pictures of the ticks asked for
    bool returned = false; // the screen returned before the ticks ran out

    void SetUp() override;
    void TearDown() override;
    // A key down at a tick for some frames.
    void press(int64_t tick, int scanCode, int64_t frames = 1);
    // Runs `screen` with the keys pressed so far until it returns or `ticks` pass,
    // keeping the pictures shown at `keep`; the keys are used up.
    void run(const std::function<void()>& screen, int64_t ticks, const std::set<int64_t>& keep);
};
