// The browser backend's sound: the page script plays what the game names.
#include "platform/web/web_audio.h"

#include <emscripten.h>
#include <string>

#include "platform/file_paths.h"

// clang-format off
EM_JS(void, niblo_audio_folder, (const char* folder), { Module.niblo.audio.setFolder(UTF8ToString(folder)); });
EM_JS(void, niblo_audio_sound, (const char* name), { Module.niblo.audio.playSound(UTF8ToString(name)); });
EM_JS(void, niblo_audio_music, (const char* name, int loops), {
    Module.niblo.audio.playMusic(UTF8ToString(name), loops != 0);
});
EM_JS(void, niblo_audio_levels, (int volume, int musicOn), { Module.niblo.audio.setLevels(volume, musicOn != 0); });
// clang-format on

WebAudio::WebAudio()
{
    niblo_audio_folder(readPath("data/sound/").c_str());
}

void WebAudio::playSound(SoundId id)
{
    if (id < SoundId::COUNT)
        niblo_audio_sound(std::string(soundName(id)).c_str());
}

void WebAudio::playMusic(MusicId id)
{
    if (id < MusicId::COUNT)
        niblo_audio_music(std::string(musicName(id)).c_str(), musicLoops(id) ? 1 : 0);
}

void WebAudio::setLevels(int volumePercent, bool musicOn)
{
    niblo_audio_levels(volumePercent, musicOn ? 1 : 0);
}
