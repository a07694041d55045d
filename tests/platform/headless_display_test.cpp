/*
 * Runs HeadlessDisplay on its virtual clock, checks the key scripts that feed it, and checks the
 * seeded Random. parseKeyScript turns text into KeyEvents sorted by tick, or fails with a message
 * that names the line. The display takes those events with a start time and a last tick, and makes
 * them visible as its clock reaches them. No real time passes: the clock moves only when a test
 * waits for a retrace, sleeps or polls a key, so the order of calls decides what each one sees.
 */
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>

#include "platform/headless/headless_display.h"
#include "platform/headless/key_script.h"
#include "platform/random.h"
#include "platform/scan_codes.h"

TEST(HeadlessDisplay, VirtualClockMovesByRetracesSleepsAndKeyPolls)
{
    HeadlessDisplay d(100.0, 1000, {}, {});
    EXPECT_DOUBLE_EQ(d.timerSeconds(), 100.0);
    d.sleepMs(2);
    EXPECT_NEAR(d.timerSeconds(), 100.002, 1e-9);
    d.waitRetrace();
    EXPECT_NEAR(d.timerSeconds(), 100.0 + 1.0 / 60.0, 1e-9)
        << "a retrace ends at the next tick, not a tick later";
    // Each poll costs 0.0001 s, so a loop that only reads keys still moves the clock on and can
    // reach the run's end.
    d.keyDown(scan::ESC);
    EXPECT_NEAR(d.timerSeconds(), 100.0 + 1.0 / 60.0 + 0.0001, 1e-9);
    d.waitRetrace();
    EXPECT_EQ(d.tick(), 2);
}

TEST(HeadlessDisplay, KeysFollowTheScriptAndTheRunEndsPastItsLimit)
{
    std::vector<KeyEvent> keys;
    std::string error;
    // The lines are out of order on purpose. The second press, at tick 4, falls while the key is
    // already down, and the one release at tick 5 must still let it go.
    ASSERT_TRUE(parseKeyScript("# start\n3 +Enter\n5 -Enter  # let go\n4 +28\n", keys, error)) << error;
    HeadlessDisplay d(0.0, 6, keys, {});
    d.waitRetrace();
    d.waitRetrace();
    EXPECT_FALSE(d.keyDown(scan::ENTER));
    d.waitRetrace();
    EXPECT_TRUE(d.keyDown(scan::ENTER));
    d.waitRetrace();
    d.waitRetrace();
    EXPECT_FALSE(d.keyDown(scan::ENTER)) << "released at tick 5";
    d.waitRetrace();
    // The sixth retrace reaches the limit, tick 6, without ending the run; the poll then moves the
    // clock past it and throws.
    EXPECT_THROW(d.keyDown(scan::ENTER), RunEnded);
}

// The clock counts 1000 units a tick: a limit or a key's tick near the largest
// number must neither end the run at once nor press the key at once.
TEST(HeadlessDisplay, TicksTooLargeForTheClocksUnitsStayFarAway)
{
    KeyEvent enter;
    // Multiplied by 1000 units a tick, this would overflow a 64-bit number.
    enter.tick = INT64_MAX;
    enter.scanCode = scan::ENTER;
    enter.down = true;
    HeadlessDisplay d(0.0, INT64_MAX, { enter }, {});
    EXPECT_NO_THROW(d.waitRetrace());
    EXPECT_NO_THROW(EXPECT_FALSE(d.keyDown(scan::ENTER)));
    EXPECT_EQ(d.tick(), 1);
}

