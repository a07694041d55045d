// The letters a browser's keys type.
#include "platform/browser_keys.h"

#include <cctype>

char typedLetterOfBrowserKey(std::string_view key)
{
    if (key.size() != 1)
        return 0;
    unsigned char c = static_cast<unsigned char>(key[0]);
    return std::isalnum(c) && c < 0x80 ? char(std::toupper(c)) : 0;
}
