// The player's key map: keyboard positions and pad buttons to the game's ten keys.
#include "platform/key_map.h"

#include <algorithm>

#include "platform/text.h"

namespace
{

constexpr std::string_view PAD_PREFIX = "pad:";
// The window keeps F11 for full screen, and the page leaves it to the browser.
constexpr int F11 = keyPositionNamed("F11");

} // namespace

KeyMap::KeyMap(KeyNameLookup keyNamed)
    : keyNamed_(keyNamed)
{
    // Every key the old keyboard handler folded onto a game key's code gives it:
    // the keypad's arrows, its Enter.
    for (const KeyPosition& key : KEY_POSITIONS)
        if (int k = gameKeyOf(key.pc); k >= 0)
            defaults_[size_t(k)].push_back({ false, key.usb });
    for (size_t k = 0; k < GAME_KEYS.size(); ++k)
        for (std::string_view button : GAME_KEYS[k].padButtons)
            if (!button.empty())
                defaults_[k].push_back({ true, padButtonNamed(button) });
    rebuild();
}

// The position or pad button an input names, or an error text.
std::string KeyMap::parseInput(std::string_view text, Input& input) const
{
    std::string name(text);
    if (name.empty())
        return "an empty input";
    input.button
        = text.size() > PAD_PREFIX.size() && sameIgnoringCase(text.substr(0, PAD_PREFIX.size()), PAD_PREFIX);
    if (input.button) {
        input.code = padButtonNamed(text.substr(PAD_PREFIX.size()));
        return input.code < 0 ? "unknown pad button '" + name + "'" : "";
    }
    input.code = keyNamed_(text);
    if (input.code <= 0 || input.code >= USB_KEY_CODES)
        return "unknown key '" + name + "'";
    return input.code == F11 ? "'" + name + "' belongs to the window" : "";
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
        std::string error = parseInput(trimmed(inputs.substr(start, comma - start)), input);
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

GameKeySet KeyMap::keysOfKey(int usb) const
{
    return usb >= 0 && usb < USB_KEY_CODES ? keys_[size_t(usb)] : 0;
}

GameKeySet KeyMap::keysOfButton(int padButton) const
{
    return padButton >= 0 && padButton < PAD_BUTTON_COUNT ? buttons_[size_t(padButton)] : 0;
}
