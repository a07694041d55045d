#pragma once
#include "platform/audio.h"

// The sound through the browser's audio, from the same files as the window's. The
// page starts it at the player's first key or click, as browsers ask.
class WebAudio final : public AudioServices
{
public:
    WebAudio();
    void playSound(SoundId id) override;
    void playMusic(MusicId id) override;
    void setLevels(int volumePercent, bool musicOn) override;
};
