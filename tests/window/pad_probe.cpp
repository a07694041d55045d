// niblo-pad-probe: the game in a real window played from a pad, with no pad at
// hand: SDL's virtual joystick is plugged in while the menu runs. Back and Start
// together open setup over the menu and close it again. A on the menu
// starts the stage card, Start leaves it; the d-pad turns the hero, and so does
// a button the player's key map gives to the left; B in play asks the quit
// question and holds the play, B again answers no, A answers yes; pulling the
// pad out lets go of what it held, by its d-pad and by its leaning stick. Run
// from the game folder; exit 0 when every step passes, 1 naming the first that
// did not, 77 without a virtual joystick.
#include <SDL.h>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/program_exit.h"
#include "platform/scan_codes.h"
#include "platform/sdl/sdl_display.h"
#include "shell/startup.h"
#include "state/active_screen.h"
#include "state/game_state.h"

namespace
{

enum class Check { WAIT, PASS, FAIL };

struct Step {
    const char* what;
    int frameLimit;
    // Called each frame with the frames spent in the step so far.
    std::function<Check(int)> check;
};

class PadScript
{
public:
    void plugIn()
    {
        index_ = SDL_JoystickAttachVirtual(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        pad_ = index_ < 0 ? nullptr : SDL_JoystickOpen(index_);
    }
    void pullOut()
    {
        SDL_JoystickClose(pad_);
        SDL_JoystickDetachVirtual(index_);
        pad_ = nullptr;
    }
    bool plugged() const { return pad_ != nullptr; }
    void set(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0);
    }
    void lean(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(pad_, axis, value); }
    // A press let go of from SDL's timer thread, as a hand would, even while the
    // game waits in a key loop for the button to come up and no retrace comes.
    // `with` goes down and up together with it.
    void tap(SDL_GameControllerButton button, SDL_GameControllerButton with = SDL_CONTROLLER_BUTTON_INVALID)
    {
        tapped_ = { button, with };
        for (SDL_GameControllerButton b : tapped_)
            if (b != SDL_CONTROLLER_BUTTON_INVALID)
                set(b, true);
        SDL_AddTimer(TAP_MS, letGo, this);
    }

private:
    static constexpr Uint32 TAP_MS = 100;

    static Uint32 letGo(Uint32, void* self)
    {
        auto* script = static_cast<PadScript*>(self);
        for (SDL_GameControllerButton b : script->tapped_)
            if (b != SDL_CONTROLLER_BUTTON_INVALID)
                script->set(b, false);
        return 0;
    }

