// The shared state as JSON, for the runner's state file and trace.
#include "shell/state_report.h"

#include <cstdio>
#include <sstream>

#include "shell/main_menu.h"
#include "state/active_screen.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace
{

// Nine significant digits are enough to tell any two floats apart, so a reader gets the exact
// value back: 0.1f is written as 0.100000001.
std::string number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    return text;
}

// Puts a backslash before quotes and backslashes and drops control characters, which JSON does not
// allow bare in a string. A tab in the text is therefore lost, not escaped.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Without the cast, bytes from 128 up would be negative where char is signed, and would be
        // dropped as if they were control characters.
        if (static_cast<unsigned char>(c) >= 32)
            out += c;
    }
    return out + "\"";
}

// Each section ends with a comma, so the caller must write at least one more field afterwards.
// Enum values go out as their numbers, so reordering an enum changes the report.
void writeActors(std::ostringstream& out)
{
    const Hero& h = world.hero;
    out << "\"hero\":{\"x\":" << number(h.x) << ",\"y\":" << number(h.y)
        << ",\"motion\":" << int32_t(h.motion) << ",\"facing\":" << int32_t(h.facing)
        << ",\"inPlay\":" << h.inPlay << ",\"frame\":" << h.frame << "},";
    out << "\"enemies\":[";
    // Every slot is written, active or not, so an enemy keeps its place in the array from one
    // report to the next.
    for (int i = 1; i <= ENEMY_SLOTS; ++i) {
        const Enemy& e = world.enemies[i];
        out << (i > 1 ? "," : "") << "{\"active\":" << e.active << ",\"x\":" << number(e.x)
            << ",\"y\":" << number(e.y) << ",\"motion\":" << int32_t(e.motion) << ",\"look\":" << e.look
            << "}";
    }
    out << "],";
    // The cells of the food not eaten yet, as column and row.
    out << "\"foodLeft\":[";
    // The comma cannot depend on i as it does for the enemies: if food 1 is eaten, food 2 is the
    // first one written and must not follow a comma.
    bool firstFood = true;
    for (int i = 1; i <= game.foodTotal && i <= FOOD_SLOTS; ++i) {
        const FoodItem& f = world.food[i];
        if (f.alive != 1)
            continue;
        // Turns the pixel position back into a cell; the integer division drops what is left
        // within the tile.
        out << (firstFood ? "" : ",") << "[" << (int(f.x) - 11) / TILE_WIDTH << ","
            << (int(f.y) - 12) / TILE_HEIGHT << "]";
        firstFood = false;
    }
    out << "],";
    out << "\"pods\":{\"count\":[" << game.podCount[0] << "," << game.podCount[1] << "],\"frame\":["
        << game.podFrame[0] << "," << game.podFrame[1] << "]},";
    const SpecialPickup& p = world.pickup;
    out << "\"pickup\":{\"active\":" << p.active << ",\"kind\":" << int32_t(p.kind)
        << ",\"timer\":" << p.timer << ",\"x\":" << number(p.x) << ",\"y\":" << number(p.y) << "},";
}

} // namespace

// The pieces are joined as plain text, so each one but the last carries its own trailing comma. A
// new field at the end needs a comma put before it.
std::string stateFields(int64_t tick, int32_t openedFlags)
{
    std::ostringstream out;
    MenuCursor cursor = menuCursor();
    out << "\"tick\":" << tick << ",\"screen\":" << quoted(screenNameText(activeScreen))
        << ",\"stage\":" << game.stage << ",\"lives\":" << world.hero.lives
        << ",\"score\":" << world.hero.score << ",\"foodEaten\":" << game.foodEaten
        << ",\"foodTotal\":" << game.foodTotal << ",\"clearTimer\":" << game.clearTimer
        << ",\"stageCleared\":" << game.stageCleared << ",\"gameOver\":" << game.gameOver
        << ",\"scrollY\":" << game.scrollY << ",\"fps\":" << game.fps << ",";
    writeActors(out);
    out << "\"menu\":{\"selection\":" << cursor.selection << ",\"cursorY\":" << number(cursor.y) << "},";
    out << "\"settings\":{\"gameSpeed\":" << int32_t(settings.gameSpeed)
        << ",\"paletteFile\":" << quoted(settings.paletteFile)
        << ",\"detailLevel\":" << int32_t(settings.detailLevel) << ",\"volume\":" << settings.volume
        << ",\"musicOn\":" << settings.musicOn << ",\"scrollMode\":" << settings.scrollMode
        << ",\"noSleep\":" << settings.noSleep << ",\"screenFlags\":" << settings.screenFlags << "},";
    // Reported apart from settings.screenFlags above, as the setting can differ from what the
    // screen was opened with.
    out << "\"screenOpenedWith\":" << openedFlags << ",\"screenshotNumber\":" << game.screenshotNumber;
    return out.str();
}
