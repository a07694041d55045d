// The player's key map: keyboard keys and pad buttons to the game's ten keys.
#include "platform/sdl/sdl_key_map.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

#include "platform/scan_codes.h"
#include "platform/sdl/sdl_keys.h"

static_assert(SDL_KEY_COUNT == SDL_NUM_SCANCODES);
static_assert(PAD_BUTTON_COUNT == SDL_CONTROLLER_BUTTON_MAX);
// The pads' defaults are shared with the browser, in SDL's numbering.
static_assert(pad::A == SDL_CONTROLLER_BUTTON_A && pad::B == SDL_CONTROLLER_BUTTON_B
    && pad::BACK == SDL_CONTROLLER_BUTTON_BACK && pad::START == SDL_CONTROLLER_BUTTON_START
    && pad::DPAD_UP == SDL_CONTROLLER_BUTTON_DPAD_UP && pad::DPAD_DOWN == SDL_CONTROLLER_BUTTON_DPAD_DOWN
    && pad::DPAD_LEFT == SDL_CONTROLLER_BUTTON_DPAD_LEFT
    && pad::DPAD_RIGHT == SDL_CONTROLLER_BUTTON_DPAD_RIGHT
    && pad::LEFT_SHOULDER == SDL_CONTROLLER_BUTTON_LEFTSHOULDER && pad::X == SDL_CONTROLLER_BUTTON_X
    && pad::Y == SDL_CONTROLLER_BUTTON_Y && pad::GUIDE == SDL_CONTROLLER_BUTTON_GUIDE
    && pad::LEFT_STICK == SDL_CONTROLLER_BUTTON_LEFTSTICK
    && pad::RIGHT_STICK == SDL_CONTROLLER_BUTTON_RIGHTSTICK
    && pad::RIGHT_SHOULDER == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);

namespace
{

constexpr std::array<std::string_view, GAME_KEY_COUNT> GAME_KEY_NAMES { "up", "down", "left", "right",
    "enter", "esc", "space", "y", "n", "s" };
constexpr std::string_view PAD_PREFIX = "pad:";

std::string_view trimmed(std::string_view text)
{
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

int gameKeyNamed(std::string_view name)
{
    for (size_t k = 0; k < GAME_KEY_NAMES.size(); ++k) {
        std::string_view known = GAME_KEY_NAMES[k];
        bool same = name.size() == known.size()
            && std::equal(name.begin(), name.end(), known.begin(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (same)
            return int(k);
    }
    return -1;
}

// The SDL key or pad button an input names, or an error text.
std::string parseInput(std::string_view text, bool& button, int& code)
{
    std::string name(text);
    if (name.empty())
        return "an empty input";
    button = name.size() > PAD_PREFIX.size()
        && std::equal(PAD_PREFIX.begin(), PAD_PREFIX.end(), name.begin(),
            [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    if (button) {
        code = SDL_GameControllerGetButtonFromString(name.c_str() + PAD_PREFIX.size());
        return code == SDL_CONTROLLER_BUTTON_INVALID ? "unknown pad button '" + name + "'" : "";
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
    for (const PadDefault& given : PAD_DEFAULTS)
        defaults_[size_t(given.gameKey)].push_back({ true, given.button });
    rebuild();
}

std::string KeyMap::bind(std::string_view gameKey, std::string_view inputs)
{
    int k = gameKeyNamed(trimmed(gameKey));
    if (k < 0)
        return "unknown game key '" + std::string(trimmed(gameKey))
            + "' (the game keys are up down left right enter esc space y n s)";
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
