// A pad's buttons, by SDL's names and numbers and by a browser's standard gamepad.
#include "platform/pad_buttons.h"

namespace
{

// The rows are indexed by their number, and each standard index has one button.
constexpr bool rowsInOrder()
{
    for (int i = 0; i < PAD_BUTTON_COUNT; ++i) {
        const PadButton& row = PAD_BUTTONS[i];
        if (row.number != i || row.standardIndex >= STANDARD_PAD_BUTTONS || padButtonNamed(row.name) != i)
            return false;
        for (int j = 0; j < i; ++j)
            if (row.standardIndex >= 0 && PAD_BUTTONS[j].standardIndex == row.standardIndex)
                return false;
    }
    return true;
}
static_assert(rowsInOrder());

} // namespace

int padButtonOfStandardIndex(int index)
{
    if (index < 0)
        return -1;
    for (const PadButton& button : PAD_BUTTONS)
        if (button.standardIndex == index)
            return button.number;
    return -1;
}
