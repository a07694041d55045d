// The display without a window: a virtual clock and scripted keys.
#include "platform/headless/headless_display.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/binary_io.h"
#include "platform/bmp_file.h"
#include "platform/key_positions.h"

// Moves a virtual clock with each retrace, sleep and key poll, and hands out the script's keys,
// clicks and letters as it passes their ticks. All of these go through advance, which throws
// RunEnded past the limit, so a loop that only polls keys ends too. The events must come sorted by
// tick, as advance looks only at the next one.
HeadlessDisplay::HeadlessDisplay(
    double startSeconds, int64_t tickLimit, std::vector<KeyEvent> keys, std::vector<ShotRequest> shots)
    : startSeconds_(startSeconds)
    , limitUnits_(std::clamp(tickLimit, int64_t(-1), INT64_MAX / UNITS_PER_TICK) * UNITS_PER_TICK)
    , keys_(std::move(keys))
    , shots_(std::move(shots))
{
}

void HeadlessDisplay::advance(int64_t units)
{
    units_ += units;
    // Compared in ticks: a script's tick times the units could overflow.
    while (nextKey_ < keys_.size() && keys_[nextKey_].tick <= units_ / UNITS_PER_TICK) {
        // click_ keeps a pointer into keys_, so that vector must not change during the run.
        const KeyEvent& event = keys_[nextKey_++];
        if (event.kind == KeyEvent::Kind::CLICK)
            click_ = &event;
        else if (event.kind == KeyEvent::Kind::TYPE)
            typed_ = event.letter;
        else {
            held_[size_t(event.scanCode)] = event.down;
            if (event.down)
                pressed_ = usbCodeOfScanCode(event.scanCode);
        }
    }
    if (units_ > limitUnits_)
        throw RunEnded {};
}

void HeadlessDisplay::waitRetrace()
{
    ++retraces_;
    // On to the next whole tick, whatever the polls used: from 1006 units it adds 994, from 2000 a
    // full 1000.
    advance(UNITS_PER_TICK - units_ % UNITS_PER_TICK);
    // A shot due on the limit's own tick is still taken, since advance throws only beyond it.
    for (ShotRequest& shot : shots_) {
        if (shot.taken || tick() < shot.tick)
            continue;
        // Cleared first, so an older errno is not reported as this shot's.
        errno = 0;
        shot.failed = !writeFileBytes(shot.file, encodeScreenBmp(visiblePage(), shownColours()));
        shot.error = shot.failed ? errno : 0;
        shot.taken = true;
    }
    afterRetrace();
}

bool HeadlessDisplay::readKey(int scanCode)
{
    advance(UNITS_PER_KEY_POLL);
    if (keySource_)
        return keySource_(scanCode);
    return scanCode > 0 && scanCode < scan::COUNT && held_[size_t(scanCode)];
}

// Held by a key script only; the automatic player never opens setup.
bool HeadlessDisplay::readSetupKey()
{
    return !keySource_ && held_[size_t(SETUP_KEY)];
}

double HeadlessDisplay::readClock()
{
    return startSeconds_ + double(units_) / double(60 * UNITS_PER_TICK);
}

void HeadlessDisplay::sleepMs(int ms)
{
    ++sleeps_;
    advance(int64_t(ms > 0 ? ms : 0) * UNITS_PER_MS);
}

bool HeadlessDisplay::readPointerClick(int& x, int& y)
{
    if (!click_)
        return false;
    x = click_->x, y = click_->y;
    click_ = nullptr;
    return true;
}

int HeadlessDisplay::readPressedInput()
{
    return keySource_ ? 0 : std::exchange(pressed_, 0);
}

char HeadlessDisplay::readTypedLetter()
{
    return std::exchange(typed_, 0);
}
