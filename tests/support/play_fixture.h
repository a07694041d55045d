#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/display_services.h"
#include "state/frame_record.h"
#include "state/world_records.h"
#include "support/shared_state.h"

// A display whose keys a test holds and releases by hand; retraces and sleeps do
// nothing.
class KeyboardDisplay final : public DisplayServices
{
public:
    std::set<int> held;
    double clock = 43200.0;

    void openScreen(int32_t) override { }
    void hidePointer() override { }
    void waitRetrace() override { clock += 1.0 / 60.0; }
    void sleepMs(int) override { }

protected:
    bool readKey(int scanCode) override { return held.count(scanCode) != 0; }
    double readClock() override { return clock; }
};

// A stage in play without its files: the values a stage load gives, a hand-built
// map, one uneaten food far away, and the hero walking on it.
class PlayTest : public SharedStateTest
{
protected:
    KeyboardDisplay screen;
    // What the steps of a test read their keys and random numbers from.
    FrameRecord play { [this](int scanCode) { return screen.keyDown(scanCode); }, screen.randomGenerator() };

    void SetUp() override;
    // Rows of the map from row 0: '.' is a pit, '#' tile 1, a digit that tile code.
    void setMap(const std::vector<std::string>& rows);
    // The hero walking on a level's line at x.
    void placeHero(float x, int level, Facing facing);
    // Runs updateHero n times with the phases a frame would give.
    void heroFrames(int n);
};

// Seven full rows, the level the pods stand on included.
const std::vector<std::string>& solidMap();
