#pragma once
#include <string>
#include <string_view>

// The USB position of a key SDL names so (SDL_GetScancodeFromName): the window
// lets the player bind every key SDL knows. 0 for none.
int sdlKeyNamed(std::string_view name);
// SDL's name of the key at a USB position; empty for none.
std::string sdlKeyName(int usb);
