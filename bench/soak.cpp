// niblo-soak [GAMES] [GAME_DIR]: the automatic player plays whole games one after
// another in one process, each from its own clock, from the menu to QUIT. After
// each game: the highscore file must read back whole (four names, four falling
// scores, and the same bytes when written again), and the peak memory must not
// have grown since the first game. Prints a line a game; exits 1 on any failure.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bot/auto_player.h"
#include "platform/binary_io.h"
#include "platform/headless/headless_display.h"
#include "platform/program_exit.h"
#include "screens/highscore_file.h"
#include "shell/startup.h"
#include "state/world_records.h"

namespace
{

// A whole game is about 25,000 frames; one that runs past this never ends.
constexpr int64_t TICK_LIMIT = 200000;
// Room for the allocator's own rounding; a leak of a game's pictures is far more.
constexpr long PEAK_GROWTH_LIMIT_KB = 512;

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long kb = 0;
    while (status >> name) {
        if (name == field) {
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// Four names and four falling scores, and the same bytes when written again.
bool highscoresWhole(const std::string& file)
{
    const std::vector<uint8_t> bytes = readFileBytes(file);
    const std::array<std::string, HIGHSCORE_FIELDS> fields = readHighscoreFile(file);
    HighscoreNames names;
    HighscoreScores scores;
    for (size_t k = 0; k < HIGHSCORE_SLOTS; ++k) {
        names[k] = fields[k];
        scores[k] = scoreOfText(fields[HIGHSCORE_SLOTS + k]);
        const std::string& score = fields[HIGHSCORE_SLOTS + k];
        if (names[k].empty() || score.empty() || score.find_first_not_of("0123456789") != std::string::npos
            || (k > 0 && scores[k] > scores[k - 1]))
            return false;
    }
    return encodeHighscoreFile(names, scores) == bytes;
}

struct GameRecord {
    bool ended = false;
    int cleared = 0;
    int32_t score = 0;
    int64_t frames = 0;
};

GameRecord playOneGame(double clock)
{
    HeadlessDisplay headless(clock, TICK_LIMIT, {}, {});
    installDisplay(&headless);
    AutoPlayer bot;
    headless.setKeySource([&](int scanCode) { return bot.keyDown(scanCode, headless.tick()); });
    headless.setAfterRetrace([&](DisplayServices& shown) { bot.afterFrame(shown, headless.tick()); });
    GameRecord record;
    try {
        runProgram(GameStart {});
    } catch (const ProgramExit&) {
        record.ended = true;
    } catch (const RunEnded&) {
        record.ended = false;
    }
    installDisplay(nullptr);
    for (const AutoPlayer::StageRecord& s : bot.stages())
        record.cleared += s.cleared ? 1 : 0;
    record.score = world.hero.score;
    record.frames = headless.tick();
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10;
    if (argc > 2 && chdir(argv[2]) != 0) {
        std::fprintf(stderr, "niblo-soak: cannot enter '%s'\n", argv[2]);
        return 1;
    }
    bool ok = true;
    long firstPeak = 0, peak = 0;
    for (int g = 1; g <= games; ++g) {
        const GameRecord r = playOneGame(1000.0 * g + 0.25);
        const bool whole = highscoresWhole(HIGHSCORE_FILE);
        peak = statusKb("VmHWM:");
        if (g == 1)
            firstPeak = peak;
        std::printf("game %d: %s, %d of 6 stages cleared, score %d, %lld frames, highscores %s, peak %ld KB, "
                    "resident %ld KB\n",
            g, r.ended ? "ended" : "DID NOT END", r.cleared, r.score, static_cast<long long>(r.frames),
            whole ? "whole" : "BROKEN", peak, statusKb("VmRSS:"));
        std::fflush(stdout);
        ok = ok && r.ended && whole;
    }
    if (peak > firstPeak + PEAK_GROWTH_LIMIT_KB) {
        std::printf("peak memory grew by %ld KB after the first game\n", peak - firstPeak);
        ok = false;
    }
    return ok ? 0 : 1;
}
