#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bot/auto_player.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_display.h"
#include "platform/sound_rules.h"
#include "shell/game_start.h"

// The whole game on the headless display: a virtual clock, keys from a script or
// the automatic player, what would be heard recorded. niblo-headless runs it, and
// so do the page's runs on the runner's clock, which repeat a runner's run.
struct RunnerSetup {
    double clock = 43200; // timerSeconds at the start
    int64_t ticks = 36000; // the run ends once the clock passes this
    std::vector<KeyEvent> keys;
    std::vector<ShotRequest> shots;
    bool bot = false; // the automatic player plays one whole game
    GameStart start;
    // Speakers the run is heard through as well as recorded (the page's); none: silent.
    SoundOutput* speakers = nullptr;
};

// How a run ended: the program quit, the clock passed the run's ticks, or a
// replay's recording stopped it (a difference, or where the recording ends).
enum class RunEnd { QUIT, TICKS, STOPPED };

class RunnerGame
{
public:
    // Installs the display and the sound of the run; the destructor takes them out.
    explicit RunnerGame(RunnerSetup setup);
    ~RunnerGame();
    RunnerGame(const RunnerGame&) = delete;
    RunnerGame& operator=(const RunnerGame&) = delete;

    HeadlessDisplay& display() { return headless_; }
    // A line a retrace into `out` (none when null).
    void traceTo(std::ostream* out) { trace_ = out; }
    // Called at every retrace, after the trace and the automatic player.
    void setAfterFrame(std::function<void(HeadlessDisplay&)> hook) { afterFrame_ = std::move(hook); }

    RunEnd run();
    const AutoPlayer& bot() const { return bot_; }
    // The run's own time, in seconds of the processor's clock.
    double seconds() const { return seconds_; }
    // The state file: how the run ended, the state and the music heard.
    std::string stateReport(RunEnd end) const;

private:
    void frameShown();

    RunnerSetup setup_;
    HeadlessDisplay headless_;
    AudioRecorder recorded_;
    // The record and the speakers, both handed what the rules decided once. The
    // run's clock times the bites; the speakers, when there are any, say whether
    // the music still sounds, as they are what a person hears.
    class BothOutputs final : public SoundOutput
    {
    public:
        BothOutputs(AudioRecorder& record, SoundOutput* speakers)
            : record_(record)
            , speakers_(speakers)
        {
        }
        void startEffect(std::string_view name) override;
        void startMusic(std::string_view name, bool loops) override;
        void stopMusic() override;
        void setGain(int percent) override;
        bool musicSounding() const override;
        uint64_t nowMs() const override { return record_.nowMs(); }

    private:
        AudioRecorder& record_;
        SoundOutput* speakers_;
    } heard_;
    SoundRules sound_;
    AutoPlayer bot_;
    std::ostream* trace_ = nullptr;
    std::function<void(HeadlessDisplay&)> afterFrame_;
    double seconds_ = 0;
};

// "PAGE:PALETTE", the fingerprints of the picture showing and its colours.
std::string fingerprintText(const DisplayServices& shown);
// The last line of the automatic player's report: "run took 3.5 s".
std::string runTimeLine(double seconds);
