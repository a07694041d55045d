#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/display_services.h"
#include "programs/replay.h"

struct CheckedRecording;
struct EngineShared;

// A snapshot every 20 s of play: a seek runs at most this far, some 30 ms.
constexpr int64_t SNAPSHOT_TICKS = 1200;

// What the engine showed at the retrace it stopped at.
struct EngineFrame {
    int64_t tick = 0;
    Page page {};
    std::array<int32_t, PALETTE_SIZE> palette {};
};

// The piece the replay plays, as its sound rules handed it over.
struct EngineMusic {
    std::string name; // empty: none
    bool loops = false;
    int gain = 100;
    int64_t generation = 0; // moves with every start, stop and seek
};

// A replay's game in a process of its own, driven a frame or a seek at a time.
// Every screen is a loop on the one stack, so the only whole copy of a game in
// the middle of one is a copy of its process: the snapshots are forks of the
// engine, asleep at the retrace they were taken at until a seek wakes one, which
// then goes on as the engine. Their pages are shared with the engine until
// either writes them, so each costs only what play has changed since.
class ReplayEngine
{
public:
    // Forks the engine on a checked recording, before the caller opens a window.
    explicit ReplayEngine(CheckedRecording& recording);
    // Ends the engine and every snapshot.
    ~ReplayEngine();
    ReplayEngine(const ReplayEngine&) = delete;
    ReplayEngine& operator=(const ReplayEngine&) = delete;

    // Why the engine could not start; empty when it runs.
    const std::string& error() const { return error_; }
    // Plays this many retraces on (fewer when the replay ends).
    void step(int64_t frames);
    // To the first retrace at or after `tick`, or the last before the end.
    void seek(int64_t tick);

    const EngineFrame& frame() const;
    bool ended() const;
    // How it ended, once ended().
    ReplayResult verdict() const;
    // The effects started since the last call.
    std::vector<std::string> takeEffects();
    EngineMusic music() const;
    // The processor time the last step or seek took, whichever processes served it.
    double lastWorkMs() const;
    // The processes asleep as snapshots, for measuring them.
    std::vector<pid_t> snapshots() const;

private:
    void ask(int order, int64_t amount);

    EngineShared* shared_ = nullptr;
    pid_t engine_ = -1;
    std::string error_;
};
