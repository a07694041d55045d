// replay_memory [GAME_DIR]: the peak memory of niblo-headless --replay against
// the recording's size. A whole game played by the automatic player replays to
// its end; recordings of its header and 1, 16, 64 or 255 MiB of one-byte events
// (near the largest a replay takes) are read and checked whole before the game
// starts, and then differ at once. The peak should not follow the size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/binary_io.h"
#include "platform/recording_format.h"

namespace
{

struct Run {
    int status = -1;
    long peakKb = 0;
};

// The program run with its output thrown away; its exit status and peak resident size.
Run runQuietly(const std::vector<std::string>& arguments)
{
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss };
}

// The recording's header followed by `chunks` whole chunks of one-byte events.
bool writePadded(const std::string& file, const std::vector<uint8_t>& header, size_t chunks)
{
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), out) == header.size();
    std::vector<uint8_t> events;
    writeEvent(events, Event { EventKind::RUN, 1 });
    const std::vector<uint8_t> chunk = encodeChunk(std::vector<uint8_t>(MAX_CHUNK, events[0]));
    for (size_t i = 0; ok && i < chunks; ++i)
        ok = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
    return std::fclose(out) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::string game = argc > 1 ? argv[1] : NIBLO_GAME_DIR;
    std::string runner = game + "/niblo-headless";
    char folder[] = "/tmp/niblo-replay-memory-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::string whole = std::string(folder) + "/bot.rec";
    // A copy of the data, so the game's table and screenshots stay where they are.
    std::string data = std::string(folder) + "/game";
    if (std::system(("cp -r '" + game + "' '" + data + "'").c_str()) != 0)
        return 1;
    Run recorded = runQuietly({ runner, "--data", data, "--bot", "--ticks", "200000", "--record", whole });
    std::vector<uint8_t> bytes = readFileBytes(whole, size_t(1) << 28);
    ReadRecording read = readRecording(bytes);
    if (recorded.status != 0 || !read.refusal.empty()) {
        std::fprintf(stderr, "replay_memory: the automatic player's game was not recorded\n");
        return 1;
    }
    std::printf("%-34s %12s %10s %8s\n", "recording", "bytes", "peak KiB", "status");
    Run replayed = runQuietly({ runner, "--data", data, "--replay", whole });
    std::printf("%-34s %12zu %10ld %8d\n", "a whole game, replayed to its end", bytes.size(), replayed.peakKb,
        replayed.status);
    std::vector<uint8_t> header = encodeHeader(read.header);
    for (size_t mib : { 1, 16, 64, 255 }) {
        std::string padded = std::string(folder) + "/padded.rec";
        if (!writePadded(padded, header, mib))
            return 1;
        Run run = runQuietly({ runner, "--data", data, "--replay", padded });
        std::printf("%-34s %12zu %10ld %8d\n", ("one-byte events, " + std::to_string(mib) + " MiB").c_str(),
            header.size() + mib * encodeChunk(std::vector<uint8_t>(MAX_CHUNK)).size(), run.peakKb,
            run.status);
        std::remove(padded.c_str());
    }
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    return 0;
}
