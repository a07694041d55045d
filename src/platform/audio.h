#pragma once
#include <cstdint>
#include <string_view>

// What the game tells the sound of: it says what happened, SoundRules decides
// what is heard. The names are the files' names in data/sound/.
enum class SoundId : uint8_t {
    EAT,
    BOUNCE_BROWN, // the hero's bounce on a pod of this colour; on yellow it turns red
    BOUNCE_BLUE,
    BOUNCE_YELLOW,
    STEP_OFF,
    FALL,
    BITE,
    DEATH,
    PICKUP_APPEARS,
    PICKUP_SKIP,
    PICKUP_500,
    PICKUP_1000,
    PICKUP_SLOW,
    PICKUP_LIFE,
    STAGE_CLEAR,
    MENU_CURSOR,
    MENU_SELECT,
    GRID_LETTER,
    HIGHSCORE_ENTERED,
    COUNT
};

enum class MusicId : uint8_t { NONE, MENU, WORLD1, WORLD2, WORLD3, ENDING, STAGE_CARD, GAME_OVER, COUNT };

std::string_view soundName(SoundId id);
std::string_view musicName(MusicId id);
// The themes loop; the stage card's and the game over's jingles play once.
bool musicLoops(MusicId id);
// The game over's jingle ends within this many frames (1/60 s). Its screen counts
// them rather than asking the output, so the runner's trace hears what the window
// and the page do.
constexpr int GAME_OVER_JINGLE_FRAMES = 270;

// Where the sounds go. The default plays nothing; each program installs the rules
// of what is heard (SoundRules, sound_rules.h) over its backend's output.
class AudioServices
{
public:
    virtual ~AudioServices() = default;
    // Starts an effect; it never waits for anything.
    virtual void playSound(SoundId) { }
    // Asks for a piece of music in place of the one playing (NONE stops it).
    virtual void playMusic(MusicId) { }
    // The player's levels, acting at once: effects and music at `volumePercent`
    // (0 silent, 100 full), the music only while `musicOn`.
    virtual void setLevels(int volumePercent, bool musicOn)
    {
        (void)volumePercent;
        (void)musicOn;
    }
    // A short pulse of the phone or the pad on a death and on a bounce that turns
    // a pod red, where the player asked for it.
    virtual void setPulses(bool on) { (void)on; }
};

AudioServices& audio();
// nullptr puts back the silent default.
void installAudio(AudioServices* services);
