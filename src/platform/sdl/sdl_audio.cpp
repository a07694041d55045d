// The window's speakers, SDL2_mixer, and the window's sound through them.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/binary_io.h"
#include "platform/sdl/sdl_clock.h"

namespace
{

constexpr int RATE = 44100;
constexpr int CHANNELS = 2;
// 512 frames at 44100 Hz: about 12 ms from a call to the speaker, under a frame.
constexpr int BUFFER_FRAMES = 512;

void limit(void* limiter, Uint8* stream, int bytes)
{
    static_cast<MixLimiter*>(limiter)->process(
        std::span(reinterpret_cast<int16_t*>(stream), size_t(bytes) / sizeof(int16_t)));
}

// A sound's bytes: read as every data file is, so that a FIFO or a device by its
// name is refused instead of waited on.
std::vector<uint8_t> soundBytes(std::string_view name, const char* extension)
{
    return readFileBytes("data/sound/" + std::string(name) + extension);
}

SDL_RWops* memoryOf(const std::vector<uint8_t>& bytes)
{
    return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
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
    : limiter_(RATE)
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
    Mix_AllocateChannels(MIX_EFFECT_CHANNELS);
    // The volume is the limiter's; the channels play at the headroom's level.
    Mix_Volume(-1, MIX_MAX_VOLUME / MIX_HEADROOM);
    Mix_VolumeMusic(MIX_MAX_VOLUME / MIX_HEADROOM);
    Mix_SetPostMix(limit, &limiter_);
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
    Mix_SetPostMix(nullptr, nullptr);
    for (Mix_Music* music : music_)
        if (music)
            Mix_FreeMusic(music);
    for (Mix_Chunk* chunk : effects_)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Everything is loaded at start, so that playing never waits for a file.
void SdlAudio::load()
{
    int missing = 0;
    for (size_t i = 0; i < effects_.size(); ++i) {
        // An effect is decoded whole; its file's bytes can go once it is.
        const std::vector<uint8_t> bytes = soundBytes(effectNames()[i], ".wav");
        SDL_RWops* file = memoryOf(bytes);
        effects_[i] = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
        missing += effects_[i] == nullptr;
    }
    for (size_t i = 1; i < music_.size(); ++i) {
        // Music is decoded as it plays, from bytes kept as long as it is loaded.
        musicBytes_[i] = soundBytes(musicName(MusicId(i)), ".ogg");
        SDL_RWops* file = memoryOf(musicBytes_[i]);
        music_[i] = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
        missing += music_[i] == nullptr;
    }
    if (missing > 0)
        std::fprintf(stderr, "niblo: %d sound files missing from data/sound; those stay silent\n", missing);
}

void SdlAudio::startEffect(std::string_view name)
{
    if (!ready())
        return;
    const auto& names = effectNames();
    size_t i = size_t(std::find(names.begin(), names.end(), name) - names.begin());
    if (i < effects_.size() && effects_[i])
        Mix_PlayChannel(-1, effects_[i], 0);
}

void SdlAudio::startMusic(std::string_view name, bool loops)
{
    if (!ready())
        return;
    Mix_Music* music = nullptr;
    for (size_t i = 1; i < music_.size(); ++i)
        if (musicName(MusicId(i)) == name)
            music = music_[i];
    if (music)
        Mix_PlayMusic(music, loops ? -1 : 1);
    else
        Mix_HaltMusic();
}

void SdlAudio::stopMusic()
{
    if (ready())
        Mix_HaltMusic();
}

void SdlAudio::setGain(int percent)
{
    if (!ready())
        return;
    limiter_.setVolume(percent);
}

bool SdlAudio::musicSounding() const
{
    return open_ && Mix_PlayingMusic();
}

uint64_t SdlAudio::nowMs() const
{
    return SDL_GetTicks64();
}

// Every pad that can rumble; the window opened them, so this only borrows them.
void SdlAudio::pulse(int ms)
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
            SDL_GameControllerRumble(pad, 0xC000, 0xC000, Uint32(ms));
            SDL_GameControllerClose(pad);
        }
    }
}

void WindowSound::playSound(SoundId id)
{
    mixer_.log("sound", soundName(id));
    rules_.playSound(id);
}

void WindowSound::playMusic(MusicId id)
{
    mixer_.log("music", musicName(id));
    rules_.playMusic(id);
}

void WindowSound::setLevels(int volumePercent, bool musicOn)
{
    mixer_.log(musicOn ? "levels-music-on" : "levels-music-off", std::to_string(volumePercent));
    rules_.setLevels(volumePercent, musicOn);
}
