/*
 * Ties each keyboard position's USB code to its old PC code, its SDL name and its browser code in
 * one compile-time table, which the lookups scan from the top. The USB code is the common
 * currency: names and browser codes turn into it, KeyMap stores its inputs and indexes its key
 * table by it, and MappedKeys turns it back into a PC code when a key goes down or up. A
 * static_assert in key_positions.cpp checks the rows, so a repeated or out-of-range code stops the
 * build. A lookup that finds nothing gives 0, which no row may use.
 */
#pragma once
#include <iterator>
#include <string_view>

#include "platform/text.h"

// A place on the keyboard, whatever the layout prints on it, by each name a
// backend knows it by.
struct KeyPosition {
    // Unique among the rows, above 0 and below USB_KEY_CODES, all checked at compile time. KeyMap
    // uses it directly as an index into its table of game keys, so a code of 512 or more would not
    // fit there. It also has to stay below PRESSED_PAD, since a pressed input of 512 or above is
    // read as a pad button.
    int usb; // its USB usage code, which is SDL's scancode
    // Not unique: Return (40) and Keypad Enter (88) both have 0x1C, so pcScanCode gives the same
    // code for either. Going back, usbCodeOfScanCode takes the first row whose name does not start
    // with "Keypad", and a keypad row if there is no other: 0x47 gives Home (74) although Keypad 7
    // stands above it, and 0x4C gives Keypad 5 (93). Where two main keys share a code, row order
    // decides: 0x1D gives Left Ctrl (224), not Right Ctrl (228).
    int pc; // the set-1 code the old keyboard handler read (E0 keys fold onto their base code)
    // The spelling carries meaning beyond the lookup by name: a "Keypad" prefix, in exactly this
    // case, is how usbCodeOfScanCode and KeyMap's constructor tell a keypad key from a main one. A
    // name that is not empty must lead back to its own row, so two rows cannot have names that
    // differ just in case. KeyMap also shows this name for a key before it asks the backend for
    // one.
    std::string_view sdlName; // as SDL_GetScancodeName gives it; empty where SDL has none
    // Compared exactly, case included, unlike the SDL name. Codes that are not empty must be
    // unique, while empty ones may repeat; usbCodeOfBrowserKey turns an empty code away first, so
    // it does not match the "#" row.
    std::string_view browserCode; // KeyboardEvent.code; empty where the browser has none of its own
};

