// Clicks and typed letters waiting for the screen that takes them.
#include "platform/pointer_inbox.h"

#include <utility>

void PointerInbox::click(int x, int y)
{
    x_ = x, y_ = y;
    clicked_ = true;
}

// A character that is passed over leaves the waiting letter alone: 'q' waits as 'Q', and a space
// after it does not erase it.
void PointerInbox::type(int character)
{
    if (character >= 'a' && character <= 'z')
        letter_ = char(character - 'a' + 'A');
    else if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
        letter_ = char(character);
}

bool PointerInbox::takeClick(int& x, int& y)
{
    // Asking also clears the flag, so one click is answered once.
    if (!std::exchange(clicked_, false))
        return false;
    x = x_, y = y_;
    return true;
}

char PointerInbox::takeLetter()
{
    return std::exchange(letter_, 0);
}