// A scripted click or letter is there from its tick on, and is taken once.
TEST(HeadlessDisplay, ClicksAndLettersAreTakenOnce)
{
    std::vector<KeyEvent> keys;
    std::string error;
    // 319 199 is the page's last pixel, and the small q must come back as a capital.
    ASSERT_TRUE(parseKeyScript("2 click 319 199\n2 type q\n3 click 0 7\n", keys, error)) << error;
    HeadlessDisplay d(0.0, 100, keys, {});
    int x = -1, y = -1;
    d.waitRetrace();
    EXPECT_FALSE(d.takePointerClick(x, y));
    EXPECT_EQ(d.takeTypedLetter(), 0);
    d.waitRetrace();
    EXPECT_TRUE(d.takePointerClick(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(319, 199));
    EXPECT_FALSE(d.takePointerClick(x, y));
    EXPECT_EQ(d.takeTypedLetter(), 'Q');
    EXPECT_EQ(d.takeTypedLetter(), 0);
    d.waitRetrace();
    EXPECT_TRUE(d.takePointerClick(x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(0, 7));
}

TEST(KeyScript, EventsOfOneTickKeepTheirOrder)
{
    std::string text;
    std::vector<std::pair<int, bool>> written;
    // Each fifth line is for tick 7 and the rest for tick 3, so sorting has to move lines past
    // each other. A sort that is not stable could swap a press and a release of one tick and leave
    // a key held.
    for (int i = 0; i < 40; ++i) {
        int code = i % 3 == 0 ? scan::ENTER : i % 3 == 1 ? scan::LEFT : scan::S;
        bool down = i % 2 == 0;
        text += std::string(i % 5 == 0 ? "7 " : "3 ") + (down ? "+" : "-") + std::to_string(code) + "\n";
        written.push_back({ code, down });
    }
    std::vector<KeyEvent> keys;
    std::string error;
    ASSERT_TRUE(parseKeyScript(text, keys, error)) << error;
    std::vector<std::pair<int, bool>> atThree, atSeven;
    for (const KeyEvent& k : keys)
        (k.tick == 3 ? atThree : atSeven).push_back({ k.scanCode, k.down });
    std::vector<std::pair<int, bool>> wantThree, wantSeven;
    for (size_t i = 0; i < written.size(); ++i)
        (i % 5 == 0 ? wantSeven : wantThree).push_back(written[i]);
    EXPECT_EQ(atThree, wantThree);
    EXPECT_EQ(atSeven, wantSeven);
    EXPECT_EQ(keys.front().tick, 3) << "sorted by tick";
}

TEST(KeyScript, BadLinesAreNamed)
{
    // 320 and 200 are the first positions off the page. The good line put before each bad one
    // makes sure the message counts lines and does not just say 1.
    for (const char* text :
        { "x +Esc", "10 Esc", "10 +Jump", "10 +0", "10 +200", "-1 +Esc", "10 click 320 5", "10 click 5 200",
            "10 click -1 5", "10 click 5", "10 click 5 6 7", "10 type", "10 type AB", "10 type ?" }) {
        std::vector<KeyEvent> keys;
        std::string error;
        EXPECT_FALSE(parseKeyScript(std::string("1 +S\n") + text, keys, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

// 100 hours of play is the last tick a script may name, and the message says so.
TEST(KeyScript, TicksEndAtTheLastARunMayHave)
{
    std::vector<KeyEvent> keys;
    std::string error;
    // 100 hours * 3600 seconds * 60 ticks = 21600000. The late ticks below are one too many, the
    // largest 64-bit number, and one too long for 64 bits, which must give the same message and
    // not wrap round.
    EXPECT_TRUE(parseKeyScript("21600000 +Esc\n", keys, error)) << error;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].tick, MAX_RUN_TICK);
    for (const char* late : { "21600001 +Esc", "9223372036854775807 +Esc", "99999999999999999999 +Esc" }) {
        EXPECT_FALSE(parseKeyScript(std::string("1 +S\n") + late, keys, error)) << late;
        EXPECT_TRUE(error.starts_with("key script line 2: tick ")) << error;
        EXPECT_NE(error.find("is past tick 21600000 (100 hours of play)"), std::string::npos) << error;
    }
}

// A bad line may be megabytes of anything: the message shows its start, printable.
TEST(KeyScript, ABadLineIsShownCutAndPrintable)
{
    std::vector<KeyEvent> keys;
    std::string error;
    EXPECT_FALSE(parseKeyScript("1\t+Jump\x01" + std::string(1000, 'x'), keys, error));
    // The line is cut to 60 characters: "1 +Jump?" is 8 of them and 52 x's follow. The tab is
    // shown as a space and the control byte as a question mark.
    EXPECT_EQ(error,
        "key script line 1: '1 +Jump?" + std::string(52, 'x')
            + "...' (expected TICK +KEY, TICK -KEY, TICK click X Y or TICK type L)");
    EXPECT_FALSE(parseKeyScript(std::string(100, '9') + " +Esc", keys, error));
    EXPECT_TRUE(error.starts_with("key script line 1: tick " + std::string(60, '9') + "... is past"))
        << error;
}

TEST(Random, SeededSequencesRepeatAndStepIn32768ths)
{
    Random a, b, c;
    a.seed(43200.0);
    b.seed(43200.0);
    // Half a second apart, so the fraction of the seed must count too.
    c.seed(43200.5);
    std::set<double> seen;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        double u = a.unit();
        ASSERT_EQ(u, b.unit());
        differs = differs || u != c.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // 32768 is a power of two, so the product is exact and can be compared without a
        // tolerance.
        ASSERT_EQ(u * 32768.0, std::floor(u * 32768.0));
        seen.insert(u);
    }
    EXPECT_TRUE(differs);
    // 10000 even draws from 32768 values would give about 8600 different ones, so 7000 leaves room
    // for chance but not for a short cycle.
    EXPECT_GT(seen.size(), 7000u) << "values spread over the range";
}
