// The stage files' check against the catalogue, and the message when they fail it.
#include "stages/data_check.h"

#include <array>

#include "display/frame_loop.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "state/active_screen.h"

namespace
{

// One line of the message and the text row it is printed on.
struct MessageLine {
    int row;
    const char* text;
};

// Row 6 is left out, which puts a blank line before the last one.
constexpr std::array<MessageLine, 6> TAMPER_MESSAGE { {
    { 1, "YOU HAVE BEEN TAMPERING WITH THE" },
    { 2, "GAME DAT FILES. PLEASE RE-UNZIP" },
    { 3, "THE ORIGINAL ARCHIVE TO BE ABLE" },
    { 4, "TO PLAY THE GAME. CHEATING IS BAD." },
    { 5, "PRESS ENTER OR ESCAPE TO EXIT." },
    { 7, "END OF MESSAGE." },
} };

} // namespace

// The refused flags are tested beside the figures because a pickup file with too much food still
// returns a figure, the full table's count, which alone could look valid.
void checkStageData(const StageInfo& info, const StageFileRead& map, const StageFileRead& pickups)
{
    if (pickups.figure != info.expectedFoodCount || map.figure != info.expectedMapSum || map.refused
        || pickups.refused)
        showTamperMessage();
}

void showTamperMessage()
{
    activeScreen = ScreenName::TAMPER;
    DisplayServices& d = display();
    audio().playMusic(MusicId::NONE);
    // A key still held from the screen before would otherwise close the message at once.
    waitWhileAnyDown({ scan::ENTER, scan::ESC });
    d.clearPage();
    do {
        d.setPages(1, 0);
        d.clearPage();
        for (const MessageLine& line : TAMPER_MESSAGE)
            d.printAt(line.row, 1, line.text);
        showFrame();
    } while (!anyKeyDown({ scan::ENTER, scan::ESC }));
    // Leaves only after the key is up again, so the press does not reach whatever runs next.
    waitWhileAnyDown({ scan::ENTER, scan::ESC });
    endProgram(0);
}