    std::array<SDL_GameControllerButton, 2> tapped_ { SDL_CONTROLLER_BUTTON_INVALID,
        SDL_CONTROLLER_BUTTON_INVALID };
    SDL_Joystick* pad_ = nullptr;
    int index_ = -1;
};

Check when(bool condition)
{
    return condition ? Check::PASS : Check::WAIT;
}

// A step that presses or lets go of a button once, then waits some frames.
Step button(PadScript& pad, SDL_GameControllerButton which, bool down, int frames)
{
    return { down ? "press a button" : "let go of a button", frames + 1, [&pad, which, down, frames](int n) {
                if (n == 0)
                    pad.set(which, down);
                return when(n >= frames);
            } };
}

// The play runs when its animation ticks move, and stands while a question is asked.
Step playRuns(bool runs, int32_t& lastTick)
{
    return { runs ? "the play runs" : "the play stands", 40, [runs, &lastTick, moved = false](int n) mutable {
                if (n == 0)
                    moved = false;
                moved = moved || (n > 0 && game.animTick != lastTick);
                lastTick = game.animTick;
                if (n < 30)
                    return Check::WAIT;
                return moved == runs ? Check::PASS : Check::FAIL;
            } };
}

Step tapStep(PadScript& pad, SDL_GameControllerButton which,
    SDL_GameControllerButton with = SDL_CONTROLLER_BUTTON_INVALID)
{
    return { "tap a button", 30, [&pad, which, with](int n) {
                if (n == 0)
                    pad.tap(which, with);
                return when(n >= 20);
            } };
}

// Back and Start pressed as one open setup over the menu, and close it again.
void setupByChord(PadScript& pad, std::vector<Step>& steps)
{
    steps.push_back(tapStep(pad, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START));
    steps.push_back({ "Back and Start together open setup", 60,
        [](int) { return when(activeScreen == ScreenName::SETUP); } });
    steps.push_back({ "setup stays open once they are let go", 30,
        [](int n) { return activeScreen != ScreenName::SETUP ? Check::FAIL : when(n >= 20); } });
    steps.push_back(tapStep(pad, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK));
    steps.push_back({ "Back and Start together close it, back to the menu", 60,
        [](int n) { return when(activeScreen == ScreenName::MENU && n > 20); } });
}

std::vector<Step> script(PadScript& pad, DisplayServices& d, int32_t& lastTick)
{
    using B = SDL_GameControllerButton;
    auto tap = [&pad](B which, std::vector<Step>& steps) { steps.push_back(tapStep(pad, which)); };
    auto hero = [](Facing facing) { return when(world.hero.facing == facing); };
    std::vector<Step> steps;
    steps.push_back(
        { "the menu", 600, [](int n) { return when(activeScreen == ScreenName::MENU && n > 30); } });
    steps.push_back({ "plug the pad in", 40, [&pad](int n) {
                         if (n == 0)
                             pad.plugIn();
                         return !pad.plugged() ? Check::FAIL : when(n >= 30);
                     } });
    setupByChord(pad, steps);
    tap(SDL_CONTROLLER_BUTTON_A, steps);
    steps.push_back({ "A on the menu shows the stage card", 300,
        [](int) { return when(activeScreen == ScreenName::INTRO); } });
    tap(SDL_CONTROLLER_BUTTON_START, steps);
    steps.push_back({ "Start on the card begins the stage", 300,
        [](int n) { return when(activeScreen == ScreenName::GAME && n > 30); } });
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 1));
    steps.push_back({ "the d-pad turns the hero left", 60, [&](int) { return hero(Facing::LEFT); } });
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 1));
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, 1));
    steps.push_back({ "the d-pad turns the hero right", 60, [&](int) { return hero(Facing::RIGHT); } });
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, 1));
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, 1));
    steps.push_back(
        { "the player's own button turns the hero left", 60, [&](int) { return hero(Facing::LEFT); } });
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, 1));
    tap(SDL_CONTROLLER_BUTTON_B, steps);
    steps.push_back(playRuns(false, lastTick));
    tap(SDL_CONTROLLER_BUTTON_B, steps);
    steps.push_back(playRuns(true, lastTick));
    tap(SDL_CONTROLLER_BUTTON_B, steps);
    tap(SDL_CONTROLLER_BUTTON_A, steps);
    steps.push_back({ "A at the question ends the game", 600,
        [](int) { return when(activeScreen != ScreenName::GAME); } });
    steps.push_back(button(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, 3));
    steps.push_back(
        { "the held d-pad holds an arrow", 1, [&d](int) { return when(d.keyDown(scan::DOWN)); } });
    steps.push_back({ "lean the stick left", 4, [&pad](int n) {
                         if (n == 0)
                             pad.lean(SDL_CONTROLLER_AXIS_LEFTX, -32768);
                         return when(n >= 3);
                     } });
    steps.push_back(
        { "the leaning stick holds an arrow", 1, [&d](int) { return when(d.keyDown(scan::LEFT)); } });
    steps.push_back({ "pull the pad out", 10, [&pad](int n) {
                         if (n == 0)
                             pad.pullOut();
                         return when(n >= 3);
                     } });
    steps.push_back({ "a pad pulled out lets go", 1,
        [&d](int) { return when(!d.keyDown(scan::DOWN) && !d.keyDown(scan::LEFT)); } });
    return steps;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SdlDisplay window;
    installDisplay(&window);
    // The player's key map, as the settings file hands it over.
    if (window.bindKeys("left", "Left, pad:dpleft, pad:leftshoulder") != ""
        || window.bindKeys("jump", "X") == "") {
        std::printf("the key map took a bad line or refused a good one\n");
        return 1;
    }
    PadScript pad;
    int32_t lastTick = 0;
    std::vector<Step> steps = script(pad, window, lastTick);
    size_t at = 0;
    int frames = 0;
    window.setAfterRetrace([&](DisplayServices&) {
        Check result = steps[at].check(frames);
        if (result == Check::WAIT && ++frames <= steps[at].frameLimit)
            return;
        std::printf("%s: %s\n", steps[at].what, result == Check::PASS ? "passed" : "FAILED");
        if (result != Check::PASS)
            endProgram(at == 1 ? 77 : 1);
        frames = 0;
        if (++at == steps.size())
            endProgram(0);
    });
    try {
        runProgram(GameStart {});
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return 1;
}
