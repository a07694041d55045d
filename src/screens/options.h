#pragma once
#include <cstdint>
#include <string>

// The options screen's rows: six settings and the way back.
enum class OptionRow : int32_t { GAME_SPEED = 1, PALETTE, DETAIL_LEVEL, VOLUME, MUSIC, SCROLLING, BACK };

constexpr int32_t OPTION_ROWS = int32_t(OptionRow::BACK);

// The row's text with the setting's value as it stands.
std::string optionRowText(OptionRow row);
// What Enter on a setting's row changes; a new palette shows at once.
void changeOption(OptionRow row);

// Where the options' cursor stands, for the page's touch: the row 1..7 and its y;
// row 0 while the options are not showing.
struct OptionsCursor {
    int32_t selection;
    float y;
};
OptionsCursor optionsCursor();
