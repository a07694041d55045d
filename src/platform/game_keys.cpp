// The game's ten keys and the names they go by.
#include "platform/game_keys.h"

#include "platform/pad_buttons.h"
#include "platform/text.h"

namespace
{

// Looks the game's keys up in GAME_KEYS by scan code or name and gives the index there, which is
// also the key's bit in GameKeySet. The check here runs at compile time, so a table that breaks
// its rules stops the build.
constexpr bool eachKeyOnce()
{
    for (size_t k = 0; k < GAME_KEYS.size(); ++k) {
        // Buttons need only be known, not unique: "a" gives both enter and y.
        for (std::string_view button : GAME_KEYS[k].padButtons)
            if (!button.empty() && padButtonNamed(button) < 0)
                return false;
        // The lookups return the first match, so a repeated code or name would hide the later key.
        for (size_t other = 0; other < k; ++other)
            if (GAME_KEYS[other].pcCode == GAME_KEYS[k].pcCode
                || sameIgnoringCase(GAME_KEYS[other].name, GAME_KEYS[k].name)
                || sameIgnoringCase(GAME_KEYS[other].scriptName, GAME_KEYS[k].scriptName))
                return false;
    }
    return GAME_KEYS.size() <= sizeof(GameKeySet) * 8;
}
static_assert(eachKeyOnce());

} // namespace

int gameKeyOf(int pcCode)
{
    for (size_t k = 0; k < GAME_KEYS.size(); ++k)
        if (GAME_KEYS[k].pcCode == pcCode)
            return int(k);
    return -1;
}

int gameKeyNamed(std::string_view name)
{
    for (size_t k = 0; k < GAME_KEYS.size(); ++k)
        if (sameIgnoringCase(name, GAME_KEYS[k].name))
            return int(k);
    return -1;
}

std::string gameKeyNames()
{
    std::string names;
    for (const GameKey& key : GAME_KEYS)
        names.append(names.empty() ? "" : " ").append(key.name);
    return names;
}
