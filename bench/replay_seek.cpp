// replay_seek [GAME_DIR]: the window viewer's seek on a 20-minute recording,
// on one core. Records 20 minutes of practice play under a seeded key script
// with niblo-headless, replays it to its end in the viewer's engine (which
// leaves a snapshot every SNAPSHOT_TICKS), then reports the snapshots' memory
// and the time of seeks to random ticks and of ten-second jumps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "programs/recording_check.h"
#include "programs/replay_engine.h"

namespace
{

// At 60 ticks a second, 20 minutes are 72000 ticks; the other 600 pass before the first random key
// in keyScript.
constexpr int64_t RECORDED_TICKS = 72600; // 20 minutes and the way into play
constexpr int SEEKS = 300;

// The keys: into the menu's game, then left, right and up at random for 20 minutes.
std::string keyScript()
{
    // A fixed seed, with the raw numbers reduced by % rather than by a library distribution, gives
    // the same script on every run and with every standard library.
    std::mt19937 random(7);
    std::ostringstream script;
    // Each Enter is held for two ticks; + binds tighter than <<, so tick + 2 is written as one
    // sum.
    for (int tick : { 40, 200, 400 })
        script << tick << " +Enter\n" << tick + 2 << " -Enter\n";
    const char* keys[] = { "Left", "Right", "Up" };
    for (int64_t tick = 600; tick < RECORDED_TICKS;) {
        const char* key = keys[random() % 3];
        // One key is down at a time: held 20 to 149 ticks, then a gap of 5 to 59. A key pressed at
        // 600 and held 30 is released at 630, and the next comes at 635 at the earliest, so the
        // script stays in tick order.
        int64_t held = 20 + int64_t(random() % 130);
        script << tick << " +" << key << "\n" << tick + held << " -" << key << "\n";
        tick += held + 5 + int64_t(random() % 55);
    }
    return script.str();
}

bool record(const std::string& game, const std::string& work)
{
    // Each unnamed stream closes at its semicolon, so both files are complete before the command
    // reads them. The player folder must exist already, as a stream does not create it, and work
    // must be an absolute path because the command changes folder first.
    std::ofstream(work + "/keys.txt") << keyScript();
    std::ofstream(work + "/player/niblo.ini") << "practice = 3\nreached = 6\n";
    std::string command = "cd '" + game + "' && ./niblo-headless --keys '" + work + "/keys.txt' --ticks "
        + std::to_string(RECORDED_TICKS) + " --player '" + work + "/player' --record '" + work
        + "/long.rec' > /dev/null";
    return std::system(command.c_str()) == 0;
}

// kB of a process: its share of every page (Pss) and the pages only it holds.
std::pair<long, long> memoryOf(pid_t pid)
{
    // If the process has gone, the file does not open, the loop never runs and both figures stay
    // 0.
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long pss = 0, own = 0;
    for (std::string line; std::getline(rollup, line);) {
        long kb = 0;
        // The colon in the pattern keeps out longer names that begin the same, such as Pss_Anon.
        if (std::sscanf(line.c_str(), "Pss: %ld", &kb) == 1)
            pss += kb;
        else if (std::sscanf(line.c_str(), "Private_Clean: %ld", &kb) == 1
            || std::sscanf(line.c_str(), "Private_Dirty: %ld", &kb) == 1)
            own += kb;
    }
    return { pss, own };
}

double millisecondsOf(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The times are taken by value, so sorting leaves the caller's order alone. At least three are
// needed; with 300, the worst is index 299 and the median index 150.
void report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("%-26s worst %5.1f ms, next %5.1f %5.1f, median %5.1f ms, mean %5.1f ms (%zu seeks)\n", what,
        times.back(), times[times.size() - 2], times[times.size() - 3], times[times.size() / 2],
        sum / double(times.size()), times.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::string game = argc > 1 ? argv[1] : NIBLO_GAME_DIR;
    cpu_set_t one;
    // Done before anything is started, since child processes inherit the affinity: the recording
    // run shares this one core too.
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
    char pattern[] = "/tmp/replay-seek-XXXXXX";
    std::string work = mkdtemp(pattern);
    std::system(("mkdir -p '" + work + "/player'").c_str());
    if (!record(game, work)) {
        std::fprintf(stderr, "replay_seek: could not record in %s\n", game.c_str());
        return 1;
    }
    CheckedRecording recording = checkRecording(work + "/long.rec", game);
    if (!recording.refusal.empty()) {
        std::fprintf(stderr, "replay_seek: %s\n", recording.refusal.c_str());
        return 1;
    }
    {
        // The inner block ends the engine's life before the work folder is removed.
        ReplayEngine engine(recording);
        // Asks for twice the recorded length so that the recording's own end sets the limit; the
        // tick reached is then read back.
        double straight = millisecondsOf([&engine] { engine.step(RECORDED_TICKS * 2); });
        int64_t end = engine.frame().tick;
        std::printf("replayed %lld ticks (%.1f min) straight in %.0f ms, with snapshots\n",
            static_cast<long long>(end), double(end) / 3600, straight);
        long pss = 0, own = 0;
        std::vector<pid_t> snapshots = engine.snapshots();
        // Pss divides a shared page among the processes that map it, so the shares can be added
        // without counting that page several times.
        for (pid_t pid : snapshots) {
            auto [share, mine] = memoryOf(pid);
            pss += share;
            own += mine;
        }
        std::printf(
            "%zu snapshots, one every %lld ticks: %.1f MB their share (Pss), %.1f MB their own pages\n",
            snapshots.size(), static_cast<long long>(SNAPSHOT_TICKS), double(pss) / 1024, double(own) / 1024);
        std::mt19937 random(11);
        std::vector<double> anywhere, jumps, anywhereCpu, jumpsCpu;
        for (int i = 0; i < SEEKS; ++i) {
            int64_t target = int64_t(random() % uint64_t(end));
            anywhere.push_back(millisecondsOf([&] { engine.seek(target); }));
            anywhereCpu.push_back(engine.lastWorkMs());
        }
        for (int i = 0; i < SEEKS; ++i) {
            int64_t now = engine.frame().tick;
            // Jumps alternate by 600 ticks, ten seconds: from 5000 to 5600, then back to 5000. A
            // backward jump stops at 0, and one that would reach the end goes to a random tick
            // instead.
            int64_t target = (i % 2 == 0) ? now + 600 : std::max<int64_t>(now - 600, 0);
            if (target >= end)
                target = int64_t(random() % uint64_t(end));
            jumps.push_back(millisecondsOf([&] { engine.seek(target); }));
            jumpsCpu.push_back(engine.lastWorkMs());
        }
        std::printf("the time each seek took on the clock (others' work on the machine included):\n");
        report("seek to a random tick", anywhere);
        report("seek 10 s forward or back", jumps);
        std::printf("the processor time each took, the game's processes' own:\n");
        report("seek to a random tick", anywhereCpu);
        report("seek 10 s forward or back", jumpsCpu);
    }
    std::system(("rm -rf '" + work + "'").c_str());
    return 0;
}
