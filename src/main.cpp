// niblo: the game in a window.
#include "platform/program_exit.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_display.h"
#include "shell/startup.h"

// Installs the display and the sound before the program runs; a ProgramExit thrown inside it ends
// as the process's exit status.
int main(int, char**)
{
    SdlDisplay window;
    installDisplay(&window);
    SdlAudio sound;
    installAudio(&sound);
    try {
        runProgram(GameOptions {});
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 0;
}
