// The help a player turns on in niblo.ini, each on and off through the runner,
// with the file in a player's folder of the test's own.
#include <array>
#include <gtest/gtest.h>

#include "display/bmp_reader.h"
#include "screens/highscore_file.h"
#include "state/player_settings.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

const std::string INTO_GAME = tap(10, "Enter") + tap(70, "Enter");

DecodedBmp shot(const std::string& file)
{
    std::optional<DecodedBmp> picture = decodeBmp(fileBytes(file), {});
    EXPECT_TRUE(picture.has_value()) << file;
    return picture.value_or(DecodedBmp {});
}

struct Box {
    int x1, y1, x2, y2; // inclusive

    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

} // namespace

// The rate counter goes and the pod markers come, each in its own corner of an
// otherwise unchanged picture of play.
TEST(PlayerHelp, RateCounterAndPodMarkersChangeOnlyTheirOwnPlace)
{
    TempFolder folder;
    copyGameFolder();
    const std::string arguments = "--ticks 160 --stage 1 --shot 150:";
    ASSERT_EQ(runHeadless(INTO_GAME, arguments + "plain.bmp" + playerFolderWith("")).status, 0);
    const DecodedBmp plain = shot("plain.bmp");
    struct Case {
        const char* settings;
        std::vector<Box> places;
    };
    const Case cases[] = {
        { "rate-counter = no", { { 0, 60, 70, 68 } } },
        { "pod-markers = yes", { { 0, 10, 38, 16 }, { 281, 10, 319, 16 } } },
    };
    for (const Case& c : cases) {
        HeadlessResult run = runHeadless(INTO_GAME, arguments + "helped.bmp" + playerFolderWith(c.settings));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const DecodedBmp helped = shot("helped.bmp");
        ASSERT_EQ(helped.pixels.size(), plain.pixels.size());
        std::vector<int> changedIn(c.places.size());
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                size_t at = size_t(y * plain.width + x);
                if (helped.pixels[at] == plain.pixels[at])
                    continue;
                auto place = std::find_if(
                    c.places.begin(), c.places.end(), [x, y](const Box& b) { return b.holds(x, y); });
                ASSERT_NE(place, c.places.end()) << c.settings << ": a pixel changed at " << x << "," << y;
                ++changedIn[size_t(place - c.places.begin())];
            }
        for (int changed : changedIn)
            EXPECT_GT(changed, 20) << c.settings;
    }
}

// Taps during the cursor's glide: lost as the game always lost them, or kept and
// acted on, one a glide, once the glide ends.
TEST(PlayerHelp, TapsDuringAGlideAreRememberedWhenAsked)
{
    TempFolder folder;
    copyGameFolder();
    struct Case {
        const char* what;
        std::string keys;
        const char* field; // a field of the state report's menu or settings
        const char* off;
        const char* on;
    };
    const std::string toOptions = tap(10, "Down") + tap(40, "Down") + tap(70, "Enter");
    const Case cases[] = {
        { "three taps of Down", tap(10, "Down") + tap(15, "Down") + tap(20, "Down"), "selection", "2", "4" },
        { "Down held", hold(10, 100, "Down"), "selection", "5", "5" },
        { "Up tapped back", tap(10, "Down") + tap(40, "Down") + tap(70, "Up") + tap(75, "Up"), "selection",
            "2", "1" },
        { "Enter during the options' glide", toOptions + tap(100, "Down") + tap(105, "Enter"), "paletteFile",
            "NORMAL.PAL", "BRIGHT.PAL" },
    };
    for (const Case& c : cases)
        for (bool on : { false, true }) {
            HeadlessResult run
                = runHeadless(c.keys, "--ticks 200" + playerFolderWith(on ? "remember-taps = yes" : ""));
            ASSERT_EQ(run.status, 0) << run.stderrText;
            EXPECT_EQ(jsonField(run.state, c.field), on ? c.on : c.off) << c.what << (on ? ", on" : ", off");
        }
}

// Enter tapped while the menu's cursor glides opens the entry it glides to.
TEST(PlayerHelp, EnterTappedDuringTheMenuGlideActsOnArrival)
{
    TempFolder folder;
    copyGameFolder();
    for (bool on : { false, true }) {
        HeadlessResult run = runHeadless(tap(10, "Down") + tap(15, "Enter"),
            "--ticks 120" + playerFolderWith(on ? "remember-taps = yes" : ""));
        EXPECT_EQ(jsonField(run.state, "screen"), on ? "highscores" : "menu");
    }
}

