#include "shell/main_menu.h"

#include <array>
#include <cmath>

#include "display/font.h"
#include "display/frame_loop.h"
#include "display/image_file.h"
#include "display/palette.h"
#include "platform/display_services.h"
#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "screens/sub_screens.h"
#include "shell/game_loop.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/active_screen.h"
#include "state/counting.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/settings.h"

int32_t firstStageOfNewGame = 1;

namespace
{

constexpr int ENTRY_X = 71;
constexpr int GLIDE_FRAMES = 25;
constexpr float GLIDE_STEP = 0.4f;

struct MenuEntry {
    const char* text;
    int y;
};

constexpr std::array<MenuEntry, 6> ENTRIES { {
    { "START GAME", 42 },
    { "HIGHSCORES", 52 },
    { "OPTIONS", 62 },
    { "INSTRUCTIONS", 72 },
    { "CREDITS", 82 },
    { "QUIT", 92 },
} };

struct MenuJumper {
    int32_t active = 0;
    float x = 0, y = 0, speed = 0;
    int32_t frame = 0;
};

struct MenuState {
    int32_t selection = 1;
    int32_t moving = 0;
    int32_t moveFrames = 0;
    float moveStep = GLIDE_STEP;
    float cursorY = 42.0f;
    int32_t enterLatch = 0;
    int32_t wobble = 0;
    MenuJumper jumper;
};

// The running menu; the runner's report reads its cursor.
MenuState menu;

void placeDrifter(DecorItem& d, bool respawn)
{
    d.y = float(randomInt(1, 100));
    d.x = respawn ? float(-50 - randomInt(1, 100)) : float(randomInt(1, 320) - 20);
    d.speed = float(randomInt(1, 4) * 0.1);
    d.frame = randomInt(1, 3) + 23;
}

void startMenu(MenuState& menu)
{
    DisplayServices& d = display();
    d.seedRandom(d.timerSeconds());
    for (int i = 1; i <= 4; ++i)
        placeDrifter(world.decorItems[i], false);
    menu = MenuState {};
    d.setPages(1, 0);
    loadImageFile(game.dataDir + "Graphic/MMENU.bgr", SCREEN);
    d.getImage(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, bgLayer1.span());
    loadPalette(game.dataDir + settings.paletteFile);
}

void resumeMenu(MenuState& menu)
{
    waitWhileAnyDown({ scan::ENTER });
    menu.jumper.active = 0;
}

void moveJumper(MenuJumper& j)
{
    if (j.active == 0) {
        j.active = 1;
        j.x = float(randomInt(1, 300) + 4);
        j.speed = randomInt(1, 2) == 2 ? 2.3f : 2.0f;
        j.y = 240.0f;
    }
    j.speed -= 0.02f;
    j.y -= j.speed;
    if (j.y > 240)
        j.active = 0;
    if (j.y < 250)
        j.frame = 11;
    if (j.y < 170)
        j.frame = 12;
    if (j.y < 150)
        j.frame = 13;
}

// Down, Up and the glide. False when an arrow pressed past the end skips the rest
// of the input step.
bool steerCursor(MenuState& m)
{
    DisplayServices& d = display();
    if (d.keyDown(scan::DOWN) && m.moving == 0) {
        if (++m.selection > 6) {
            m.selection = 6;
            return false;
        }
        m.moving = 1, m.moveFrames = GLIDE_FRAMES, m.moveStep = GLIDE_STEP;
    }
    if (d.keyDown(scan::UP) && m.moving == 0) {
        if (--m.selection < 1) {
            m.selection = 1;
            return false;
        }
        m.moving = 1, m.moveFrames = GLIDE_FRAMES, m.moveStep = -GLIDE_STEP;
    }
    if (m.moving == 1) {
        m.cursorY += m.moveStep;
        if (--m.moveFrames < 1)
            m.moving = 0;
    }
    return true;
}

void drawMenu(const MenuState& m)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
    for (int i = 1; i <= 4; ++i) {
        DecorItem& drifter = world.decorItems[i];
        drifter.x += drifter.speed;
        if (drifter.x > 324)
            placeDrifter(drifter, true);
        d.putImage(drifter.x, drifter.y, frameImage(mainSheet, drifter.frame), PutMode::TRANSPARENT);
    }
    d.putImage(201, 60, frameImage(mainSheet, 25), PutMode::TRANSPARENT);
    d.putImage(224, 102, frameImage(mainSheet, 24), PutMode::TRANSPARENT);
    d.putImage(float(45 + m.wobble), m.cursorY, frameImage(fontSheet, 11), PutMode::TRANSPARENT);
    for (const MenuEntry& entry : ENTRIES) {
        int x = ENTRY_X;
        drawText(x, entry.y, entry.text, fontSheet);
    }
    if (m.jumper.active == 1 && m.jumper.frame >= 1)
        d.putImage(m.jumper.x, m.jumper.y, frameImage(mainSheet, m.jumper.frame), PutMode::TRANSPARENT);
}

void startGame()
{
    newGame();
    game.stage = firstStageOfNewGame;
    initStripItems();
    loadStage(LOAD_ENTER);
    runGame();
}

// Acts on the chosen entry; the menu then starts afresh after a game and resumes
// after a sub-screen.
void actOnSelection(MenuState& m)
{
    switch (m.selection) {
    case 1:
        startGame();
        startMenu(m);
        break;
    case 2:
        showHighscores();
        break;
    case 3:
        showOptions();
        m.moving = 0, m.moveFrames = 0, m.moveStep = GLIDE_STEP, m.cursorY = 62.0f;
        break;
    case 4:
        showInstructions();
        break;
    case 5:
        showCredits();
        break;
    default:
        endProgram(0);
    }
    resumeMenu(m);
}

} // namespace

MenuCursor menuCursor()
{
    return { menu.selection, menu.cursorY };
}

void runMainMenu()
{
    DisplayServices& d = display();
    startMenu(menu);
    resumeMenu(menu);
    for (;;) {
        activeScreen = ScreenName::MENU;
        game.animTick = stepThrough(game.animTick, 12);
        if (game.animTick == 10)
            game.wavePhase = cycle(game.wavePhase);
        const int32_t wobbles[] = { -1, 0, 1, 0 };
        if (game.wavePhase >= 1 && game.wavePhase <= 4)
            menu.wobble = wobbles[game.wavePhase - 1];
        moveJumper(menu.jumper);
        if (steerCursor(menu)) {
            if (d.keyDown(scan::ENTER) && menu.moving == 0 && menu.enterLatch == 0) {
                menu.enterLatch = 1;
                actOnSelection(menu);
                continue;
            } else if (!d.keyDown(scan::ENTER)) {
                menu.enterLatch = 0;
            }
        }
        drawMenu(menu);
        showFrame();
        takeScreenshotOnS();
    }
}
