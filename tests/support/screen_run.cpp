/*
 * Runs one screen function in-process with scripted keys and records what it showed. press queues
 * key events, and run hands them to a new display whose retrace callback notes the active screen
 * at each tick and copies the page at the ticks asked for.
 */
#include "support/screen_run.h"

#include <algorithm>

#include "display/palette.h"
#include "display/sheet_file.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"
#include "support/headless_run.h"

void ScreenTest::SetUp()
{
    SharedStateTest::SetUp();
    copyGameFolder(".");
    headless = std::make_unique<HeadlessDisplay>(
        43200.0, 1, std::vector<KeyEvent> {}, std::vector<ShotRequest> {});
    installDisplay(headless.get());
    game.dataDir = "";
    mainSheet.fileName = "Graphic/MAIN.spr";
    loadSheet(mainSheet);
    fontSheet.fileName = "PFONT1.FNT";
    loadSheet(fontSheet);
    setSettingDefaults();
    loadPalette(settings.paletteFile);
}

void ScreenTest::TearDown()
{
    // The installed pointer is dropped before the fixture destroys the display it points to.
    installDisplay(nullptr);
    SharedStateTest::TearDown();
}

void ScreenTest::press(int64_t tick, int scanCode, int64_t frames)
{
    keys.push_back({ tick, scanCode, true });
    keys.push_back({ tick + frames, scanCode, false });
}

void ScreenTest::run(const std::function<void()>& screen, int64_t ticks, const std::set<int64_t>& keep)
{
    // Keys may be queued in any order. Stability keeps events of one tick in the order queued, so
    // pressing a key at 5 and again at 6 releases it before the second press.
    std::stable_sort(
        keys.begin(), keys.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.tick < b.tick; });
    headless
        = std::make_unique<HeadlessDisplay>(43200.0, ticks, std::move(keys), std::vector<ShotRequest> {});
    keys.clear();
    headless->setAfterRetrace([&](DisplayServices& d) {
        const int64_t tick = headless->tick();
        screens[tick] = activeScreen;
        if (keep.count(tick))
            shown[tick] = { d.visiblePage(), game.wavePhase };
    });
    installDisplay(headless.get());
    screens.clear();
    shown.clear();
    returned = false;
    try {
        screen();
        // RunEnded skips this line, so the flag stays false when the ticks run out first.
        returned = true;
    } catch (const RunEnded&) {
    }
    // The callback refers to this call's arguments and must not outlive it.
    headless->setAfterRetrace(nullptr);
}