// Kept taps act one at a time in the order they came, each on the row the ones
// before it reached, however fast they came; a press made while some still wait
// takes its turn after them.
TEST(PlayerHelp, KeptTapsInTheMenusActInTheOrderTheyCame)
{
    TempFolder folder;
    copyGameFolder();
    const std::string player = playerFolderWith("remember-taps = yes");
    struct Case {
        std::string what, keys;
        const char* field; // of the state report
        const char* value;
    };
    std::vector<Case> cases;
    // Down four times, Up twice, Enter: OPTIONS, third, whether the taps come
    // within one glide, across several, or as a glide ends.
    for (int gap : { 2, 4, 6, 8, 20 }) {
        std::string keys;
        int tick = 10;
        for (const char* key : { "Down", "Down", "Down", "Down", "Up", "Up", "Enter" }) {
            keys += tap(tick, key);
            tick += gap;
        }
        cases.push_back({ "taps " + std::to_string(gap) + " frames apart", keys, "screen", "options" });
    }
    const std::string toOptions = tap(10, "Down") + tap(40, "Down") + tap(70, "Enter");
    cases.push_back({ "Enter twice during the options' glide turns the palette twice",
        toOptions + tap(100, "Down") + tap(105, "Enter") + tap(110, "Enter"), "paletteFile", "NORMAL.PAL" });
    cases.push_back({ "taps after an entry was chosen are not for the menu it comes back to",
        tap(10, "Down") + tap(14, "Enter") + tap(18, "Down") + tap(100, "Space"), "selection", "2" });
    for (const Case& c : cases) {
        HeadlessResult run = runHeadless(c.keys, "--ticks 200" + player);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(jsonField(run.state, c.field), c.value) << c.what;
    }
}

TEST(PlayerHelp, KeptTapsOnTheNameGridActInTheOrderTheyCame)
{
    TempFolder folder;
    copyGameFolder();
    const std::string hsFile = "game/" + std::string(HIGHSCORE_FILE);
    const std::string toGrid
        = INTO_GAME + hold(72, 80, "Left") + tap(270, "Esc") + tap(280, "Y") + tap(300, "Y");
    // Right held moves onto B; the taps meanwhile wait for it to come up.
    const std::string rightHeld = hold(310, 330, "Right");
    struct Case {
        const char* what;
        std::string keys;
        const char* name;
    };
    const Case cases[] = {
        { "Down, Enter, Left, Enter",
            tap(314, "Down") + tap(318, "Enter") + tap(322, "Left") + tap(326, "Enter"), "LK" },
        // Left comes as Down acts, with Enter still waiting.
        { "Left pressed while kept taps wait",
            tap(314, "Down") + tap(318, "Enter") + tap(331, "Left") + tap(340, "Enter"), "LK" },
    };
    for (const Case& c : cases) {
        writeFile(hsFile, encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
        HeadlessResult run = runHeadless(toGrid + rightHeld + c.keys + "360 click 119 170\n",
            "--ticks 400" + playerFolderWith("name-grid-pointer = yes\nremember-taps = yes"));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_EQ(jsonField(run.state, "screen"), "highscores") << c.what;
        EXPECT_EQ(readHighscoreFile(hsFile)[HIGHSCORE_SLOTS - 1], c.name) << c.what;
    }
}

// The name grid by the pointer: a click on a label adds it, a typed letter moves
// the cursor to its label, a click on OK finishes. Without the setting, clicks and
// letters do nothing. With taps remembered too, an arrow pressed while another is
// held moves the cursor once that one comes up.
TEST(PlayerHelp, TheNameGridTakesClicksAndLettersWhenAsked)
{
    TempFolder folder;
    copyGameFolder();
    const std::string hsFile = "game/" + std::string(HIGHSCORE_FILE);
    const std::string toGrid
        = INTO_GAME + hold(72, 80, "Left") + tap(270, "Esc") + tap(280, "Y") + tap(300, "Y");
    const std::string clickB = "310 click 105 106\n", typeQ = "320 type q\n", clickOk = "340 click 119 170\n";
    struct Case {
        const char* settings;
        std::string keys;
        const char* name; // nullptr: the grid is still up
    };
    const Case cases[] = {
        { "", clickB + typeQ + tap(330, "Enter") + clickOk, nullptr },
        { "name-grid-pointer = yes", clickB + typeQ + tap(330, "Enter") + clickOk, "BQ" },
        { "name-grid-pointer = yes", hold(310, 318, "Right") + tap(314, "Down") + tap(330, "Enter") + clickOk,
            "B" },
        { "name-grid-pointer = yes\nremember-taps = yes",
            hold(310, 318, "Right") + tap(314, "Down") + tap(330, "Enter") + clickOk, "L" },
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> before
            = encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 });
        writeFile(hsFile, before);
        HeadlessResult run = runHeadless(toGrid + c.keys, "--ticks 380" + playerFolderWith(c.settings));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        if (!c.name) {
            EXPECT_EQ(jsonField(run.state, "screen"), "name-entry") << c.settings;
            EXPECT_EQ(fileBytes(hsFile), before);
            continue;
        }
        EXPECT_EQ(jsonField(run.state, "screen"), "highscores") << c.settings << c.keys;
        EXPECT_EQ(fileBytes(hsFile), encodeHighscoreFile({ "ANN", "BOB", "CY", c.name }, { 40, 30, 20, 15 }))
            << c.settings << " " << c.name;
    }
}

