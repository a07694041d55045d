// SDL's names for keys, and its numbers checked against the shared tables.
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>
#include <string>

#include "platform/key_positions.h"
#include "platform/pad_buttons.h"

static_assert(USB_KEY_CODES == SDL_NUM_SCANCODES);
// The keys the window's code names itself.
static_assert(keyPositionNamed("F11") == SDL_SCANCODE_F11 && keyPositionNamed("Return") == SDL_SCANCODE_RETURN
    && keyPositionNamed("Keypad Enter") == SDL_SCANCODE_KP_ENTER);

namespace
{

// SDL's numbers for the rows of PAD_BUTTONS, in their order.
constexpr SDL_GameControllerButton SDL_BUTTONS[] = { SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_MISC1, SDL_CONTROLLER_BUTTON_PADDLE1, SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3, SDL_CONTROLLER_BUTTON_PADDLE4, SDL_CONTROLLER_BUTTON_TOUCHPAD };

// The pads' buttons are shared with the browser, in SDL's numbering.
constexpr bool padButtonsAreSdls()
{
    for (int i = 0; i < PAD_BUTTON_COUNT; ++i)
        if (PAD_BUTTONS[i].number != SDL_BUTTONS[i])
            return false;
    return PAD_BUTTON_COUNT == SDL_CONTROLLER_BUTTON_MAX
        && std::size(SDL_BUTTONS) == SDL_CONTROLLER_BUTTON_MAX;
}
static_assert(padButtonsAreSdls());

} // namespace

int sdlKeyNamed(std::string_view name)
{
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

std::string sdlKeyName(int usb)
{
    const char* name = SDL_GetScancodeName(SDL_Scancode(usb));
    return name ? std::string(name) : std::string();
}
