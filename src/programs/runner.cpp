// The runner's game, its trace line and its state report.
#include "programs/runner.h"

#include <chrono>
#include <sstream>
#include <utility>

#include "platform/input_recording.h"
#include "platform/program_exit.h"
#include "platform/text.h"
#include "shell/startup.h"
#include "shell/state_report.h"

namespace
{

// The effects heard since the last retrace and the music playing.
std::string soundFields(const std::vector<std::string>& started, std::string_view music)
{
    std::string fields = ",\"sounds\":[";
    for (size_t i = 0; i < started.size(); ++i)
        fields += (i > 0 ? ",\"" : "\"") + started[i] + "\"";
    return fields + "],\"music\":\"" + std::string(music) + "\"";
}

// One trace line: the state, the effects heard since the last retrace, the music,
// and fingerprints of the picture showing and of its palette.
std::string traceLine(const HeadlessDisplay& shown, AudioRecorder& sound)
{
    Event fingerprint = fingerprintOf(shown);
    return "{" + stateFields(shown.tick(), shown.openedFlags())
        + soundFields(sound.takeStarted(), sound.musicHeard()) + ",\"page\":\"" + hex64(fingerprint.page)
        + "\",\"palette\":\"" + hex64(fingerprint.palette) + "\"}\n";
}

} // namespace

RunnerGame::RunnerGame(RunnerSetup setup)
    : setup_(std::move(setup))
    , headless_(setup_.clock, setup_.ticks, std::move(setup_.keys), std::move(setup_.shots))
    , recorded_(headless_)
    , heard_(recorded_, setup_.speakers)
    , sound_(heard_)
{
    installDisplay(&headless_);
    installAudio(&sound_);
    if (setup_.bot)
        headless_.setKeySource([this](int scanCode) { return bot_.keyDown(scanCode, headless_.tick()); });
    headless_.setAfterRetrace([this](DisplayServices&) { frameShown(); });
}

RunnerGame::~RunnerGame()
{
    installAudio(nullptr);
    installDisplay(nullptr);
}

void RunnerGame::frameShown()
{
    if (trace_)
        *trace_ << traceLine(headless_, recorded_);
    else
        recorded_.takeStarted();
    if (setup_.bot)
        bot_.afterFrame(headless_, headless_.tick());
    if (afterFrame_)
        afterFrame_(headless_);
}

void RunnerGame::BothOutputs::startEffect(std::string_view name)
{
    record_.startEffect(name);
    if (speakers_)
        speakers_->startEffect(name);
}

void RunnerGame::BothOutputs::startMusic(std::string_view name, bool loops)
{
    record_.startMusic(name, loops);
    if (speakers_)
        speakers_->startMusic(name, loops);
}

void RunnerGame::BothOutputs::stopMusic()
{
    record_.stopMusic();
    if (speakers_)
        speakers_->stopMusic();
}

void RunnerGame::BothOutputs::setGain(int percent)
{
    record_.setGain(percent);
    if (speakers_)
        speakers_->setGain(percent);
}

bool RunnerGame::BothOutputs::musicSounding() const
{
    return speakers_ ? speakers_->musicSounding() : record_.musicSounding();
}

RunEnd RunnerGame::run()
{
    auto started = std::chrono::steady_clock::now();
    RunEnd end = RunEnd::QUIT;
    try {
        runProgram(setup_.start);
    } catch (const ProgramExit&) {
        end = RunEnd::QUIT;
    } catch (const RunEnded&) {
        end = RunEnd::TICKS;
    }
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return end;
}

std::string RunnerGame::stateReport(RunEnd end) const
{
    const char* ended = end == RunEnd::QUIT ? "quit" : end == RunEnd::TICKS ? "ticks" : "stopped";
    return std::string("{\"end\":\"") + ended + "\"," + stateFields(headless_.tick(), headless_.openedFlags())
        + ",\"music\":\"" + std::string(recorded_.musicHeard()) + "\"}\n";
}

std::string fingerprintText(const DisplayServices& shown)
{
    Event fingerprint = fingerprintOf(shown);
    return hex64(fingerprint.page) + ":" + hex64(fingerprint.palette);
}

std::string runTimeLine(double seconds)
{
    std::ostringstream line;
    line << "run took " << seconds << " s";
    return line.str();
}
