// The player's key map: keyboard positions and pad buttons to the game's ten keys.
#include "platform/key_map.h"

#include <algorithm>

#include "platform/text.h"

namespace
{

// parseInput matches this in either case, while nameOf puts it before a button's name in exactly
// this form.
constexpr std::string_view PAD_PREFIX = "pad:";
// The window keeps F11 for full screen, and the page leaves it to the browser.
constexpr int F11 = keyPositionNamed("F11");
// F1 opens setup wherever the game is.
constexpr int F1 = keyPositionNamed("F1");

} // namespace

// keyNamed is called without a null check, so it must be set; nameOfKey may be null. The defaults
// are filled here once and stay as they are, which lets reset return to them. Two passes are
// needed because the table lists some keypad rows first: a game key on PC code 0x4B gets 80
// (Left), then 92 (Keypad 4).
KeyMap::KeyMap(KeyNameLookup keyNamed, KeyNamer nameOfKey)
    : keyNamed_(keyNamed)
    , nameOfKey_(nameOfKey)
{
    // Every key the old keyboard handler folded onto a game key's code gives it:
    // the keypad's arrows, its Enter.
    // The main keys before the keypad's, as the settings lines list them.
    for (bool keypad : { false, true })
        for (const KeyPosition& key : KEY_POSITIONS)
            if (int k = gameKeyOf(key.pc); k >= 0 && key.sdlName.starts_with("Keypad") == keypad)
                defaults_[size_t(k)].push_back({ false, key.usb });
    // Buttons go in after the keys, so a list reads keys first. The names must be ones PAD_BUTTONS
    // has, as rebuild uses the stored number as an index.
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
    // Something must follow the prefix, so "pad:" alone goes on to the key lookup.
    input.button
        = text.size() > PAD_PREFIX.size() && sameIgnoringCase(text.substr(0, PAD_PREFIX.size()), PAD_PREFIX);
    if (input.button) {
        input.code = padButtonNamed(text.substr(PAD_PREFIX.size()));
        return input.code < 0 ? "unknown pad button '" + name + "'" : "";
    }
    input.code = keyNamed_(text);
    // The code later indexes keys_ without another check, so the range is enforced here.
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
    // Parts collect in a local list and are stored after the last one parses, so an early return
    // leaves the old inputs in place.
    std::vector<Input> chosen;
    // The <= lets a trailing comma count as an empty part: "Left," has size 5, the second round
    // starts at 5, and parseInput refuses the empty text.
    for (size_t start = 0; start <= inputs.size();) {
        size_t comma = std::min(inputs.find(',', start), inputs.size());
        Input input;
        std::string error = parseInput(trimmed(inputs.substr(start, comma - start)), input);
        if (!error.empty())
            return error;
        // Inputs compare by kind and code, so one key named twice is kept once, at its first
        // place.
        if (std::find(chosen.begin(), chosen.end(), input) == chosen.end())
            chosen.push_back(input);
        start = comma + 1;
    }
    chosen_[size_t(k)] = std::move(chosen);
    isChosen_[size_t(k)] = true;
    rebuild();
    return {};
}

// Reads the key's list but keeps just the inputs whose table entry still has bit k. A default that
// the player chose for another game key is thus left out.
std::vector<KeyMap::Input> KeyMap::inputsGiving(size_t k) const
{
    std::vector<Input> inputs;
    for (const Input& input : isChosen_[k] ? chosen_[k] : defaults_[k]) {
        const GameKeySet& set = input.button ? buttons_[size_t(input.code)] : keys_[size_t(input.code)];
        if (set & 1u << k)
            inputs.push_back(input);
    }
    return inputs;
}

std::string KeyMap::nameOf(const Input& input) const
{
    if (input.button) {
        for (const PadButton& button : PAD_BUTTONS)
            if (button.number == input.code)
                return std::string(PAD_PREFIX) + std::string(button.name);
        return {};
    }
    // A row without an SDL name, such as USB code 100, is passed over here and falls to the
    // backend's namer.
    for (const KeyPosition& key : KEY_POSITIONS)
        if (key.usb == input.code && !key.sdlName.empty())
            return std::string(key.sdlName);
    return nameOfKey_ ? nameOfKey_(input.code) : std::string();
}

