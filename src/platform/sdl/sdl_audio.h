#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/mix_limiter.h"
#include "platform/sound_rules.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// The window's speakers: SDL2_mixer plays the effects on a few channels and one
// piece of music at a time, from data/sound/, as the rules hand them over. The
// device opens at the first call, once the window is open; without one the game
// plays on in silence, after one line on standard error.
class SdlAudio final : public SoundOutput
{
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void startEffect(std::string_view name) override;
    void startMusic(std::string_view name, bool loops) override;
    void stopMusic() override;
    void setGain(int percent) override;
    bool musicSounding() const override;
    uint64_t nowMs() const override;
    void pulse(int ms) override;

    // NIBLO_SOUND_LOG: a line with its time, to measure the delay to the speaker.
    void log(const char* what, std::string_view name);

private:
    bool ready();
    void load();

    bool tried_ = false;
    bool open_ = false;
    std::array<Mix_Chunk*, EFFECT_COUNT> effects_ {};
    std::array<Mix_Music*, size_t(MusicId::COUNT)> music_ {};
    std::array<std::vector<uint8_t>, size_t(MusicId::COUNT)> musicBytes_ {};
    std::FILE* log_ = nullptr;
    MixLimiter limiter_;
};

// The window's sound: the game's calls, each in the log, through the rules to the
// mixer.
class WindowSound final : public AudioServices
{
public:
    void playSound(SoundId id) override;
    void playMusic(MusicId id) override;
    void setLevels(int volumePercent, bool musicOn) override;
    void setPulses(bool on) override { rules_.setPulses(on); }

private:
    SdlAudio mixer_;
    SoundRules rules_ { mixer_ };
};
