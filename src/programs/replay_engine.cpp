// The replay's game in a process of its own, and its snapshots as forks of it.
#include "programs/replay_engine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_paths.h"
#include "platform/menu_demos.h"
#include "platform/recording_viewer.h"
#include "platform/run_keeper.h"
#include "platform/sound_rules.h"
#include "programs/folder_state.h"
#include "programs/recording_check.h"
#include "state/game_state.h"

namespace
{

// Ten hours of play at a snapshot every ten seconds; later ones go without.
constexpr int64_t MAX_SNAPSHOTS = 3600;
constexpr int MAX_EFFECTS = 64;
constexpr size_t NAME_SIZE = 48;
constexpr size_t MESSAGE_SIZE = 1024;

enum Order : int32_t { STEP = 1, SEEK = 2, QUIT = 3 };

struct Slot {
    sem_t wake;
    pid_t pid;
    int64_t tick;
    int32_t filled;
};

void copyName(char (&to)[NAME_SIZE], std::string_view name)
{
    size_t n = std::min(name.size(), NAME_SIZE - 1);
    std::memcpy(to, name.data(), n);
    to[n] = 0;
}

int64_t cpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool alive(pid_t pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// Waits for the semaphore while `other` lives; false when it is gone.
bool waitWhile(sem_t& semaphore, const pid_t& other)
{
    for (;;) {
        timespec until {};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_sec += 1;
        if (sem_timedwait(&semaphore, &until) == 0)
            return true;
        if (errno != ETIMEDOUT && errno != EINTR)
            return false;
        if (!alive(other))
            return false;
    }
}

} // namespace

// Shared by the viewer, the engine and every snapshot: the one order, the one
// answer, the snapshots' beds. Only the engine that runs writes an answer.
struct EngineShared {
    sem_t command;
    sem_t answer;
    pid_t viewer;
    pid_t active;
    int32_t order;
    int64_t amount;
    int64_t workNs; // the processor time the last order took, in every process that served it
    EngineFrame frame;
    int32_t ended;
    int32_t verdict;
    char message[MESSAGE_SIZE];
    int32_t effectCount;
    char effects[MAX_EFFECTS][NAME_SIZE];
    char music[NAME_SIZE];
    int32_t musicLoops;
    int32_t gain;
    int64_t musicGeneration;
    Slot slots[MAX_SNAPSHOTS];
};

namespace
{

// The engine's side: the replay's speakers and its retrace hook, where it stops
// to answer and takes its snapshots.
class Engine final : public SoundOutput
{
public:
    Engine(EngineShared& shared, std::string root)
        : s_(shared)
        , root_(std::move(root))
    {
    }

    void startEffect(std::string_view name) override
    {
        if (collecting_ && s_.effectCount < MAX_EFFECTS)
            copyName(s_.effects[s_.effectCount++], name);
    }
    void startMusic(std::string_view name, bool loops) override
    {
        music_ = name;
        loops_ = loops;
        tellMusic();
    }
    void stopMusic() override
    {
        music_.clear();
        tellMusic();
    }
    void setGain(int percent) override
    {
        gain_ = percent;
        s_.gain = percent;
    }
    // As the runner's record says, so the rules decide as they do there.
    bool musicSounding() const override { return !music_.empty(); }
    uint64_t nowMs() const override { return 0; }

    void afterFrame(HeadlessDisplay& shown)
    {
        tick_ = shown.tick();
        snapshotHere();
        // After the snapshot, so that a woken one shows its own picture.
        s_.frame.tick = tick_;
        s_.frame.page = shown.visiblePage();
        for (int i = 0; i < PALETTE_SIZE; ++i)
            s_.frame.palette[size_t(i)] = shown.paletteEntry(i);
        if (order_ == STEP && --left_ > 0)
            return;
        if (order_ == SEEK && tick_ < target_)
            return;
        answer();
        obey();
    }

