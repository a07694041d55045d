// The browser backend's speakers: the page script plays what it is handed.
#include "platform/web/web_audio.h"

#include <emscripten.h>
#include <string>

#include "platform/file_paths.h"
#include "platform/web/web_page.h"

// clang-format off
EM_JS(void, niblo_audio_folder, (const char* folder), { Module.niblo.audio.setFolder(UTF8ToString(folder)); });
EM_JS(void, niblo_audio_effect, (const char* name), { Module.niblo.audio.playEffect(UTF8ToString(name)); });
EM_JS(void, niblo_audio_music, (const char* name, int loops), {
    Module.niblo.audio.playMusic(UTF8ToString(name), loops != 0);
});
EM_JS(void, niblo_audio_stop, (), { Module.niblo.audio.stopMusic(); });
EM_JS(void, niblo_audio_gain, (int percent), { Module.niblo.audio.setGain(percent); });
EM_JS(void, niblo_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(int, niblo_audio_sounding, (), { return Module.niblo.audio.musicPlaying() ? 1 : 0; });
// clang-format on

WebAudio::WebAudio()
{
    niblo_audio_folder(readPath("data/sound/").c_str());
}

void WebAudio::startEffect(std::string_view name)
{
    niblo_audio_effect(std::string(name).c_str());
}

void WebAudio::startMusic(std::string_view name, bool loops)
{
    niblo_audio_music(std::string(name).c_str(), loops ? 1 : 0);
}

void WebAudio::stopMusic()
{
    niblo_audio_stop();
}

void WebAudio::setGain(int percent)
{
    niblo_audio_gain(percent);
}

bool WebAudio::musicSounding() const
{
    return niblo_audio_sounding() != 0;
}

// The page's clock stops while the page is hidden, as the game does, so bites
// either side of a hidden spell are as quick as the player had them.
uint64_t WebAudio::nowMs() const
{
    return uint64_t(pageNowMs());
}

void WebAudio::pulse(int ms)
{
    niblo_vibrate(ms);
}
