#pragma once
#include <vector>

#include "platform/audio.h"

// The sound of a run without speakers, as a person would have heard it: the
// effects started since it was last asked, and the music playing. An effect at
// volume 0 is not heard; the music is heard while MUSIC is on and the volume up.
// A jingle keeps its name until the next piece starts.
class AudioRecorder final : public AudioServices
{
public:
    void playSound(SoundId id) override
    {
        if (volumePercent_ > 0)
            started_.push_back(id);
    }
    void playMusic(MusicId id) override { music_ = id; }
    void setLevels(int volumePercent, bool musicOn) override
    {
        volumePercent_ = volumePercent;
        musicOn_ = musicOn;
    }

    // The effects heard since the last call, in order; then forgets them.
    std::vector<SoundId> takeStarted();
    MusicId musicHeard() const { return musicOn_ && volumePercent_ > 0 ? music_ : MusicId::NONE; }

private:
    std::vector<SoundId> started_;
    MusicId music_ = MusicId::NONE;
    int volumePercent_ = 100;
    bool musicOn_ = true;
};