    [[noreturn]] void finish(const ReplayResult& result)
    {
        ended_ = true;
        s_.ended = 1;
        s_.verdict = int32_t(result.verdict);
        copyMessage(result.message);
        answer();
        obey();
        _exit(0);
    }

private:
    void tellMusic()
    {
        copyName(s_.music, music_);
        s_.musicLoops = loops_ ? 1 : 0;
        ++s_.musicGeneration;
    }

    void copyMessage(const std::string& message)
    {
        size_t n = std::min(message.size(), MESSAGE_SIZE - 1);
        std::memcpy(s_.message, message.data(), n);
        s_.message[n] = 0;
    }

    void answer()
    {
        s_.workNs += cpuNs() - startNs_;
        collecting_ = false;
        sem_post(&s_.answer);
    }

    // Waits for the viewer's orders until one asks for frames to be played.
    void obey()
    {
        for (;;) {
            if (!waitWhile(s_.command, s_.viewer))
                _exit(0);
            startNs_ = cpuNs();
            s_.workNs = 0;
            switch (s_.order) {
            case STEP:
                if (ended_) {
                    answer();
                    continue;
                }
                order_ = STEP;
                left_ = std::max<int64_t>(s_.amount, 1);
                collecting_ = true;
                return;
            case SEEK:
                if (seek(s_.amount))
                    return;
                continue;
            default:
                _exit(0);
            }
        }
    }

    // True when this engine runs on towards the tick; otherwise it has answered,
    // or handed the seek to a snapshot and ended.
    bool seek(int64_t target)
    {
        int best = -1;
        for (int64_t i = 0; i < MAX_SNAPSHOTS; ++i)
            if (s_.slots[i].filled && (s_.slots[i].tick <= target || best < 0))
                best = int(i);
        bool fromHere = best < 0 || (s_.slots[best].tick <= tick_ && target >= tick_);
        if (fromHere && (ended_ || target <= tick_)) {
            answer();
            return false;
        }
        if (fromHere) {
            order_ = SEEK;
            target_ = target;
            return true;
        }
        s_.active = s_.slots[best].pid;
        s_.workNs += cpuNs() - startNs_;
        sem_post(&s_.slots[best].wake);
        _exit(0);
    }

    // Leaves a copy of this engine asleep at the first retrace of its stretch.
    void snapshotHere()
    {
        int64_t index = tick_ / SNAPSHOT_TICKS;
        if (ended_ || index >= MAX_SNAPSHOTS || s_.slots[index].filled)
            return;
        Slot& slot = s_.slots[index];
        slot.tick = tick_;
        folders_ = captureFolder(root_);
        for (;;) {
            std::fflush(nullptr);
            pid_t pid = fork();
            if (pid < 0)
                return;
            if (pid > 0) {
                slot.pid = pid;
                slot.filled = 1;
                folders_ = {};
                return;
            }
            if (!waitWhile(slot.wake, s_.viewer))
                _exit(0);
            wake();
        }
    }

    // Woken for a seek: this copy is the engine now, with the files and the
    // music as they stood at its retrace.
    void wake()
    {
        startNs_ = cpuNs();
        s_.active = getpid();
        s_.ended = 0;
        restoreFolder(root_, folders_);
        s_.gain = gain_;
        tellMusic();
        s_.effectCount = 0;
        order_ = SEEK;
        target_ = s_.amount;
        collecting_ = false;
    }

