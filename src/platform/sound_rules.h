#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/audio.h"

// Where decided sound goes: the window's mixer, the page's audio, the runner's
// record. It plays what it is handed, by the file's name in data/sound/, and
// decides nothing, so that the window, the page and the runner sound alike.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // An effect: one of effectNames() below.
    virtual void startEffect(std::string_view name) = 0;
    // A piece in place of any playing, looping or once.
    virtual void startMusic(std::string_view name, bool loops) = 0;
    virtual void stopMusic() = 0;
    // Effects and music alike, 0 (silent) to 100.
    virtual void setGain(int percent) = 0;
    // Whether the piece last started is still heard.
    virtual bool musicSounding() const = 0;
    // Milliseconds on the output's own clock. Never the game's: its reads are
    // recorded and move the runner's clock, so a bite would change the run.
    virtual uint64_t nowMs() const = 0;
    // A vibration of this many milliseconds, where the backend has one.
    virtual void pulse(int ms) { (void)ms; }
};

// What a person hears, decided once for every backend: the game tells it what
// happened, it hands its output what to play.
class SoundRules final : public AudioServices
{
public:
    explicit SoundRules(SoundOutput& output)
        : output_(output)
    {
    }

    void playSound(SoundId id) override;
    void playMusic(MusicId id) override;
    void setLevels(int volumePercent, bool musicOn) override;
    void setPulses(bool on) override { pulses_ = on; }

    // Bites this close together climb in pitch, eat to eat4, and stay there.
    static constexpr uint64_t QUICK_BITE_MS = 400;
    static constexpr std::array<std::string_view, 4> BITE_NAMES { "eat", "eat2", "eat3", "eat4" };
    // A death is felt longer than the warning of a pod turned red.
    static constexpr int DEATH_PULSE_MS = 200;
    static constexpr int RED_POD_PULSE_MS = 60;

private:
    void startPiece();

    SoundOutput& output_;
    MusicId playing_ = MusicId::NONE;
    int volumePercent_ = 100;
    bool musicOn_ = true;
    bool pulses_ = false;
    std::optional<uint64_t> lastBiteMs_;
    size_t biteStep_ = 0;
};

// Every effect a SoundRules may start, for an output that loads them first: the
// SoundId names, then the quick bites'.
constexpr size_t EFFECT_COUNT = size_t(SoundId::COUNT) + SoundRules::BITE_NAMES.size() - 1;
const std::array<std::string_view, EFFECT_COUNT>& effectNames();
