// Keyboard positions by their USB code, their old PC code, SDL's name and the browser's.
#include "platform/key_positions.h"

#include "platform/scan_codes.h"

namespace
{

// One row a position and one position a name, so that every lookup has one answer.
constexpr bool eachPositionOnce()
{
    for (size_t i = 0; i < std::size(KEY_POSITIONS); ++i) {
        const KeyPosition& key = KEY_POSITIONS[i];
        if (key.usb <= 0 || key.usb >= USB_KEY_CODES || key.pc <= 0 || key.pc >= scan::COUNT)
            return false;
        if (!key.sdlName.empty() && keyPositionNamed(key.sdlName) != key.usb)
            return false;
        for (size_t j = 0; j < i; ++j) {
            const KeyPosition& other = KEY_POSITIONS[j];
            if (other.usb == key.usb || (!key.browserCode.empty() && other.browserCode == key.browserCode))
                return false;
        }
    }
    return true;
}
static_assert(eachPositionOnce());

} // namespace

int pcScanCode(int usb)
{
    for (const KeyPosition& key : KEY_POSITIONS)
        if (key.usb == usb)
            return key.pc;
    return 0;
}

int usbCodeOfBrowserKey(std::string_view code)
{
    if (code.empty())
        return 0;
    for (const KeyPosition& key : KEY_POSITIONS)
        if (key.browserCode == code)
            return key.usb;
    return 0;
}

int usbCodeOfScanCode(int pc)
{
    // The main key before the keypad's, as a script's "+Up" means the arrow.
    int keypad = 0;
    for (const KeyPosition& key : KEY_POSITIONS) {
        if (key.pc != pc)
            continue;
        if (!key.sdlName.starts_with("Keypad"))
            return key.usb;
        keypad = keypad ? keypad : key.usb;
    }
    return keypad;
}