    EngineShared& s_;
    std::string root_;
    FolderState folders_;
    std::string music_;
    bool loops_ = false;
    int gain_ = 100;
    bool collecting_ = false;
    bool ended_ = false;
    int32_t order_ = STEP;
    int64_t left_ = 1;
    int64_t target_ = 0;
    int64_t tick_ = 0;
    int64_t startNs_ = 0;
};

[[noreturn]] void runEngine(EngineShared& shared, CheckedRecording& recording)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!alive(shared.viewer))
        _exit(0);
    // The snapshots that end are nobody's to wait for.
    std::signal(SIGCHLD, SIG_IGN);
    shared.active = getpid();
    // The folders the runner's replay reads through: its own private copy only.
    useFileFolders(FileFolders {});
    // Forked from a game already running (the menu's demo): the replay starts
    // from a new process's records, with none of that game's hooks.
    freshGameRecords();
    installMenuDemos(nullptr);
    installRunKeeper(nullptr);
    installRecordingViewer(nullptr);
    Engine engine(shared, std::filesystem::path(recording.folders->gameFolder()).parent_path().string());
    ReplayOutputs outputs;
    outputs.speakers = &engine;
    outputs.afterFrame = [&engine](HeadlessDisplay& shown) { engine.afterFrame(shown); };
    ReplayResult result;
    try {
        result = replayChecked(recording, outputs);
    } catch (const std::exception& failure) {
        result = { ReplayVerdict::REFUSED, std::string("cannot replay: ") + failure.what() };
    }
    engine.finish(result);
}

} // namespace

ReplayEngine::ReplayEngine(CheckedRecording& recording)
{
    void* memory
        = mmap(nullptr, sizeof(EngineShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        error_ = std::string("no memory for the replay: ") + std::strerror(errno);
        return;
    }
    shared_ = new (memory) EngineShared {};
    sem_init(&shared_->command, 1, 0);
    sem_init(&shared_->answer, 1, 0);
    for (Slot& slot : shared_->slots)
        sem_init(&slot.wake, 1, 0);
    shared_->viewer = getpid();
    shared_->gain = 100;
    std::fflush(nullptr);
    engine_ = fork();
    if (engine_ < 0) {
        error_ = std::string("cannot start the replay: ") + std::strerror(errno);
        return;
    }
    if (engine_ == 0)
        runEngine(*shared_, recording);
    shared_->active = engine_;
    if (!waitWhile(shared_->answer, shared_->active))
        error_ = "the replay stopped before its first frame";
}

ReplayEngine::~ReplayEngine()
{
    if (!shared_)
        return;
    for (const Slot& slot : shared_->slots)
        if (slot.filled)
            kill(slot.pid, SIGKILL);
    if (shared_->active > 0)
        kill(shared_->active, SIGKILL);
    if (engine_ > 0)
        waitpid(engine_, nullptr, 0);
    munmap(shared_, sizeof(EngineShared));
}

void ReplayEngine::ask(int order, int64_t amount)
{
    if (!error_.empty())
        return;
    shared_->order = order;
    shared_->amount = amount;
    sem_post(&shared_->command);
    // The engine that answers may be another process than the one asked.
    while (!waitWhile(shared_->answer, shared_->active))
        if (!alive(shared_->active)) {
            error_ = "the replay's game stopped";
            return;
        }
}

void ReplayEngine::step(int64_t frames)
{
    ask(STEP, frames);
}

void ReplayEngine::seek(int64_t tick)
{
    ask(SEEK, tick);
}

const EngineFrame& ReplayEngine::frame() const
{
    return shared_->frame;
}

bool ReplayEngine::ended() const
{
    return !error_.empty() || shared_->ended != 0;
}

ReplayResult ReplayEngine::verdict() const
{
    if (!error_.empty())
        return { ReplayVerdict::DIFFERS, error_ };
    return { ReplayVerdict(shared_->verdict), shared_->message };
}

std::vector<std::string> ReplayEngine::takeEffects()
{
    std::vector<std::string> effects;
    for (int i = 0; i < shared_->effectCount; ++i)
        effects.emplace_back(shared_->effects[i]);
    shared_->effectCount = 0;
    return effects;
}

EngineMusic ReplayEngine::music() const
{
    return { shared_->music, shared_->musicLoops != 0, shared_->gain, shared_->musicGeneration };
}

double ReplayEngine::lastWorkMs() const
{
    return double(shared_->workNs) / 1e6;
}

std::vector<pid_t> ReplayEngine::snapshots() const
{
    std::vector<pid_t> pids;
    for (const Slot& slot : shared_->slots)
        if (slot.filled)
            pids.push_back(slot.pid);
    return pids;
}
