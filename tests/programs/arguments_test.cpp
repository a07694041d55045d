#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/version.h"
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
        std::string name = program.substr(program.rfind('/') + 1);
        auto run = [&](const std::string& arguments) {
            std::string command = program + " " + arguments + " > out.txt 2> err.txt";
            int status = std::system(command.c_str());
            return WEXITSTATUS(status);
        };
        EXPECT_EQ(run("--help"), 0) << name;
        EXPECT_NE(fileText("out.txt").find("usage: " + name), std::string::npos) << name;
        EXPECT_EQ(run("--version"), 0) << name;
        EXPECT_EQ(fileText("out.txt"), name + " " + std::string(NIBLO_VERSION) + "\n");
        EXPECT_EQ(run("--frobnicate"), 2) << name;
        std::string err = fileText("err.txt");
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
    auto run = [](const std::string& environment) {
        std::string command = environment + " " NIBLO_GAME_DIR "/niblo --write-settings > out.txt 2> err.txt";
        return WEXITSTATUS(std::system(command.c_str()));
    };
    const std::string xdg = "env XDG_DATA_HOME=" + folder.path().string() + "/data-home";
    const std::string file = folder.path().string() + "/data-home/niblo/niblo.ini";
    EXPECT_EQ(run(xdg), 0) << fileText("err.txt");
    EXPECT_EQ(fileText("out.txt"), "niblo: wrote " + file + "\n");
    EXPECT_EQ(fileText(file), playerSettingsTemplate());

    writeFile(file, std::string("pod-markers = yes\n"));
    EXPECT_EQ(run(xdg), 1);
    EXPECT_NE(fileText("err.txt").find(file + " is already there"), std::string::npos) << fileText("err.txt");
    EXPECT_EQ(fileText(file), "pod-markers = yes\n");

    EXPECT_EQ(run("env -u XDG_DATA_HOME -u HOME"), 1);
    EXPECT_NE(fileText("err.txt").find("no player's folder"), std::string::npos) << fileText("err.txt");
}

TEST(WindowArguments, RecordNamesItsFile)
{
    ParsedWindowArguments named = parseWindowArguments({ "--record", "game.rec", "--help" });
    EXPECT_EQ(named.error, "");
    EXPECT_EQ(named.options.recordFile, "game.rec");
    EXPECT_TRUE(named.options.help);
    EXPECT_EQ(parseWindowArguments({ "--record" }).error, "--record needs a file");
    EXPECT_EQ(parseWindowArguments({}).options.recordFile, "");
}

// Before any window opens or any frame is played.
TEST(WindowArguments, ARecordingThatCannotBeWrittenEndsEitherProgramAtOnce)
{
    TempFolder folder;
    for (const std::string program : { NIBLO_GAME_DIR "/niblo", NIBLO_HEADLESS }) {
        std::string name = program.substr(program.rfind('/') + 1);
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + program
            + " --record no-folder/x.rec > out.txt 2> err.txt";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << name;
        std::string err = fileText("err.txt");
        EXPECT_EQ(err.substr(0, name.size() + 30), name + ": cannot write the recording '") << err;
        EXPECT_TRUE(err.ends_with("no-folder/x.rec'\n")) << err;
    }
}
