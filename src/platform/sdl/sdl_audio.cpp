// The window's sound through SDL2_mixer.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/file_paths.h"
#include "platform/sdl/sdl_clock.h"

namespace
{

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
// 512 frames at 44100 Hz: about 12 ms from a call to the speaker, under a frame.
constexpr int BUFFER_FRAMES = 512;
constexpr int EFFECT_CHANNELS = 8;

std::string soundFile(std::string_view name, const char* extension)
{
    return readPath("data/sound/" + std::string(name) + extension);
}

bool soundCardPresent()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().rfind("pcmC", 0) == 0)
            return true;
    return false;
}

// The drivers that talk to a card straight (ALSA, and sndio and OSS through it)
// fill standard error with complaints where there is none, so they are tried only
// where the kernel has one; the sound servers fail quietly.
bool worthTrying(const std::string& driver, bool cardPresent)
{
    if (driver == "disk" || driver == "dummy")
        return false; // only when asked for by name
    if (driver == "alsa" || driver == "sndio" || driver == "dsp")
        return cardPresent;
    return true;
}

// The driver SDL_AUDIODRIVER names, or the first of SDL's that opens.
bool startAudioDriver()
{
    if (SDL_getenv("SDL_AUDIODRIVER"))
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    bool cardPresent = soundCardPresent();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        std::string driver = SDL_GetAudioDriver(i);
        if (!worthTrying(driver, cardPresent))
            continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            return true;
    }
    SDL_SetError("no audio device");
    return false;
}

} // namespace

SdlAudio::SdlAudio()
{
    if (const char* path = std::getenv("NIBLO_SOUND_LOG"); path && *path) {
        log_ = std::fopen(path, "a");
        if (log_)
            std::setvbuf(log_, nullptr, _IOLBF, 0);
    }
}

void SdlAudio::log(const char* what, std::string_view name)
{
    if (log_)
        std::fprintf(
            log_, "%" PRId64 " %s %.*s\n", monotonicNs() / 1000, what, int(name.size()), name.data());
}

bool SdlAudio::ready()
{
    if (tried_)
        return open_;
    tried_ = true;
    if (!startAudioDriver() || Mix_OpenAudio(RATE, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES) != 0) {
        std::fprintf(stderr, "niblo: no sound (%s); the game plays on in silence\n", SDL_GetError());
        return false;
    }
    open_ = true;
    log("opened", "");
    Mix_AllocateChannels(EFFECT_CHANNELS);
    load();
    return true;
}

SdlAudio::~SdlAudio()
{
    if (log_) {
        log("closed", "");
        std::fclose(log_);
    }
    if (!open_)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Mix_Music* music : music_)
        if (music)
            Mix_FreeMusic(music);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
    for (size_t i = 1; i < bites_.size(); ++i)
        if (bites_[i])
            Mix_FreeChunk(bites_[i]);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Everything is loaded at start, so that playing never waits for a file.
void SdlAudio::load()
{
    int missing = 0;
    for (size_t i = 0; i < chunks_.size(); ++i) {
        chunks_[i] = Mix_LoadWAV(soundFile(soundName(SoundId(i)), ".wav").c_str());
        missing += chunks_[i] == nullptr;
    }
    bites_[0] = chunks_[size_t(SoundId::EAT)];
    for (int step = 1; step < EAT_STEPS; ++step) {
        bites_[size_t(step)] = Mix_LoadWAV(soundFile("eat" + std::to_string(step + 1), ".wav").c_str());
        missing += bites_[size_t(step)] == nullptr;
    }
    for (size_t i = 1; i < music_.size(); ++i) {
        music_[i] = Mix_LoadMUS(soundFile(musicName(MusicId(i)), ".ogg").c_str());
        missing += music_[i] == nullptr;
    }
    if (missing > 0)
        std::fprintf(stderr, "niblo: %d sound files missing from data/sound; those stay silent\n", missing);
}

void SdlAudio::playSound(SoundId id)
{
    log("sound", soundName(id));
    if (id >= SoundId::COUNT || volumePercent_ == 0 || !ready())
        return;
    Mix_Chunk* chunk = chunks_[size_t(id)];
    if (id == SoundId::EAT) {
        uint64_t now = SDL_GetTicks64();
        biteStep_ = now - lastBiteMs_ < QUICK_BITE_MS ? std::min(biteStep_ + 1, EAT_STEPS - 1) : 0;
        lastBiteMs_ = now;
        chunk = bites_[size_t(biteStep_)] ? bites_[size_t(biteStep_)] : chunk;
    }
    if (chunk)
        Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::playMusic(MusicId id)
{
    log("music", musicName(id));
    if (id == playing_ && (Mix_PlayingMusic() || !musicLoops(id)))
        return;
    playing_ = id;
    startMusic();
}

void SdlAudio::startMusic()
{
    if (!ready())
        return;
    Mix_Music* music = playing_ < MusicId::COUNT ? music_[size_t(playing_)] : nullptr;
    if (!musicOn_ || !music) {
        Mix_HaltMusic();
        return;
    }
    Mix_PlayMusic(music, musicLoops(playing_) ? -1 : 1);
}

void SdlAudio::setLevels(int volumePercent, bool musicOn)
{
    log(musicOn ? "levels-music-on" : "levels-music-off", std::to_string(volumePercent));
    volumePercent_ = std::clamp(volumePercent, 0, 100);
    bool musicWasOn = musicOn_;
    musicOn_ = musicOn;
    if (!ready())
        return;
    int level = volumePercent_ * MIX_MAX_VOLUME / 100;
    Mix_Volume(-1, level);
    Mix_VolumeMusic(level);
    // MUSIC NO stops the music at once; YES brings the theme back, not a jingle.
    if (!musicOn_)
        Mix_HaltMusic();
    else if (!musicWasOn && musicLoops(playing_))
        startMusic();
}
