// The runner's game, its trace line and its state report.
#include "programs/runner.h"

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
std::string soundFields(const std::vector<SoundId>& started, MusicId music)
{
    std::string fields = ",\"sounds\":[";
    for (size_t i = 0; i < started.size(); ++i)
        fields += (i > 0 ? ",\"" : "\"") + std::string(soundName(started[i])) + "\"";
    return fields + "],\"music\":\"" + std::string(musicName(music)) + "\"";
}

} // namespace

RunnerGame::RunnerGame(RunnerSetup setup)
    : setup_(std::move(setup))
    , headless_(setup_.clock, setup_.ticks, std::move(setup_.keys), std::move(setup_.shots))
    , heard_(sound_, setup_.speakers)
{
    installDisplay(&headless_);
    installAudio(&heard_);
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
        *trace_ << traceLine(headless_, sound_);
    else
        sound_.takeStarted();
    if (setup_.bot)
        bot_.afterFrame(headless_, headless_.tick());
    if (afterFrame_)
        afterFrame_(headless_);
}

void RunnerGame::BothAudio::playSound(SoundId id)
{
    first_.playSound(id);
    if (second_)
        second_->playSound(id);
}

void RunnerGame::BothAudio::playMusic(MusicId id)
{
    first_.playMusic(id);
    if (second_)
        second_->playMusic(id);
}

void RunnerGame::BothAudio::setLevels(int volumePercent, bool musicOn)
{
    first_.setLevels(volumePercent, musicOn);
    if (second_)
        second_->setLevels(volumePercent, musicOn);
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
    return std::string("{\"end\":\"") + (end == RunEnd::QUIT ? "quit" : "ticks") + "\","
        + stateFields(headless_.tick(), headless_.openedFlags()) + ",\"music\":\""
        + std::string(musicName(sound_.musicHeard())) + "\"}\n";
}

std::string traceLine(const HeadlessDisplay& shown, AudioRecorder& sound)
{
    Event fingerprint = fingerprintOf(shown);
    return "{" + stateFields(shown.tick(), shown.openedFlags())
        + soundFields(sound.takeStarted(), sound.musicHeard()) + ",\"page\":\"" + hex64(fingerprint.page)
        + "\",\"palette\":\"" + hex64(fingerprint.palette) + "\"}\n";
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
