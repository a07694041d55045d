// The main menu: its sky, jumper, cursor and what each entry opens.
#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "display/backdrop.h"
#include "display/font.h"
#include "display/frame_loop.h"
#include "display/image_file.h"
#include "display/kept_picture.h"
#include "display/menu_motion.h"
#include "display/palette.h"
#include "display/sprite_frames.h"
#include "platform/audio.h"
#include "platform/display_services.h"
#include "platform/menu_demos.h"
#include "platform/program_exit.h"
#include "platform/run_keeper.h"
#include "platform/scan_codes.h"
#include "screens/setup_screen.h"
#include "screens/sub_screens.h"
#include "shell/game_loop.h"
#include "stages/stage_catalogue.h"
#include "stages/stage_loading.h"
#include "state/active_screen.h"
#include "state/game_random.h"
#include "state/game_state.h"
#include "state/pictures.h"
#include "state/player_settings.h"
#include "state/settings.h"

namespace
{

enum class MenuEntry : int32_t { START_GAME = 1, HIGHSCORES, OPTIONS, INSTRUCTIONS, CREDITS, QUIT };

constexpr int ENTRY_X = 71;
constexpr int32_t LAST_ENTRY = int32_t(MenuEntry::QUIT);
// The cursor and its two clouds stand still; it wobbles with the wave phase.
constexpr int CURSOR_X = 45;
constexpr float FIRST_CURSOR_Y = 42.0f;
constexpr float OPTIONS_CURSOR_Y = 62.0f;
constexpr int DRIFTERS = 4;
constexpr int32_t FRAMES_A_SECOND = 60;
// Below the menu's panel, over the hills.
constexpr int SETUP_HINT_Y = 116;

struct EntryLine {
    const char* text;
    int y;
};

constexpr std::array<EntryLine, LAST_ENTRY> ENTRIES { {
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
    GlideCursor cursor { .cursorY = FIRST_CURSOR_Y };
    int32_t enterLatch = 0;
    int32_t wobble = 0;
    MenuJumper jumper;
};

// Frames the menu has waited without a key it reads, for its demo. Never part of
// the game's state: whether a demo plays changes nothing the game sees.
struct MenuIdle {
    int32_t frames = 0;
    int32_t setupOpenings = 0;
};

// The running menu; the runner's report reads its cursor.
MenuState menu;
MenuIdle idle;

void placeDrifter(DecorItem& d, bool respawn)
{
    d.y = float(randomInt(1, 100));
    d.x = respawn ? float(-50 - randomInt(1, 100)) : float(randomInt(1, 320) - 20);
    d.speed = float(randomInt(1, 4) * 0.1);
    d.frame = randomInt(1, 3) + mainFrames::DRIFTER_BEFORE;
}

void startMenu(MenuState& menu)
{
    DisplayServices& d = display();
    d.seedRandom(d.timerSeconds());
    for (int i = 1; i <= DRIFTERS; ++i)
        placeDrifter(world.decorItems[i], false);
    menu = MenuState {};
    loadBackdrop("Graphic/MMENU.bgr");
    audio().playMusic(MusicId::MENU);
}

void resumeMenu(MenuState& menu)
{
    waitWhileAnyDown({ scan::ENTER });
    menu.jumper.active = 0;
    idle = MenuIdle { .setupOpenings = setupOpenings() };
}

// The demo, over the menu, once it has waited long enough; the game's hooks set
// aside meanwhile, so that a recording of the run, replayed where no demo plays,
// sees the same menu frame for frame.
void playDemoWhenIdle(const MenuState& m)
{
    bool keyDown = std::any_of(m.cursor.held.begin(), m.cursor.held.end(), [](bool held) { return held; });
    if (keyDown || m.cursor.moving != 0 || idle.setupOpenings != setupOpenings())
        idle = MenuIdle { .setupOpenings = setupOpenings() };
    else
        ++idle.frames;
    MenuDemos* demos = menuDemos();
    if (!demos || !playerSettings.menuDemo || idle.frames < playerSettings.menuDemoWait * FRAMES_A_SECOND)
        return;
    DisplayServices& d = display();
    InputTap* tap = d.inputTap();
    std::function<void()> betweenFrames = d.betweenFrames();
    KeptPicture picture = keepPicture();
    d.setInputTap(nullptr);
    d.setBetweenFrames(nullptr);
    demos->play();
    putBackPicture(picture);
    d.setBetweenFrames(std::move(betweenFrames));
    d.setInputTap(tap);
    idle.frames = 0;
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
        j.frame = mainFrames::RISING;
    if (j.y < 170)
        j.frame = mainFrames::SLOWING;
    if (j.y < 150)
        j.frame = mainFrames::TUCKED;
}

// Moves the drifting sky and draws the whole menu.
void updateMenuPicture(const MenuState& m, const char* hint)
{
    DisplayServices& d = display();
    d.setPages(1, 0);
    d.clearPage();
    d.putImage(0, 0, bgLayer1.view(), PutMode::OPAQUE);
    for (int i = 1; i <= DRIFTERS; ++i) {
        DecorItem& drifter = world.decorItems[i];
        drifter.x += drifter.speed;
        if (drifter.x > 324)
            placeDrifter(drifter, true);
        d.putImage(drifter.x, drifter.y, frameImage(mainSheet, drifter.frame), PutMode::TRANSPARENT);
    }
    d.putImage(201, 60, frameImage(mainSheet, mainFrames::BIG_CLOUD), PutMode::TRANSPARENT);
    d.putImage(224, 102, frameImage(mainSheet, mainFrames::SMALL_CLOUD), PutMode::TRANSPARENT);
    d.putImage(float(CURSOR_X + m.wobble), m.cursor.cursorY, frameImage(fontSheet, fontFrames::CURSOR),
        PutMode::TRANSPARENT);
    for (const EntryLine& entry : ENTRIES) {
        int x = ENTRY_X;
        drawText(x, entry.y, entry.text, fontSheet);
    }
    if (m.jumper.active == 1 && m.jumper.frame >= 1)
        d.putImage(m.jumper.x, m.jumper.y, frameImage(mainSheet, m.jumper.frame), PutMode::TRANSPARENT);
    if (setupHintShowing)
        drawTextAt(CENTRE_X, SETUP_HINT_Y, hint);
    else if (playerSettings.practice != 0)
        drawTextAt(CENTRE_X, SETUP_HINT_Y,
            "PRACTICE: STAGE " + std::to_string(playerSettings.practice) + " - NO HIGHSCORE");
}

static_assert(PRACTICE_LAST_STAGE == STAGE_COUNT);

void startGame(const GameStart& start)
{
    newGame();
    // Fixed for the whole game: setup may change it meanwhile, for the next one.
    game.practice = playerSettings.practice;
    game.stage = game.practice != 0 ? game.practice : start.firstStage;
    initStripItems();
    loadStage(LOAD_ENTER);
    runGame();
    if (runKeeper())
        runKeeper()->gameEnded();
}

// Acts on the chosen entry; the menu then starts afresh after a game and resumes
// after a sub-screen.
void actOnSelection(MenuState& m, const GameStart& start)
{
    audio().playSound(SoundId::MENU_SELECT);
    forgetTaps(m.cursor);
    switch (MenuEntry(m.cursor.selection)) {
    case MenuEntry::START_GAME:
        startGame(start);
        startMenu(m);
        break;
    case MenuEntry::HIGHSCORES:
        showHighscores();
        break;
    case MenuEntry::OPTIONS:
        showOptions();
        m.cursor = GlideCursor { .selection = m.cursor.selection, .cursorY = OPTIONS_CURSOR_Y };
        break;
    case MenuEntry::INSTRUCTIONS:
        showInstructions();
        break;
    case MenuEntry::CREDITS:
        showCredits();
        break;
    case MenuEntry::QUIT:
        endProgram(0);
    }
    resumeMenu(m);
}

} // namespace

MenuCursor menuCursor()
{
    return { menu.cursor.selection, menu.cursor.cursorY };
}

void runMainMenu(const GameStart& start)
{
    DisplayServices& d = display();
    startMenu(menu);
    resumeMenu(menu);
    for (;;) {
        activeScreen = ScreenName::MENU;
        playDemoWhenIdle(menu);
        stepMenuWave();
        menu.wobble = waveOffset(game.wavePhase, menu.wobble);
        moveJumper(menu.jumper);
        if (steerGlideCursor(menu.cursor, LAST_ENTRY)) {
            if (pressedAfterGlide(menu.cursor, d.keyDown(scan::ENTER), GlideKey::ENTER)
                && menu.cursor.moving == 0 && menu.enterLatch == 0) {
                menu.enterLatch = 1;
                actOnSelection(menu, start);
                continue;
            } else if (!d.keyDown(scan::ENTER)) {
                menu.enterLatch = 0;
            }
        }
        updateMenuPicture(menu, start.setupHintText);
        showFrame();
        takeScreenshotOnS();
    }
}
