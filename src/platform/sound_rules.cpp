// What is heard, decided once: the window, the page and the runner only play it.
#include "platform/sound_rules.h"

#include <algorithm>

const std::array<std::string_view, EFFECT_COUNT>& effectNames()
{
    static const std::array<std::string_view, EFFECT_COUNT> names = [] {
        std::array<std::string_view, EFFECT_COUNT> all {};
        for (size_t i = 0; i < size_t(SoundId::COUNT); ++i)
            all[i] = soundName(SoundId(i));
        for (size_t step = 1; step < SoundRules::BITE_NAMES.size(); ++step)
            all[size_t(SoundId::COUNT) + step - 1] = SoundRules::BITE_NAMES[step];
        return all;
    }();
    return names;
}

void SoundRules::playSound(SoundId id)
{
    // Felt whatever the volume: a pulse is for the player who cannot listen.
    if (pulses_ && id == SoundId::DEATH)
        output_.pulse(DEATH_PULSE_MS);
    if (pulses_ && id == SoundId::BOUNCE_YELLOW)
        output_.pulse(RED_POD_PULSE_MS);
    if (id >= SoundId::COUNT || volumePercent_ == 0)
        return;
    if (id != SoundId::EAT) {
        output_.startEffect(soundName(id));
        return;
    }
    // Each bite times from the one before, so a steady run of food keeps the top pitch.
    uint64_t now = output_.nowMs();
    bool quick = lastBiteMs_ && now - *lastBiteMs_ < QUICK_BITE_MS;
    biteStep_ = quick ? std::min(biteStep_ + 1, BITE_NAMES.size() - 1) : 0;
    lastBiteMs_ = now;
    output_.startEffect(BITE_NAMES[biteStep_]);
}

void SoundRules::playMusic(MusicId id)
{
    if (id >= MusicId::COUNT)
        return;
    // The same piece asked for again plays on, so coming back to the menu does
    // not start its theme over; a jingle that has ended stays over.
    if (id == playing_ && (!musicLoops(id) || output_.musicSounding()))
        return;
    playing_ = id;
    startPiece();
}

void SoundRules::startPiece()
{
    if (!musicOn_ || playing_ == MusicId::NONE)
        output_.stopMusic();
    else
        output_.startMusic(musicName(playing_), musicLoops(playing_));
}

void SoundRules::setLevels(int volumePercent, bool musicOn)
{
    volumePercent_ = std::clamp(volumePercent, 0, 100);
    bool musicWasOn = musicOn_;
    musicOn_ = musicOn;
    output_.setGain(volumePercent_);
    // MUSIC NO stops the music at once; YES brings the theme back, not a jingle.
    if (!musicOn_)
        output_.stopMusic();
    else if (!musicWasOn && musicLoops(playing_))
        startPiece();
}