// Clicks and letters are answers from outside like keys: a recording carries them
// and its replay writes the same name.
TEST(PlayerHelp, ClicksAndLettersReplayAsRecorded)
{
    TempFolder folder;
    copyGameFolder();
    writeFile("game/" + std::string(HIGHSCORE_FILE),
        encodeHighscoreFile({ "ANN", "BOB", "CY", "DI" }, { 40, 30, 20, 10 }));
    const std::string keys = INTO_GAME + hold(72, 80, "Left") + tap(270, "Esc") + tap(280, "Y")
        + tap(300, "Y") + "310 click 105 106\n320 type q\n340 click 119 170\n";
    HeadlessResult recorded
        = runHeadless(keys, "--ticks 380 --record grid.rec" + playerFolderWith("name-grid-pointer = yes"));
    ASSERT_EQ(jsonField(recorded.state, "screen"), "highscores") << recorded.stderrText;
    HeadlessResult replayed = replayHeadless("grid.rec");
    EXPECT_EQ(replayed.status, 0) << replayed.stdoutText << replayed.stderrText;
    EXPECT_NE(replayed.stdoutText.find("replay matched"), std::string::npos)
        << replayed.stdoutText << replayed.stderrText;
}

// The options screen's values come back at the next start when asked, from a file
// of their own; a damaged one is named and the defaults stand.
TEST(PlayerHelp, OptionsAreRememberedWhenAsked)
{
    TempFolder folder;
    copyGameFolder();
    // Game speed, then the palette, changed on the options screen.
    const std::string change = tap(10, "Down") + tap(40, "Down") + tap(70, "Enter") + tap(100, "Enter")
        + tap(110, "Down") + tap(140, "Enter");
    for (bool on : { false, true }) {
        const std::string player = playerFolderWith(on ? "remember-options = yes" : "");
        HeadlessResult changed = runHeadless(change, "--ticks 200" + player);
        EXPECT_EQ(jsonField(changed.state, "paletteFile"), "BRIGHT.PAL");
        HeadlessResult next = runHeadless("", "--ticks 20" + player);
        EXPECT_EQ(jsonField(next.state, "gameSpeed"), on ? "2" : "1");
        EXPECT_EQ(jsonField(next.state, "paletteFile"), on ? "BRIGHT.PAL" : "NORMAL.PAL");
        EXPECT_EQ(std::filesystem::exists("player/options.ini"), on);
    }
    playerFolderWith("remember-options = yes");
    writeFile("player/options.ini", std::string("game-speed = slow\nvolume = 11\n"));
    HeadlessResult damaged = runHeadless("", "--ticks 20 --player player");
    EXPECT_NE(
        damaged.stderrText.find("options.ini:2: volume: '11' is not one of its values"), std::string::npos)
        << damaged.stderrText;
    EXPECT_EQ(jsonField(damaged.state, "gameSpeed"), "1");
    EXPECT_EQ(jsonField(damaged.state, "volume"), "3");
}

// A bad line of the settings file is named on standard error and skipped; the
// game runs, and the good lines still count.
TEST(PlayerHelp, BadSettingsLinesAreNamedAndTheGameRuns)
{
    TempFolder folder;
    copyGameFolder();
    HeadlessResult run = runHeadless(tap(10, "Down") + tap(15, "Down"),
        "--ticks 120" + playerFolderWith("pod-markers = maybe\nkey.jump = Space\nremember-taps = yes\n"));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(jsonField(run.state, "end"), "ticks");
    EXPECT_NE(
        run.stderrText.find("niblo.ini:1: pod-markers: 'maybe' is neither yes nor no"), std::string::npos)
        << run.stderrText;
    EXPECT_NE(run.stderrText.find("niblo.ini:2: 'jump' is not one of the game's keys"), std::string::npos);
    EXPECT_EQ(jsonField(run.state, "selection"), "3") << "remember-taps on line 3 was taken";
}
