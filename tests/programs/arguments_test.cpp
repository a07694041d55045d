/*
 * Checks the command lines of the window program and the headless runner in two ways. The parsers
 * are called directly with lists of arguments, and their options or error text compared. The built
 * programs are also run through the shell in a temporary folder, with output sent to out.txt and
 * err.txt, and judged by exit status and text. The statuses tell failures apart: 2 for a bad
 * argument or input, 1 for settings that could not be written, 4 for standard output that could
 * not.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/version.h"
#include "programs/runner_arguments.h"
#include "programs/window_arguments.h"
#include "state/player_settings.h"
#include "support/test_support.h"

// The options read; anything else is named, the first one that is not an option.
TEST(WindowArguments, OptionsAreReadAndTheFirstStrangerIsNamed)
{
    struct Case {
        std::vector<std::string> arguments;
        bool help, version;
        const char* error;
    };
    const Case cases[] = {
        { {}, false, false, "" },
        { { "--help" }, true, false, "" },
        { { "-h" }, true, false, "" },
        { { "--version" }, false, true, "" },
        { { "--version", "--fast", "x" }, false, true, "unknown argument '--fast'" },
        { { "help" }, false, false, "unknown argument 'help'" },
    };
    for (const Case& c : cases) {
        ParsedWindowArguments parsed = parseWindowArguments(c.arguments);
        EXPECT_EQ(parsed.options.help, c.help);
        EXPECT_EQ(parsed.options.version, c.version);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Both programs: --help and --version end at once with status 0 and say the
// same version; a stranger is one line naming it, the usage, status 2.
TEST(WindowArguments, BothProgramsAnswerHelpVersionAndStrangers)
{
    TempFolder folder;
    for (const std::string program : { NIBLO_GAME_DIR "/niblo", NIBLO_HEADLESS }) {
        // The part after the last slash is the name each program must give itself in its usage,
        // version and errors.
        std::string name = program.substr(program.rfind('/') + 1);
        auto run = [&](const std::string& arguments) {
            // Each run overwrites both files, so their text must be read before the next run.
            std::string command = program + " " + arguments + " > out.txt 2> err.txt";
            int status = std::system(command.c_str());
            // std::system returns a wait status, not the exit code itself; WEXITSTATUS takes the
            // code out and means something only after a normal exit.
            return WEXITSTATUS(status);
        };
        EXPECT_EQ(run("--help"), 0) << name;
        EXPECT_NE(fileText("out.txt").find("usage: " + name), std::string::npos) << name;
        EXPECT_EQ(run("--version"), 0) << name;
        EXPECT_EQ(fileText("out.txt"), name + " " + std::string(NIBLO_VERSION) + "\n");
        EXPECT_EQ(run("--frobnicate"), 2) << name;
        std::string err = fileText("err.txt");
        // The error must be the first line by itself, with the usage after it.
        EXPECT_EQ(err.substr(0, err.find('\n')), name + ": unknown argument '--frobnicate'");
        EXPECT_NE(err.find("usage: " + name), std::string::npos);
    }
}

// --write-settings writes the commented file into the player's folder, making
// the folder, and says where; it never writes over a file the player has, and
// without a player's folder it says so.
TEST(WindowArguments, WriteSettingsWritesOnceAndNeverOverAFile)
{
    TempFolder folder;
    // The argument goes in front of the command as an env call, so the variables change for that
    // one run and not for the test process.
    auto run = [](const std::string& environment) {
        std::string command = environment + " " NIBLO_GAME_DIR "/niblo --write-settings > out.txt 2> err.txt";
        return WEXITSTATUS(std::system(command.c_str()));
    };
    // data-home does not exist yet, so the first run has to create both it and the niblo folder
    // inside.
    const std::string xdg = "env XDG_DATA_HOME=" + folder.path().string() + "/data-home";
    const std::string file = folder.path().string() + "/data-home/niblo/niblo.ini";
    EXPECT_EQ(run(xdg), 0) << fileText("err.txt");
    EXPECT_EQ(fileText("out.txt"), "niblo: wrote " + file + "\n");
    EXPECT_EQ(fileText(file), playerSettingsTemplate());

    // Text unlike the template is put in the file, so if the second run wrote over it, the last
    // comparison would show it.
    writeFile(file, std::string("pod-markers = yes\n"));
    EXPECT_EQ(run(xdg), 1);
    EXPECT_NE(fileText("err.txt").find(file + " is already there"), std::string::npos) << fileText("err.txt");
    EXPECT_EQ(fileText(file), "pod-markers = yes\n");

    // HOME goes as well as XDG_DATA_HOME, so that neither variable is left to derive a player's
    // folder from.
    EXPECT_EQ(run("env -u XDG_DATA_HOME -u HOME"), 1);
    EXPECT_NE(fileText("err.txt").find("no player's folder"), std::string::npos) << fileText("err.txt");
}

TEST(WindowArguments, RecordNamesItsFile)
{
    // --help comes after the file name to show that --record takes exactly one argument and that
    // reading goes on behind it.
    ParsedWindowArguments named = parseWindowArguments({ "--record", "game.rec", "--help" });
    EXPECT_EQ(named.error, "");
    EXPECT_EQ(named.options.recordFile, "game.rec");
    EXPECT_TRUE(named.options.help);
    EXPECT_EQ(parseWindowArguments({ "--record" }).error, "--record needs a file");
    // An empty name stands for no recording.
    EXPECT_EQ(parseWindowArguments({}).options.recordFile, "");
}

// A recording is watched, or a run recorded, never both at once.
TEST(WindowArguments, ReplayNamesTheRecordingToWatch)
{
    ParsedWindowArguments named = parseWindowArguments({ "--replay", "game.rec" });
    EXPECT_EQ(named.error, "");
    EXPECT_EQ(named.options.replayFile, "game.rec");
    EXPECT_EQ(parseWindowArguments({ "--replay" }).error, "--replay needs a file");
    EXPECT_EQ(parseWindowArguments({ "--record", "a.rec", "--replay", "b.rec" }).error,
        "--record and --replay cannot go together");
}

// Before any window opens or any frame is played.
TEST(WindowArguments, ARecordingThatCannotBeWrittenEndsEitherProgramAtOnce)
{
    TempFolder folder;
    for (const std::string program : { NIBLO_GAME_DIR "/niblo", NIBLO_HEADLESS }) {
        std::string name = program.substr(program.rfind('/') + 1);
        // With no display to open, a program that tried its window before the recording would fail
        // for another reason and miss the expected message.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + program
            + " --record no-folder/x.rec > out.txt 2> err.txt";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << name;
        std::string err = fileText("err.txt");
        // 30 is the length of the text from the colon to the opening quote. The path after it is
        // checked by its end only, so it may be printed in full.
        EXPECT_EQ(err.substr(0, name.size() + 30), name + ": cannot write the recording '") << err;
        EXPECT_TRUE(err.ends_with("no-folder/x.rec'\n")) << err;
    }
}

// Every number has a stated range, and a value outside it is named with that
// range; a tick the clock's units could not hold never reaches the run.
TEST(RunnerArguments, NumbersOutsideTheirRangeAreRefusedNamingIt)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* error; // "": accepted
    };
    // Shared endings, added in the loop to the cases that give only the start of their message. At
    // 60 ticks a second, 100 hours are 100 * 3600 * 60 = 21600000 ticks.
    const std::string ticks = "' is not a number of ticks from 0 to 21600000 (100 hours of play)";
    const std::string clock = "' is not a number of seconds from 0 to 86400 (a day)";
    // Both ends of each range are tried with the values just outside. 9223372036854775807 is the
    // largest signed 64-bit number, and the one after it does not fit at all, yet both are named
    // as typed. "nan" needs its own case because it compares false with every bound. A shot at the
    // last tick is accepted, one tick later is not, and without --ticks the end is 36000, ten
    // minutes.
    const Case cases[] = {
        { { "--ticks", "0" }, "" },
        { { "--ticks", "21600000" }, "" },
        { { "--ticks", "21600001" }, "--ticks: '21600001" },
        { { "--ticks", "9223372036854775807" }, "--ticks: '9223372036854775807" },
        { { "--ticks", "99999999999999999999" }, "--ticks: '99999999999999999999" },
        { { "--ticks", "-1" }, "--ticks: '-1" },
        { { "--shot", "-1:a.bmp" }, "--shot: '-1' is not a tick from 0 to 21600000 (100 hours of play)" },
        { { "--shot", "60:a.bmp", "--ticks", "60" }, "" },
        { { "--shot", "61:a.bmp", "--ticks", "60" },
            "--shot: tick 61 comes after the run's end (--ticks 60)" },
        { { "--shot", "36001:a.bmp" }, "--shot: tick 36001 comes after the run's end (--ticks 36000)" },
        { { "--stage", "6" }, "" },
        { { "--stage", "0" }, "--stage: '0' is not a stage from 1 to 6" },
        { { "--stage", "99999999999" }, "--stage: '99999999999' is not a stage from 1 to 6" },
        { { "--clock", "0" }, "" },
        { { "--clock", "86400" }, "" },
        { { "--clock", "86400.5" }, "--clock: '86400.5" },
        { { "--clock", "-0.5" }, "--clock: '-0.5" },
        { { "--clock", "nan" }, "--clock: 'nan" },
        { { "--clock", "inf" }, "--clock: 'inf" },
        { { "--state", "" }, "--state needs a value" },
        { { "--keys", "" }, "--keys needs a value" },
        { { "--data", "" }, "--data needs a folder" },
    };
    for (const Case& c : cases) {
        std::string error = parseRunnerArguments(c.arguments, "/start").error;
        std::string want = c.error;
        // Matches on the opening quote too, so the --shot messages, which are written out whole,
        // gain no ending.
        if (want.starts_with("--ticks: '"))
            want += ticks;
        else if (want.starts_with("--clock: '"))
            want += clock;
        // The failure text prints two arguments, so every case in the table must have at least
        // two.
        EXPECT_EQ(error, want) << c.arguments[0] << " " << c.arguments[1];
    }
    const std::string usage = RUNNER_USAGE;
    // The usage is checked against the constants, so changing a limit without its text fails here.
    // Shifting by 20 turns bytes into MB: 16777216 becomes 16.
    EXPECT_NE(usage.find("from 0 to " + std::to_string(MAX_RUN_TICK)), std::string::npos) << usage;
    EXPECT_NE(usage.find("at most " + std::to_string(MAX_KEY_SCRIPT >> 20) + " MB"), std::string::npos)
        << usage;
}

// A replay's keys, clock, first stage and length are its recording's: given
// again they are refused, not ignored; what it writes may be asked for.
TEST(RunnerArguments, WhatARecordingHoldsCannotBeGivenWithReplay)
{
    const std::vector<std::vector<std::string>> refused = { { "--keys", "k.txt" }, { "--ticks", "100" },
        { "--clock", "5" }, { "--stage", "2" }, { "--bot" }, { "--record", "again.rec" } };
    for (const std::vector<std::string>& given : refused) {
        std::vector<std::string> arguments = given;
        // --replay is added after the other option, so the refusal cannot depend on --replay
        // having been read first.
        arguments.insert(arguments.end(), { "--replay", "r.rec" });
        EXPECT_EQ(
            parseRunnerArguments(arguments, "/start").error.rfind(given[0] + " cannot go with --replay", 0),
            0u)
            << given[0];
        // The same arguments are accepted without --replay, which shows that the combination is
        // refused and not the option or its value.
        EXPECT_EQ(parseRunnerArguments(given, "/start").error, "") << given[0] << " without --replay";
    }
    // Tick 99999 lies beyond the default end of 36000 but is accepted here, because the length of
    // a replay is not known from its arguments.
    ParsedRunnerArguments written
        = parseRunnerArguments({ "--replay", "r.rec", "--shot", "99999:a.bmp", "--state", "s.json", "--trace",
                                   "t.jsonl", "--player", "p" },
            "/start");
    EXPECT_EQ(written.error, "");
    // Relative file names are resolved against the start folder given as the second argument.
    EXPECT_EQ(written.options.stateFile, "/start/s.json");
}

// A clip is of a replay, from a tick to one no sooner, at a scale from 1 to 4.
TEST(RunnerArguments, AClipIsOfAReplayFromATickToOneNoSooner)
{
    // Every case below is added to this valid clip, so only the added options can cause an error.
    const std::vector<std::string> replay { "--replay", "r.rec", "--gif", "c.gif" };
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        { { "--from", "5", "--to", "5", "--scale", "4" }, "" },
        { { "--to", "4", "--from", "5" }, "--to: tick 4 comes before --from 5" },
        { { "--from", "-1" }, "--from: '-1' is not a tick from 0 to 21600000 (100 hours of play)" },
        { { "--to", "21600001" }, "--to: '21600001' is not a tick from 0 to 21600000 (100 hours of play)" },
        { { "--scale", "0" }, "--scale: '0' is not a scale from 1 to 4" },
        { { "--scale", "5" }, "--scale: '5' is not a scale from 1 to 4" },
    };
    // Equal ticks pass, as 5 to 5 is a clip of one tick. In the second case --to comes before
    // --from on the command line, so the two can be compared only once both are read.
    for (const Case& c : cases) {
        std::vector<std::string> arguments = replay;
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(parseRunnerArguments(arguments, "/start").error, c.error) << c.arguments[0];
    }
    ParsedRunnerArguments clip = parseRunnerArguments(
        { "--replay", "r.rec", "--gif", "c.gif", "--from", "7", "--to", "9", "--scale", "3" }, "/start");
    EXPECT_EQ(clip.options.gifFile, "/start/c.gif");
    EXPECT_EQ(clip.options.gifFrom, 7);
    EXPECT_EQ(clip.options.gifTo, 9);
    EXPECT_EQ(clip.options.gifScale, 3);
    // The clip options also depend on each other: --gif needs --replay, and --scale needs --gif
    // even when a replay is given.
    EXPECT_EQ(parseRunnerArguments({ "--gif", "c.gif" }, "/start").error,
        "--gif goes only with --replay: a clip is made of a recording");
    EXPECT_EQ(parseRunnerArguments({ "--replay", "r.rec", "--scale", "2" }, "/start").error,
        "--scale goes only with --gif");
}

namespace
{

// What one run left behind: its exit status, or -1 if it did not exit normally, and the first line
// of its standard error without the newline.
struct Finished {
    int status;
    std::string firstError;
};

// niblo-headless with these arguments and redirections; stopped if it waits.
Finished runRunner(const std::string& tail)
{
    // Five ticks keep an accepted run short. A run that hangs is ended by timeout after ten
    // seconds with status 124, which no case expects, so waiting shows up as a failed check
    // instead of a stuck test. The tail goes through the shell and may hold redirections of its
    // own.
    std::string command = "timeout 10 " NIBLO_HEADLESS " --ticks 5 " + tail + " 2> err.txt";
    int status = std::system(command.c_str());
    std::string err = fileText("err.txt");
    // When there is no newline, find gives npos and substr keeps the whole text.
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.substr(0, err.find('\n')) };
}

} // namespace

// A key script is a regular file of at most 16 MB, or standard input up to as
// much: a folder, a pipe or a device is named, never waited on or read forever.
TEST(RunnerArguments, KeyScriptsAreRegularFilesOfBoundedSize)
{
    TempFolder folder;
    const std::string here = folder.path().string();
    std::filesystem::create_directory("scripts");
    // Nothing ever writes to this pipe, so a runner that opened it in the ordinary way would wait
    // until timeout ended it.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    writeFile("exact", std::string());
    // Growing an empty file fills it with zeros without the test having to build 16 MB of text.
    // This one is exactly at the limit, and "big" is one byte over.
    std::filesystem::resize_file("exact", MAX_KEY_SCRIPT);
    writeFile("big", std::string());
    std::filesystem::resize_file("big", MAX_KEY_SCRIPT + 1);
    const std::string tooLarge = " is larger than 16 MB, the most a key script may be";
    const std::string notAFile = " is not a regular file (--keys - reads standard input)";
    struct Case {
        std::string tail;
        std::string error;
    };
    // /dev/zero would never end and /dev/null is empty at once; both are refused for what they
    // are, before their content matters. The limit is tried by name and through standard input,
    // where there may be no size to ask for beforehand.
    const Case cases[] = {
        { "--keys scripts", "--keys: '" + here + "/scripts' is a folder" },
        { "--keys pipe", "--keys: '" + here + "/pipe'" + notAFile },
        { "--keys /dev/zero", "--keys: '/dev/zero'" + notAFile },
        { "--keys /dev/null", "--keys: '/dev/null'" + notAFile },
        { "--keys missing", "--keys: cannot read '" + here + "/missing': No such file or directory" },
        { "--keys big", "--keys: '" + here + "/big'" + tooLarge },
        { "--keys - < big", "--keys: standard input" + tooLarge },
        { "--keys - < exact", "key script line 1: " },
        // Read whole at the limit: its zeros are a bad first line, not too much.
        { "--keys exact", "key script line 1: " },
    };
    for (const Case& c : cases) {
        Finished run = runRunner(c.tail);
        EXPECT_EQ(run.status, 2) << c.tail;
        // 16 is the length of "niblo-headless: ". Only the start is compared because the key
        // script errors go on to say what is wrong with the line.
        EXPECT_EQ(run.firstError.substr(0, c.error.size() + 16), "niblo-headless: " + c.error) << c.tail;
    }
}

// Standard output is a file the runner was asked to write, like the others.
TEST(RunnerArguments, StandardOutputThatCannotBeWrittenIsNamed)
{
    TempFolder folder;
    for (const char* asked : { "--version", "--help" }) {
        // On Linux each write to /dev/full fails as if the disk were full. Buffered output may
        // meet that error only when flushed, so the program has to check its output at the end as
        // well. Standard error still goes to err.txt, where the message is read.
        Finished run = runRunner(std::string(asked) + " > /dev/full");
        EXPECT_EQ(run.status, 4) << asked;
        EXPECT_EQ(run.firstError, "niblo-headless: cannot write standard output: No space left on device");
    }
}
