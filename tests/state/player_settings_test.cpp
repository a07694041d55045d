// The player's settings file and the remembered options, read as text.
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "platform/file_paths.h"
#include "platform/key_map.h"
#include "platform/player_folder.h"
#include "state/player_settings.h"
#include "state/remembered_options.h"
#include "state/settings_lines.h"
#include "support/shared_state.h"
#include "support/test_support.h"

namespace
{

struct Bound {
    std::string gameKey, inputs;
};

// Reads the text; the key lines the backend was handed land in `bound`, and the
// backend refuses any input list holding "Bogus".
std::vector<std::string> parse(
    std::string_view text, PlayerSettings& out, std::vector<Bound>* bound = nullptr)
{
    return parsePlayerSettings(text, out, [bound](std::string_view gameKey, std::string_view inputs) {
        if (bound)
            bound->push_back({ std::string(gameKey), std::string(inputs) });
        return std::string(inputs.find("Bogus") != std::string_view::npos ? "no key is called Bogus" : "");
    });
}

} // namespace

// Each switch turns its own help on or off and nothing else; the rest keep the
// game as it always was.
TEST(PlayerSettings, EachSwitchActsAlone)
{
    struct Case {
        const char* line;
        bool PlayerSettings::*field;
        bool value;
    };
    const Case cases[] = {
        { "pod-markers = yes", &PlayerSettings::podMarkers, true },
        { "rate-counter = no", &PlayerSettings::rateCounter, false },
        { "remember-taps=yes", &PlayerSettings::rememberTaps, true },
        { "  name-grid-pointer\t=  YES  # the mouse", &PlayerSettings::nameGridPointer, true },
        { "remember-options = Yes\r", &PlayerSettings::rememberOptions, true },
    };
    for (const Case& c : cases) {
        PlayerSettings read;
        EXPECT_TRUE(parse(c.line, read).empty()) << c.line;
        PlayerSettings expected;
        expected.*c.field = c.value;
        EXPECT_EQ(read.podMarkers, expected.podMarkers) << c.line;
        EXPECT_EQ(read.rateCounter, expected.rateCounter) << c.line;
        EXPECT_EQ(read.rememberTaps, expected.rememberTaps) << c.line;
        EXPECT_EQ(read.nameGridPointer, expected.nameGridPointer) << c.line;
        EXPECT_EQ(read.rememberOptions, expected.rememberOptions) << c.line;
    }
}

// A bad line is named with its number and skipped; the good lines around it
// still count, and nothing is bound for it.
TEST(PlayerSettings, BadLinesAreNamedAndSkipped)
{
    struct Case {
        std::string line;
        const char* complaint;
    };
    const Case cases[] = {
        { "pod-marker = yes", "niblo.ini:2: unknown setting 'pod-marker'" },
        { "pod-markers = maybe", "niblo.ini:2: pod-markers: 'maybe' is neither yes nor no" },
        { "pod-markers", "niblo.ini:2: 'pod-markers' is not name = value" },
        { "= yes", "niblo.ini:2: '= yes' has no name" },
        { "key.jump = Space", "niblo.ini:2: 'jump' is not one of the game's keys" },
        { "key.left = Bogus, pad:x", "niblo.ini:2: no key is called Bogus" },
        { "pod-markers = " + std::string(1100, 'y'), "niblo.ini:2: a line longer than 1024 characters" },
        { std::string("pod-markers = y\x01\xff\x7f"), "niblo.ini:2: not a line of text" },
        { std::string("\0\0pod-markers = no", 17), "niblo.ini:2: not a line of text" },
        { "menu-demo-wait = 0", "niblo.ini:2: menu-demo-wait: '0' is not a number of seconds from 1 to 600" },
        { "menu-demo-wait = 601",
            "niblo.ini:2: menu-demo-wait: '601' is not a number of seconds from 1 to 600" },
        { "menu-demo-wait = 5s",
            "niblo.ini:2: menu-demo-wait: '5s' is not a number of seconds from 1 to 600" },
    };
    for (const Case& c : cases) {
        PlayerSettings read;
        std::vector<Bound> bound;
        std::string text = "rate-counter = no\n" + c.line + "\nremember-taps = yes\n";
        std::vector<std::string> complaints = parse(text, read, &bound);
        ASSERT_EQ(complaints.size(), 1u) << c.complaint;
        EXPECT_EQ(complaints[0], c.complaint);
        EXPECT_FALSE(read.podMarkers) << c.complaint;
        EXPECT_FALSE(read.rateCounter) << c.complaint;
        EXPECT_TRUE(read.rememberTaps) << c.complaint;
        if (!c.line.starts_with("key.left")) {
            EXPECT_TRUE(bound.empty()) << c.complaint;
        }
        EXPECT_EQ(read.menuDemoWait, 30) << c.complaint;
    }
    PlayerSettings read;
    EXPECT_TRUE(parse("menu-demo = no\nmenu-demo-wait = 600\n", read).empty());
    EXPECT_FALSE(read.menuDemo);
    EXPECT_EQ(read.menuDemoWait, 600);
}

