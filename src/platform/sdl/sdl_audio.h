#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// The sound in the window: SDL2_mixer plays the effects on a few channels and one
// piece of music at a time, from data/sound/. The device opens at the first call,
// once the window is open; without one the game plays on in silence, after one
// line on standard error.
class SdlAudio final : public AudioServices
{
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playSound(SoundId id) override;
    void playMusic(MusicId id) override;
    void setLevels(int volumePercent, bool musicOn) override;

    // Quick bites climb in pitch: eat, eat2, eat3, eat4.
    static constexpr int EAT_STEPS = 4;
    static constexpr uint64_t QUICK_BITE_MS = 400;

private:
    bool ready();
    void log(const char* what, std::string_view name);
    void load();
    void startMusic();

    bool tried_ = false;
    bool open_ = false;
    std::array<Mix_Chunk*, size_t(SoundId::COUNT)> chunks_ {};
    std::array<Mix_Chunk*, EAT_STEPS> bites_ {};
    std::array<Mix_Music*, size_t(MusicId::COUNT)> music_ {};
    MusicId playing_ = MusicId::NONE;
    int volumePercent_ = 100;
    bool musicOn_ = true;
    uint64_t lastBiteMs_ = 0;
    int biteStep_ = 0;
    // NIBLO_SOUND_LOG: each call with its time, to measure the delay to the speaker.
    std::FILE* log_ = nullptr;
};