// Every key the old handler knew, in its order.
inline constexpr KeyPosition KEY_POSITIONS[] = {
    { .usb = 41, .pc = 0x01, .sdlName = "Escape", .browserCode = "Escape" },
    { .usb = 30, .pc = 0x02, .sdlName = "1", .browserCode = "Digit1" },
    { .usb = 31, .pc = 0x03, .sdlName = "2", .browserCode = "Digit2" },
    { .usb = 32, .pc = 0x04, .sdlName = "3", .browserCode = "Digit3" },
    { .usb = 33, .pc = 0x05, .sdlName = "4", .browserCode = "Digit4" },
    { .usb = 34, .pc = 0x06, .sdlName = "5", .browserCode = "Digit5" },
    { .usb = 35, .pc = 0x07, .sdlName = "6", .browserCode = "Digit6" },
    { .usb = 36, .pc = 0x08, .sdlName = "7", .browserCode = "Digit7" },
    { .usb = 37, .pc = 0x09, .sdlName = "8", .browserCode = "Digit8" },
    { .usb = 38, .pc = 0x0A, .sdlName = "9", .browserCode = "Digit9" },
    { .usb = 39, .pc = 0x0B, .sdlName = "0", .browserCode = "Digit0" },
    { .usb = 45, .pc = 0x0C, .sdlName = "-", .browserCode = "Minus" },
    { .usb = 46, .pc = 0x0D, .sdlName = "=", .browserCode = "Equal" },
    { .usb = 42, .pc = 0x0E, .sdlName = "Backspace", .browserCode = "Backspace" },
    { .usb = 43, .pc = 0x0F, .sdlName = "Tab", .browserCode = "Tab" },
    { .usb = 20, .pc = 0x10, .sdlName = "Q", .browserCode = "KeyQ" },
    { .usb = 26, .pc = 0x11, .sdlName = "W", .browserCode = "KeyW" },
    { .usb = 8, .pc = 0x12, .sdlName = "E", .browserCode = "KeyE" },
    { .usb = 21, .pc = 0x13, .sdlName = "R", .browserCode = "KeyR" },
    { .usb = 23, .pc = 0x14, .sdlName = "T", .browserCode = "KeyT" },
    { .usb = 28, .pc = 0x15, .sdlName = "Y", .browserCode = "KeyY" },
    { .usb = 24, .pc = 0x16, .sdlName = "U", .browserCode = "KeyU" },
    { .usb = 12, .pc = 0x17, .sdlName = "I", .browserCode = "KeyI" },
    { .usb = 18, .pc = 0x18, .sdlName = "O", .browserCode = "KeyO" },
    { .usb = 19, .pc = 0x19, .sdlName = "P", .browserCode = "KeyP" },
    { .usb = 47, .pc = 0x1A, .sdlName = "[", .browserCode = "BracketLeft" },
    { .usb = 48, .pc = 0x1B, .sdlName = "]", .browserCode = "BracketRight" },
    { .usb = 40, .pc = 0x1C, .sdlName = "Return", .browserCode = "Enter" },
    { .usb = 88, .pc = 0x1C, .sdlName = "Keypad Enter", .browserCode = "NumpadEnter" },
    { .usb = 224, .pc = 0x1D, .sdlName = "Left Ctrl", .browserCode = "ControlLeft" },
    { .usb = 228, .pc = 0x1D, .sdlName = "Right Ctrl", .browserCode = "ControlRight" },
    { .usb = 4, .pc = 0x1E, .sdlName = "A", .browserCode = "KeyA" },
    { .usb = 22, .pc = 0x1F, .sdlName = "S", .browserCode = "KeyS" },
    { .usb = 7, .pc = 0x20, .sdlName = "D", .browserCode = "KeyD" },
    { .usb = 9, .pc = 0x21, .sdlName = "F", .browserCode = "KeyF" },
    { .usb = 10, .pc = 0x22, .sdlName = "G", .browserCode = "KeyG" },
    { .usb = 11, .pc = 0x23, .sdlName = "H", .browserCode = "KeyH" },
    { .usb = 13, .pc = 0x24, .sdlName = "J", .browserCode = "KeyJ" },
    { .usb = 14, .pc = 0x25, .sdlName = "K", .browserCode = "KeyK" },
    { .usb = 15, .pc = 0x26, .sdlName = "L", .browserCode = "KeyL" },
    { .usb = 51, .pc = 0x27, .sdlName = ";", .browserCode = "Semicolon" },
    { .usb = 52, .pc = 0x28, .sdlName = "'", .browserCode = "Quote" },
    { .usb = 53, .pc = 0x29, .sdlName = "`", .browserCode = "Backquote" },
    { .usb = 225, .pc = 0x2A, .sdlName = "Left Shift", .browserCode = "ShiftLeft" },
    { .usb = 49, .pc = 0x2B, .sdlName = "\\", .browserCode = "Backslash" },
    { .usb = 50, .pc = 0x2B, .sdlName = "#", .browserCode = "" },
    { .usb = 29, .pc = 0x2C, .sdlName = "Z", .browserCode = "KeyZ" },
    { .usb = 27, .pc = 0x2D, .sdlName = "X", .browserCode = "KeyX" },
    { .usb = 6, .pc = 0x2E, .sdlName = "C", .browserCode = "KeyC" },
    { .usb = 25, .pc = 0x2F, .sdlName = "V", .browserCode = "KeyV" },
    { .usb = 5, .pc = 0x30, .sdlName = "B", .browserCode = "KeyB" },
    { .usb = 17, .pc = 0x31, .sdlName = "N", .browserCode = "KeyN" },
    { .usb = 16, .pc = 0x32, .sdlName = "M", .browserCode = "KeyM" },
    { .usb = 54, .pc = 0x33, .sdlName = ",", .browserCode = "Comma" },
    { .usb = 55, .pc = 0x34, .sdlName = ".", .browserCode = "Period" },
    { .usb = 56, .pc = 0x35, .sdlName = "/", .browserCode = "Slash" },
    { .usb = 84, .pc = 0x35, .sdlName = "Keypad /", .browserCode = "NumpadDivide" },
    { .usb = 229, .pc = 0x36, .sdlName = "Right Shift", .browserCode = "ShiftRight" },
    { .usb = 85, .pc = 0x37, .sdlName = "Keypad *", .browserCode = "NumpadMultiply" },
    { .usb = 226, .pc = 0x38, .sdlName = "Left Alt", .browserCode = "AltLeft" },
    { .usb = 230, .pc = 0x38, .sdlName = "Right Alt", .browserCode = "AltRight" },
    { .usb = 44, .pc = 0x39, .sdlName = "Space", .browserCode = "Space" },
    { .usb = 57, .pc = 0x3A, .sdlName = "CapsLock", .browserCode = "CapsLock" },
    { .usb = 58, .pc = 0x3B, .sdlName = "F1", .browserCode = "F1" },
    { .usb = 59, .pc = 0x3C, .sdlName = "F2", .browserCode = "F2" },
    { .usb = 60, .pc = 0x3D, .sdlName = "F3", .browserCode = "F3" },
    { .usb = 61, .pc = 0x3E, .sdlName = "F4", .browserCode = "F4" },
    { .usb = 62, .pc = 0x3F, .sdlName = "F5", .browserCode = "F5" },
    { .usb = 63, .pc = 0x40, .sdlName = "F6", .browserCode = "F6" },
    { .usb = 64, .pc = 0x41, .sdlName = "F7", .browserCode = "F7" },
    { .usb = 65, .pc = 0x42, .sdlName = "F8", .browserCode = "F8" },
    { .usb = 66, .pc = 0x43, .sdlName = "F9", .browserCode = "F9" },
    { .usb = 67, .pc = 0x44, .sdlName = "F10", .browserCode = "F10" },
    { .usb = 83, .pc = 0x45, .sdlName = "Numlock", .browserCode = "NumLock" },
    { .usb = 71, .pc = 0x46, .sdlName = "ScrollLock", .browserCode = "ScrollLock" },
    { .usb = 95, .pc = 0x47, .sdlName = "Keypad 7", .browserCode = "Numpad7" },
    { .usb = 74, .pc = 0x47, .sdlName = "Home", .browserCode = "Home" },
    { .usb = 96, .pc = 0x48, .sdlName = "Keypad 8", .browserCode = "Numpad8" },
    { .usb = 82, .pc = 0x48, .sdlName = "Up", .browserCode = "ArrowUp" },
    { .usb = 97, .pc = 0x49, .sdlName = "Keypad 9", .browserCode = "Numpad9" },
    { .usb = 75, .pc = 0x49, .sdlName = "PageUp", .browserCode = "PageUp" },
    { .usb = 86, .pc = 0x4A, .sdlName = "Keypad -", .browserCode = "NumpadSubtract" },
    { .usb = 92, .pc = 0x4B, .sdlName = "Keypad 4", .browserCode = "Numpad4" },
    { .usb = 80, .pc = 0x4B, .sdlName = "Left", .browserCode = "ArrowLeft" },
    { .usb = 93, .pc = 0x4C, .sdlName = "Keypad 5", .browserCode = "Numpad5" },
    { .usb = 94, .pc = 0x4D, .sdlName = "Keypad 6", .browserCode = "Numpad6" },
    { .usb = 79, .pc = 0x4D, .sdlName = "Right", .browserCode = "ArrowRight" },
    { .usb = 87, .pc = 0x4E, .sdlName = "Keypad +", .browserCode = "NumpadAdd" },
    { .usb = 89, .pc = 0x4F, .sdlName = "Keypad 1", .browserCode = "Numpad1" },
    { .usb = 77, .pc = 0x4F, .sdlName = "End", .browserCode = "End" },
    { .usb = 90, .pc = 0x50, .sdlName = "Keypad 2", .browserCode = "Numpad2" },
    { .usb = 81, .pc = 0x50, .sdlName = "Down", .browserCode = "ArrowDown" },
    { .usb = 91, .pc = 0x51, .sdlName = "Keypad 3", .browserCode = "Numpad3" },
    { .usb = 78, .pc = 0x51, .sdlName = "PageDown", .browserCode = "PageDown" },
    { .usb = 98, .pc = 0x52, .sdlName = "Keypad 0", .browserCode = "Numpad0" },
    { .usb = 73, .pc = 0x52, .sdlName = "Insert", .browserCode = "Insert" },
    { .usb = 99, .pc = 0x53, .sdlName = "Keypad .", .browserCode = "NumpadDecimal" },
    { .usb = 76, .pc = 0x53, .sdlName = "Delete", .browserCode = "Delete" },
    { .usb = 100, .pc = 0x56, .sdlName = "", .browserCode = "IntlBackslash" },
    { .usb = 68, .pc = 0x57, .sdlName = "F11", .browserCode = "F11" },
    { .usb = 69, .pc = 0x58, .sdlName = "F12", .browserCode = "F12" },
};

// USB codes run below this, as SDL's scancodes do.
constexpr int USB_KEY_CODES = 512;

// The position SDL names so, in any case as SDL takes it; 0 for none.
constexpr int keyPositionNamed(std::string_view sdlName)
{
    // The first match wins, and the compile-time check makes it the sole one. Skipping empty names
    // keeps the row for USB code 100 from answering to an empty text. Being constexpr, this serves
    // that check as well as the F1 and F11 constants in key_map.cpp: "f11" gives 68.
    for (const KeyPosition& key : KEY_POSITIONS)
        if (!key.sdlName.empty() && sameIgnoringCase(sdlName, key.sdlName))
            return key.usb;
    // 0 cannot be mistaken for a key, as the table check refuses rows with a USB code of 0 or
    // less. A constant made from a misspelt name still compiles and holds 0.
    return 0;
}

// The PC scan code of the key at this USB position; 0 for keys the game never knew.
int pcScanCode(int usb);
// The position the old handler read as this PC scan code, the main key before
// the keypad's; 0 for none.
int usbCodeOfScanCode(int pc);
// The position a KeyboardEvent's `code` names; 0 for keys the game never knew.
int usbCodeOfBrowserKey(std::string_view code);