// The practice is off or a stage up to the one reached, the stage reached one of
// the game's; anything else is named and leaves the practice off.
TEST(PlayerSettings, PracticeIsAStageAlreadyReached)
{
    struct Case {
        const char* text;
        int32_t practice, reached;
        const char* complaint; // or ""
    };
    const Case cases[] = {
        { "practice = 3\nreached = 3", 3, 3, "" },
        { "reached = 6\npractice = 1 # warm-up", 1, 6, "" },
        { "practice = 4\nreached = 5\npractice = NO", 0, 5, "" },
        { "practice = 1", 1, 1, "" },
        { "practice = 0", 0, 1, "niblo.ini:1: practice: '0' is neither no nor a stage from 1 to 6" },
        { "reached = 6\npractice = 7", 0, 6,
            "niblo.ini:2: practice: '7' is neither no nor a stage from 1 to 6" },
        { "practice = yes", 0, 1, "niblo.ini:1: practice: 'yes' is neither no nor a stage from 1 to 6" },
        { "practice = 2x", 0, 1, "niblo.ini:1: practice: '2x' is neither no nor a stage from 1 to 6" },
        { "practice = -1", 0, 1, "niblo.ini:1: practice: '-1' is neither no nor a stage from 1 to 6" },
        { "reached = 7", 0, 1, "niblo.ini:1: reached: '7' is not a stage from 1 to 6" },
        { "reached =", 0, 1, "niblo.ini:1: reached: '' is not a stage from 1 to 6" },
        { "practice = 4\nreached = 3", 0, 3,
            "niblo.ini: practice = 4 is past the stage reached (3); practice is off" },
        { "practice = 2", 0, 1, "niblo.ini: practice = 2 is past the stage reached (1); practice is off" },
    };
    for (const Case& c : cases) {
        PlayerSettings read;
        std::vector<std::string> complaints = parse(c.text, read);
        EXPECT_EQ(complaints.empty() ? "" : complaints[0], c.complaint) << c.text;
        EXPECT_LE(complaints.size(), 1u) << c.text;
        EXPECT_EQ(read.practice, c.practice) << c.text;
        EXPECT_EQ(read.reached, c.reached) << c.text;
    }
}

// A line of 1024 characters before its newline is read whole; one more and it
// is named and skipped.
TEST(PlayerSettings, ALineOf1024CharactersIsTheLongestRead)
{
    const std::string padded = "pod-markers = yes #";
    for (size_t length : { size_t(1024), size_t(1025) }) {
        const std::string line = padded + std::string(length - padded.size(), 'x');
        PlayerSettings read;
        std::vector<std::string> complaints = parse(line + "\n", read);
        if (length == 1024) {
            EXPECT_TRUE(complaints.empty()) << complaints[0];
            EXPECT_TRUE(read.podMarkers);
        } else {
            EXPECT_EQ(
                complaints, std::vector<std::string> { "niblo.ini:1: a line longer than 1024 characters" });
            EXPECT_FALSE(read.podMarkers);
        }
    }
}

// Key lines reach the backend whole, in the file's order, trimmed of comments.
TEST(PlayerSettings, KeyLinesGoToTheBackendUnchanged)
{
    PlayerSettings read;
    std::vector<Bound> bound;
    EXPECT_TRUE(parse("key.left = A, pad:dpleft # WASD\n\nkey.enter=Keypad Enter\n", read, &bound).empty());
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(bound[0].gameKey, "left");
    EXPECT_EQ(bound[0].inputs, "A, pad:dpleft");
    EXPECT_EQ(bound[1].gameKey, "enter");
    EXPECT_EQ(bound[1].inputs, "Keypad Enter");
}