std::string KeyMap::inputsOf(std::string_view gameKey) const
{
    int k = gameKeyNamed(gameKey);
    if (k < 0)
        return {};
    std::string list;
    // An input that has no name is left out of the list rather than shown as a gap.
    for (const Input& input : inputsGiving(size_t(k)))
        if (std::string name = nameOf(input); !name.empty())
            list.append(list.empty() ? "" : ", ").append(name);
    return list;
}

bool KeyMap::chosen(std::string_view gameKey) const
{
    int k = gameKeyNamed(gameKey);
    // True even if the choice equals the defaults, until reset clears the flag.
    return k >= 0 && isChosen_[size_t(k)];
}

std::string KeyMap::give(std::string_view gameKey, int pressed)
{
    int k = gameKeyNamed(gameKey);
    if (k < 0)
        return "unknown game key '" + std::string(gameKey) + "'";
    // With PRESSED_PAD at 512, 92 is the key Keypad 4 and 525 is pad button 13, dpleft.
    Input input { pressed >= PRESSED_PAD, pressed >= PRESSED_PAD ? pressed - PRESSED_PAD : pressed };
    bool known = input.button ? input.code < PAD_BUTTON_COUNT : input.code > 0 && input.code < USB_KEY_CODES;
    std::string name = known ? nameOf(input) : std::string();
    if (name.empty())
        return "that key has no name the game can keep";
    if (!input.button && (input.code == F11 || input.code == F1))
        return name + " belongs to the window and setup";
    // Starts from the inputs in force, not the stored defaults: a default lost to another game key
    // would otherwise become a choice here and work again. Giving A to a key with Left, Keypad 4
    // and pad:dpleft leaves A and pad:dpleft.
    std::vector<Input> inputs = inputsGiving(size_t(k));
    std::erase_if(inputs, [&](const Input& kept) { return kept.button == input.button; });
    // Keys before buttons, as the lines list them.
    inputs.insert(input.button ? inputs.end() : inputs.begin(), input);
    chosen_[size_t(k)] = std::move(inputs);
    isChosen_[size_t(k)] = true;
    rebuild();
    return {};
}

GameKeySet KeyMap::sharing(std::string_view gameKey) const
{
    int k = gameKeyNamed(gameKey);
    if (k < 0)
        return 0;
    GameKeySet shared = 0;
    for (const Input& input : inputsGiving(size_t(k))) {
        GameKeySet gives = input.button ? buttons_[size_t(input.code)] : keys_[size_t(input.code)];
        for (size_t other = 0; other < GAME_KEY_COUNT; ++other) {
            const std::vector<Input>& came = defaults_[other];
            // True when the input is a default of both game keys, a sharing that is intended and
            // not reported. Since rebuild drops a default once it is chosen anywhere, a reported
            // conflict is between two chosen lists.
            bool cameSo = std::find(came.begin(), came.end(), input) != came.end()
                && std::find(defaults_[size_t(k)].begin(), defaults_[size_t(k)].end(), input)
                    != defaults_[size_t(k)].end();
            if (other != size_t(k) && (gives & 1u << other) && !cameSo)
                shared = GameKeySet(shared | 1u << other);
        }
    }
    return shared;
}

GameKeySet KeyMap::keysOfPressed(int pressed) const
{
    return pressed >= PRESSED_PAD ? keysOfButton(pressed - PRESSED_PAD) : keysOfKey(pressed);
}

void KeyMap::reset()
{
    for (auto& inputs : chosen_)
        inputs.clear();
    isChosen_.fill(false);
    rebuild();
}

// An input the player gave to one game key no longer gives its default ones.
void KeyMap::rebuild()
{
    // Both tables are built anew from the lists, so whatever changes chosen_ or isChosen_ must
    // call this afterwards, or lookups keep the old answers.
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
            // Applies to defaults alone: an input chosen for two game keys sets both their bits.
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
    // MappedKeys::pressButton passes its button on unchecked, so a number out of range must give
    // the empty set here.
    return padButton >= 0 && padButton < PAD_BUTTON_COUNT ? buttons_[size_t(padButton)] : 0;
}
