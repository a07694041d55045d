// The sounds' names, and the one audio backend of the running program.
#include "platform/audio.h"

#include <array>

namespace
{

constexpr std::array<std::string_view, size_t(SoundId::COUNT)> SOUND_NAMES { "eat", "bounce-brown",
    "bounce-blue", "bounce-yellow", "step-off", "fall", "bite", "death", "pickup-appears", "pickup-skip",
    "pickup-500", "pickup-1000", "pickup-slow", "pickup-life", "stage-clear", "menu-cursor", "menu-select",
    "grid-letter", "highscore-entered" };

constexpr std::array<std::string_view, size_t(MusicId::COUNT)> MUSIC_NAMES { "none", "menu", "world1",
    "world2", "world3", "ending", "stage-card", "game-over" };

// Until a backend is installed, and in every test that installs none, silence.
AudioServices silence;
AudioServices* installed = &silence;

} // namespace

std::string_view soundName(SoundId id)
{
    return id < SoundId::COUNT ? SOUND_NAMES[size_t(id)] : "";
}

std::string_view musicName(MusicId id)
{
    return id < MusicId::COUNT ? MUSIC_NAMES[size_t(id)] : "";
}

bool musicLoops(MusicId id)
{
    return id != MusicId::STAGE_CARD && id != MusicId::GAME_OVER && id != MusicId::NONE;
}

AudioServices& audio()
{
    return *installed;
}

void installAudio(AudioServices* services)
{
    installed = services ? services : &silence;
}