// The written file changes nothing as it is, and each of its lines, once the '#'
// is taken away, is one the reader takes: the switches turn their help on (or the
// counter off), the key lines are the agreed defaults.
TEST(PlayerSettings, TheWrittenFileIsAllCommentedAndEachLineReads)
{
    const std::string text = playerSettingsTemplate();
    PlayerSettings asWritten;
    std::vector<Bound> bound;
    EXPECT_TRUE(parse(text, asWritten, &bound).empty());
    EXPECT_TRUE(bound.empty());
    EXPECT_FALSE(asWritten.podMarkers || asWritten.rememberTaps || asWritten.nameGridPointer
        || asWritten.rememberOptions || !asWritten.rateCounter || asWritten.practice != 0);

    std::string uncommented;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("# ") && line.find(" = ") != std::string::npos)
            uncommented += line.substr(2) + "\n";
    PlayerSettings turnedOn;
    EXPECT_TRUE(parse(uncommented, turnedOn, &bound).empty()) << uncommented;
    EXPECT_TRUE(turnedOn.podMarkers && turnedOn.rememberTaps && turnedOn.nameGridPointer
        && turnedOn.rememberOptions && !turnedOn.rateCounter && turnedOn.practice == 1);
    // Each key line as written is the key's defaults: bound, it changes nothing.
    ASSERT_EQ(bound.size(), GAME_KEYS.size());
    KeyMap defaults(keyPositionNamed);
    KeyMap asBound(keyPositionNamed);
    for (size_t k = 0; k < GAME_KEYS.size(); ++k) {
        EXPECT_EQ(bound[k].gameKey, GAME_KEYS[k].name);
        EXPECT_EQ(asBound.bind(bound[k].gameKey, bound[k].inputs), "") << bound[k].inputs;
    }
    for (int usb = 0; usb < USB_KEY_CODES; ++usb)
        EXPECT_EQ(asBound.keysOfKey(usb), defaults.keysOfKey(usb)) << "key " << usb;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button)
        EXPECT_EQ(asBound.keysOfButton(button), defaults.keysOfButton(button)) << "pad button " << button;
    EXPECT_NE(text.find("# key.up = Up, Keypad 8, pad:dpup\n"), std::string::npos);
}

class RememberedOptions : public SharedStateTest
{
};

// Every option the screen can set reads back as written.
TEST_F(RememberedOptions, WrittenOptionsReadBack)
{
    Settings changed;
    changed.gameSpeed = GameSpeed::SLOW;
    changed.paletteFile = "BRIGHT.PAL";
    changed.detailLevel = DetailLevel::STRIPPED;
    changed.volume = 2;
    changed.musicOn = 0;
    changed.scrollMode = 1;
    for (const Settings& written : { changed,
             Settings { .gameSpeed = GameSpeed::NORMAL,
                        .paletteFile = "NORMAL.PAL",
                        .detailLevel = DetailLevel::FULL,
                        .volume = 4,
                        .musicOn = 1 } }) {
        Settings read;
        EXPECT_TRUE(parseRememberedOptions(rememberedOptionsText(written), read).empty());
        EXPECT_EQ(read.gameSpeed, written.gameSpeed);
        EXPECT_EQ(read.paletteFile, written.paletteFile);
        EXPECT_EQ(read.detailLevel, written.detailLevel);
        EXPECT_EQ(read.volume, written.volume);
        EXPECT_EQ(read.musicOn, written.musicOn);
        EXPECT_EQ(read.scrollMode, written.scrollMode);
    }
}

// A damaged file changes nothing at all, and says which line is wrong.
TEST_F(RememberedOptions, ADamagedFileKeepsTheDefaults)
{
    const std::pair<const char*, const char*> cases[] = {
        { "game-speed = slow\nvolume = 5\n", "options.ini:2: volume: '5' is not one of its values" },
        { "game-speed = slow\nvolume = 33\n", "options.ini:2: volume: '33' is not one of its values" },
        { "game-speed = slow\npalette = NORMAL.PAL\n",
            "options.ini:2: palette: 'NORMAL.PAL' is not one of its values" },
        { "game-speed = slow\nlives = 9\n", "options.ini:2: unknown option 'lives'" },
        { "game-speed = slow\n\x89PNG\r\n", "options.ini:2: not a line of text" },
    };
    for (const auto& [text, complaint] : cases) {
        setSettingDefaults();
        Settings read = settings;
        std::vector<std::string> complaints = parseRememberedOptions(text, read);
        ASSERT_EQ(complaints.size(), 1u) << text;
        EXPECT_EQ(complaints[0], complaint);
        EXPECT_EQ(read.gameSpeed, GameSpeed::NORMAL) << text;
        EXPECT_EQ(read.volume, 3) << text;
    }
}

