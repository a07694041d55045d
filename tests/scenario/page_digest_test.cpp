// Every picture of a few scripted runs, frame by frame, against the fingerprints
// recorded in tests/digests/. A change that alters what is drawn must renew them on
// purpose (scripts/renew-digests) and say why.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "state/player_settings.h"
#include "support/headless_run.h"
#include "support/test_support.h"

namespace
{

struct ScriptedRun {
    const char* name;
    const char* arguments;
    const char* keys;
};

// Menu: glides both ways and Down held on the last entry. Stages: the menu, the
// intro, then play with both arrows and the quit prompt answered N.
constexpr const char* STAGE_KEYS = "10 +Enter\n11 -Enter\n40 +Left\n41 -Left\n70 +Space\n71 -Space\n"
                                   "100 +Right\n120 -Right\n150 +Left\n151 -Left\n"
                                   "200 +Esc\n201 -Esc\n230 +N\n231 -N\n";

constexpr ScriptedRun RUNS[] = {
    { "menu", "--ticks 300",
        "10 +Down\n11 -Down\n40 +Down\n41 -Down\n70 +Up\n71 -Up\n100 +Down\n290 -Down\n" },
    { "stage1", "--ticks 320 --stage 1", STAGE_KEYS },
    { "stage2", "--ticks 320 --stage 2", STAGE_KEYS },
    { "stage3", "--ticks 320 --stage 3", STAGE_KEYS },
    { "stage4", "--ticks 320 --stage 4", STAGE_KEYS },
    { "stage5", "--ticks 320 --stage 5", STAGE_KEYS },
    { "stage6", "--ticks 320 --stage 6", STAGE_KEYS },
};

// "tick page palette" for every line of a trace.
std::string digestsOf(const std::string& traceFile)
{
    std::ifstream trace(traceFile);
    std::ostringstream out;
    for (std::string line; std::getline(trace, line);)
        out << jsonField(line, "tick") << " " << jsonField(line, "page") << " " << jsonField(line, "palette")
            << "\n";
    return out.str();
}

std::string readText(const std::string& name)
{
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs every scripted run with the extra arguments and holds each page to its
// recorded fingerprint; with NIBLO_RENEW_DIGESTS set, records them instead.
void compareRuns(const std::string& extraArguments, bool renew)
{
    for (const ScriptedRun& run : RUNS) {
        HeadlessResult result
            = runHeadless(run.keys, std::string(run.arguments) + " --trace trace.jsonl" + extraArguments);
        ASSERT_EQ(result.status, 0) << result.stderrText;
        std::string actual = digestsOf("trace.jsonl");
        std::string expectedFile = std::string(NIBLO_SOURCE_DIR) + "/tests/digests/" + run.name + ".txt";
        if (renew) {
            std::ofstream(expectedFile, std::ios::binary) << actual;
            continue;
        }
        std::string expected = readText(expectedFile);
        ASSERT_FALSE(expected.empty()) << expectedFile << " is missing: run scripts/renew-digests";
        std::istringstream a(actual), e(expected);
        std::string aLine, eLine;
        int line = 0;
        while (std::getline(e, eLine)) {
            ++line;
            ASSERT_TRUE(std::getline(a, aLine)) << run.name << ": the run ended before line " << line;
            ASSERT_EQ(aLine, eLine) << run.name << ", line " << line << " (tick page palette)";
        }
        EXPECT_FALSE(std::getline(a, aLine)) << run.name << ": the run drew more frames than before";
    }
}

} // namespace

TEST(PageDigests, ScriptedRunsDrawWhatTheyDrewBefore)
{
    TempFolder folder;
    copyGameFolder();
    compareRuns("", std::getenv("NIBLO_RENEW_DIGESTS") != nullptr);
}

// The player's settings file as --write-settings writes it, and every help said
// no to in so many words, draw every page as the game without the file does.
TEST(PageDigests, EveryHelpTurnedOffDrawsTheSame)
{
    TempFolder folder;
    copyGameFolder();
    compareRuns(playerFolderWith(playerSettingsTemplate()
                    + "pod-markers = no\nrate-counter = yes\nremember-taps = no\nname-grid-pointer = no\n"
                      "remember-options = no\n"),
        false);
}
