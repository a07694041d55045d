// The player's key map: keyboard keys and pad buttons to the game's ten keys.
#include "platform/sdl/sdl_key_map.h"

#include <SDL.h>
#include <algorithm>

#include "platform/scan_codes.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/text.h"

static_assert(SDL_KEY_COUNT == SDL_NUM_SCANCODES);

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

constexpr std::string_view PAD_PREFIX = "pad:";

// The SDL key or pad button an input names, or an error text.
std::string parseInput(std::string_view text, bool& button, int& code)
{
    std::string name(text);
    if (name.empty())
        return "an empty input";
    button
        = name.size() > PAD_PREFIX.size() && sameIgnoringCase(text.substr(0, PAD_PREFIX.size()), PAD_PREFIX);
    if (button) {
        code = padButtonNamed(text.substr(PAD_PREFIX.size()));
        return code < 0 ? "unknown pad button '" + name + "'" : "";
    }
    code = SDL_GetScancodeFromName(name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN)
        return "unknown key '" + name + "'";
    // The window keeps F11 for full screen.
    return code == SDL_SCANCODE_F11 ? "'" + name + "' belongs to the window" : "";
}

} // namespace

KeyMap::KeyMap()
{
    // Every key the old keyboard handler folded onto a game key's code gives it:
    // the keypad's arrows, its Enter.
    for (int key = 0; key < SDL_KEY_COUNT; ++key)
        if (int k = gameKeyOf(pcScanCode(key)); k >= 0)
            defaults_[size_t(k)].push_back({ false, key });
    for (size_t k = 0; k < GAME_KEYS.size(); ++k)
        for (std::string_view button : GAME_KEYS[k].padButtons)
            if (!button.empty())
                defaults_[k].push_back({ true, padButtonNamed(button) });
    rebuild();
}

std::string KeyMap::bind(std::string_view gameKey, std::string_view inputs)
{
    int k = gameKeyNamed(trimmed(gameKey));
    if (k < 0)
        return "unknown game key '" + std::string(trimmed(gameKey)) + "' (the game keys are " + gameKeyNames()
            + ")";
    std::vector<Input> chosen;
    for (size_t start = 0; start <= inputs.size();) {
        size_t comma = std::min(inputs.find(',', start), inputs.size());
        Input input;
        std::string error
            = parseInput(trimmed(inputs.substr(start, comma - start)), input.button, input.code);
        if (!error.empty())
            return error;
        if (std::find(chosen.begin(), chosen.end(), input) == chosen.end())
            chosen.push_back(input);
        start = comma + 1;
    }
    chosen_[size_t(k)] = std::move(chosen);
    isChosen_[size_t(k)] = true;
    rebuild();
    return {};
}

// An input the player gave to one game key no longer gives its default ones.
void KeyMap::rebuild()
{
    keys_.fill(0);
    buttons_.fill(0);
    auto chosenAnywhere = [this](const Input& input) {
        for (size_t k = 0; k < chosen_.size(); ++k)
            if (isChosen_[k] && std::find(chosen_[k].begin(), chosen_[k].end(), input) != chosen_[k].end())
                return true;
        return false;
    };
    for (size_t k = 0; k < GAME_KEY_COUNT; ++k) {
        for (const Input& input : isChosen_[k] ? chosen_[k] : defaults_[k]) {
            if (!isChosen_[k] && chosenAnywhere(input))
                continue;
            GameKeySet& set = input.button ? buttons_[size_t(input.code)] : keys_[size_t(input.code)];
            set = GameKeySet(set | 1u << k);
        }
    }
}

GameKeySet KeyMap::keysOfKey(int sdlScancode) const
{
    return sdlScancode >= 0 && sdlScancode < SDL_KEY_COUNT ? keys_[size_t(sdlScancode)] : 0;
}

GameKeySet KeyMap::keysOfButton(int padButton) const
{
    return padButton >= 0 && padButton < PAD_BUTTON_COUNT ? buttons_[size_t(padButton)] : 0;
}