// Volume reads from 0, silent, to 4, full: nothing below, nothing above.
TEST_F(RememberedOptions, VolumeReadsFromSilentToFull)
{
    for (int step = 0; step <= VOLUME_STEPS; ++step) {
        setSettingDefaults();
        Settings read = settings;
        EXPECT_TRUE(parseRememberedOptions("volume = " + std::to_string(step) + "\n", read).empty()) << step;
        EXPECT_EQ(read.volume, step);
    }
    for (const char* bad : { "/", "5", "-1", "04", "" }) {
        setSettingDefaults();
        Settings read = settings;
        EXPECT_EQ(parseRememberedOptions("volume = " + std::string(bad) + "\n", read).size(), 1u) << bad;
        EXPECT_EQ(read.volume, 3) << bad;
    }
}

namespace
{

// A player's folder of the test's own, deep enough to need its parents made; the
// one before is put back after.
class PlayersFolder : public SharedStateTest
{
protected:
    TempFolder folder;
    const std::string before = playerFolder();
    const std::string player = (folder.path() / "home/.local/share/niblo").string();

    void SetUp() override
    {
        SharedStateTest::SetUp();
        setPlayerFolder(player);
    }
    void TearDown() override
    {
        setPlayerFolder(before);
        SharedStateTest::TearDown();
    }
};

// What the game said on standard error while `run` ran.
std::string saidBy(const std::function<void()>& run)
{
    testing::internal::CaptureStderr();
    run();
    return testing::internal::GetCapturedStderr();
}

mode_t modeOf(const std::string& path)
{
    struct stat info {
    };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

// Both writers of the player's folder make it, and each parent they make, for the
// player alone, though the umask would let others in.
TEST_F(PlayersFolder, EveryWriterMakesTheFolderForThePlayerAlone)
{
    const std::pair<const char*, std::function<void()>> writers[] = {
        { "--write-settings",
            [] {
                std::string error;
                EXPECT_NE(writePlayerSettingsTemplate(error), "") << error;
            } },
        { "the remembered options", [] { writeRememberedOptions(); } },
    };
    const mode_t umaskBefore = ::umask(022);
    for (const auto& [what, write] : writers) {
        std::filesystem::remove_all(folder.path() / "home");
        write();
        for (const char* made : { "home", "home/.local", "home/.local/share", "home/.local/share/niblo" })
            EXPECT_EQ(modeOf(made), 0700u) << what << ": " << made;
    }
    ::umask(umaskBefore);
    // A file where the folder should be: said, not written through.
    std::filesystem::remove_all(folder.path() / "home");
    writeFile("home", std::string("x"));
    std::string error;
    EXPECT_EQ(writePlayerSettingsTemplate(error), "");
    EXPECT_EQ(error, "cannot make the folder " + player + " (Not a directory)");
    EXPECT_EQ(saidBy([] { writeRememberedOptions(); }),
        "niblo: the options could not be kept in " + player + "/options.ini\n");
}

// A link planted where --write-settings writes its half-written file leads
// nowhere the settings go.
TEST_F(PlayersFolder, WriteSettingsNeverWritesThroughALinkInItsWay)
{
    makeFolders(player);
    writeFile("victim", std::string("keep"));
    std::filesystem::create_symlink(std::filesystem::absolute("victim"), player + "/niblo.ini.part");
    std::string error;
    EXPECT_EQ(writePlayerSettingsTemplate(error), player + "/niblo.ini") << error;
    EXPECT_EQ(fileText("victim"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(player + "/niblo.ini"));
}

// A FIFO by either file's name is refused at once and named; the game starts
// with what it has.
TEST_F(PlayersFolder, AFifoByAFilesNameIsNamedAndNotWaitedFor)
{
    makeFolders(player);
    setSettingDefaults();
    for (const char* name : { "niblo.ini", "options.ini" }) {
        const std::string path = player + "/" + name;
        std::filesystem::remove(player + "/niblo.ini");
        std::filesystem::remove(player + "/options.ini");
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        std::string said;
        EXPECT_TRUE(returnsAtOnce(path, [&] {
            said = saidBy([] {
                readPlayerSettings();
                readRememberedOptions();
            });
        })) << name;
        EXPECT_EQ(said, "niblo: " + path + " is not a regular file, and is not read\n") << name;
        EXPECT_EQ(settings.volume, 3) << name;
    }
}

// The lines of the options file that fit whole are read, and what was left is
// said: a line cut at the limit would spoil every option.
TEST_F(PlayersFolder, AnOptionsFileTooLongKeepsItsWholeLines)
{
    makeFolders(player);
    std::string text = "volume = 1\n";
    while (text.size() <= 64 * 1024)
        text += "game-speed = slow\n";
    writeFile(player + "/options.ini", text);
    setSettingDefaults();
    const std::string said = saidBy([] { readRememberedOptions(); });
    EXPECT_EQ(said,
        "niblo: " + player + "/options.ini is longer than 64 KB; only its first "
            + std::to_string(64 * 1024 / 18 + 1) + " lines are read\n");
    EXPECT_EQ(settings.volume, 1);
    EXPECT_EQ(settings.gameSpeed, GameSpeed::SLOW);
}

// At the limit a file is whole; a byte past it and the line that byte is on goes,
// and one line longer than the limit leaves nothing.
TEST(SettingsFileText, OnlyWholeLinesWithinTheLimitAreRead)
{
    TempFolder folder;
    const std::string line = std::string(1023, 'x') + "\n"; // 1 KB a line
    struct Case {
        std::string text;
        size_t lines; // read
        bool cut;
    };
    const Case cases[] = {
        { line + line, 2, false },
        { line + line + "y", 2, true },
        { line + line + "\n", 2, true },
        { line + std::string(2000, 'z'), 1, true },
        { std::string(3000, 'z'), 0, true },
    };
    for (const Case& c : cases) {
        writeFile("options.ini", c.text);
        SettingsFileText read = readSettingsFileText("options.ini", 2048);
        EXPECT_EQ(read.text, c.text.substr(0, c.lines * line.size())) << c.text.size();
        EXPECT_EQ(read.note,
            c.cut ? "options.ini is longer than 2 KB; only its first " + std::to_string(c.lines)
                    + " lines are read"
                  : "")
            << c.text.size();
    }
    EXPECT_EQ(readSettingsFileText("missing.ini", 2048).note, "") << "no file is no fault";
}

// The setup screen keeps the helps in niblo.ini: the line that sets each one
// changed, or the commented one taken in, or one added; nothing else moves.
// A key setup changed has its line; one put back as it came keeps its line as a
// comment, so that the file gives the defaults again.
TEST(PlayerSettingsText, KeyLinesAreSetOrCommentedOut)
{
    const std::string text = "key.left = Left, A # mine\n"
                             "# key.up = Up, Keypad 8, pad:dpup\n"
                             "key.down = S\n";
    EXPECT_EQ(settingsWithLines(text,
                  { { "key.up", "W, pad:dpup" }, { "key.left", std::nullopt }, { "key.right", "D" },
                      { "key.esc", std::nullopt } }),
        "# key.left = Left, A # mine\n"
        "key.up = W, pad:dpup\n"
        "key.down = S\n"
        "key.right = D\n");
}

TEST(PlayerSettingsText, TheHelpsAreWrittenIntoTheFileAsItStands)
{
    PlayerSettings helps;
    helps.podMarkers = true;
    helps.rateCounter = false;
    helps.practice = 2;
    helps.reached = 4;
    const std::string text = "# my settings\n"
                             "pod-markers = no\n"
                             "# rate-counter = yes\n"
                             "key.left = Left, A\n"
                             "practice = no\n"
                             "  remember-taps=yes  # kept tight\n"
                             "pod-markers-too = yes\n";
    EXPECT_EQ(playerSettingsWithHelps(text, helps),
        "# my settings\n"
        "pod-markers = yes\n"
        "rate-counter = no\n"
        "key.left = Left, A\n"
        "practice = 2\n"
        "remember-taps = no\n"
        "pod-markers-too = yes\n"
        "name-grid-pointer = no\n"
        "remember-options = no\n"
        "vibration = no\n"
        "menu-demo = yes\n"
        "reached = 4\n");
    PlayerSettings read;
    std::vector<std::string> complaints
        = parsePlayerSettings(playerSettingsWithHelps(playerSettingsTemplate(), helps), read,
            [](std::string_view, std::string_view) { return std::string(); });
    EXPECT_TRUE(complaints.empty());
    EXPECT_TRUE(read.podMarkers);
    EXPECT_FALSE(read.rateCounter);
    EXPECT_EQ(read.practice, 2);
    EXPECT_EQ(read.reached, 4);
}
