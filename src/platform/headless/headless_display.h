#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display_services.h"
#include "platform/headless/key_script.h"
#include "platform/scan_codes.h"

// Thrown when the virtual clock passes the end of a headless run.
struct RunEnded {
};

struct ShotRequest {
    int64_t tick = 0;
    std::string file;
    bool taken = false;
    bool failed = false; // taken, but the file could not be written
    int error = 0; // errno of that failure, 0 when none was given
};

// No window and no waiting: retraces and sleeps only move a virtual clock, keys
// come from a script keyed to that clock, so a run repeats exactly.
class HeadlessDisplay final : public DisplayServices
{
public:
    HeadlessDisplay(
        double startSeconds, int64_t tickLimit, std::vector<KeyEvent> keys, std::vector<ShotRequest> shots);

    void openScreen(int32_t screenFlags) override { openedFlags_ = screenFlags; }
    void hidePointer() override { }
    void waitRetrace() override;
    void sleepMs(int ms) override;

    int64_t tick() const { return units_ / UNITS_PER_TICK; }
    // Virtual time since the run began, read without moving the clock (unlike
    // timerSeconds), so that the sound may time itself by it.
    uint64_t elapsedMs() const { return uint64_t(units_ / UNITS_PER_MS); }
    // Keys from elsewhere than the script (an automatic player), when set.
    void setKeySource(std::function<bool(int)> source) { keySource_ = std::move(source); }

    int32_t openedFlags() const { return openedFlags_; }
    int64_t retraces() const { return retraces_; }
    int64_t sleeps() const { return sleeps_; }
    const std::vector<ShotRequest>& shots() const { return shots_; }

    // The clock counts 1/60000 s, so a tick, a 2 ms sleep and a 0.1 ms key poll
    // are all whole units.
    static constexpr int64_t UNITS_PER_TICK = 1000;
    static constexpr int64_t UNITS_PER_MS = 60;
    static constexpr int64_t UNITS_PER_KEY_POLL = 6;

protected:
    bool readKey(int scanCode) override;
    bool readSetupKey() override;
    double readClock() override;
    bool readPointerClick(int& x, int& y) override;
    char readTypedLetter() override;
    int readPressedInput() override;

private:
    void advance(int64_t units);

    double startSeconds_;
    int64_t limitUnits_;
    int64_t units_ = 0;
    int32_t openedFlags_ = 0;
    int64_t retraces_ = 0;
    int64_t sleeps_ = 0;
    std::vector<KeyEvent> keys_;
    size_t nextKey_ = 0;
    std::vector<ShotRequest> shots_;
    std::array<bool, scan::COUNT> held_ {};
    const KeyEvent* click_ = nullptr; // the last click of the script not yet taken
    char typed_ = 0;
    int pressed_ = 0; // the key position a script last pressed, not yet taken
    std::function<bool(int)> keySource_;
};
