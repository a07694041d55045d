// The runner's key scripts.
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "platform/game_keys.h"
#include "platform/image_layout.h"
#include "platform/scan_codes.h"
#include "platform/text.h"

namespace
{

// Turns a key script into events sorted by tick. parseKeyScript cuts the text into lines and hands
// what follows the tick to parseAction, which tells clicks, letters and key changes apart; the
// first bad line ends the work with a message that names it. parseNumber takes a number only when
// it fills the whole text, so "12x" fails, and so does "+5", as from_chars takes no plus sign.
template <typename T> bool parseNumber(std::string_view s, T& value)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc {} && end == s.data() + s.size();
}

// "click X Y" inside the picture.
bool parseClick(std::string_view text, KeyEvent& event)
{
    text = trimmed(text);
    size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos)
        return false;
    event.kind = KeyEvent::Kind::CLICK;
    return parseNumber(text.substr(0, space), event.x) && parseNumber(trimmed(text.substr(space)), event.y)
        && event.x >= 0 && event.x < SCREEN_WIDTH && event.y >= 0 && event.y < SCREEN_HEIGHT;
}

bool parseAction(std::string_view text, KeyEvent& event)
{
    if (text.starts_with("click ") || text.starts_with("click\t"))
        return parseClick(text.substr(5), event);
    if (text.starts_with("type ") || text.starts_with("type\t")) {
        std::string_view letter = trimmed(text.substr(4));
        event.kind = KeyEvent::Kind::TYPE;
        // Stored in upper case before the check below, so the event counts only when this returns
        // true.
        event.letter = char(std::toupper(static_cast<unsigned char>(letter.empty() ? 0 : letter[0])));
        return letter.size() == 1 && std::isalnum(static_cast<unsigned char>(letter[0]));
    }
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-'))
        return false;
    event.down = text[0] == '+';
    event.scanCode = keyScanCode(text.substr(1));
    return event.scanCode > 0;
}

// Text of a line as a message shows it: printable, and cut when long, since the
// line may be megabytes of anything.
std::string shown(std::string_view text)
{
    constexpr size_t MOST = 60;
    std::string out;
    for (char c : text.substr(0, MOST))
        out += c == '\t' ? ' ' : std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return text.size() > MOST ? out + "..." : out;
}

// Digits only, and more than MAX_RUN_TICK, however many.
bool isLateTick(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    int64_t tick = 0;
    // Text of digits alone can fail to parse only by overflowing, so a failure here means late as
    // well.
    return !parseNumber(text, tick) || tick > MAX_RUN_TICK;
}

} // namespace

int keyScanCode(std::string_view name)
{
    for (const GameKey& key : GAME_KEYS)
        if (sameIgnoringCase(name, key.scriptName))
            return key.pcCode;
    // Any other key goes by its decimal scan code. The display indexes an array of scan::COUNT
    // places with it, so the range must hold.
    int code = 0;
    if (parseNumber(name, code) && code > 0 && code < scan::COUNT)
        return code;
    return -1;
}

bool parseKeyScript(std::string_view text, std::vector<KeyEvent>& events, std::string& error)
{
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the script.
        ++lineNumber;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        size_t space = line.find_first_of(" \t");
        std::string_view tickText = line.substr(0, space);
        std::string_view keyText = space == std::string_view::npos ? "" : trimmed(line.substr(space));
        KeyEvent event;
        // Tested before the general parse, which would reject a tick too big for int64_t with the
        // wrong message.
        if (isLateTick(tickText)) {
            error = "key script line " + std::to_string(lineNumber) + ": tick " + shown(tickText)
                + " is past tick " + std::to_string(MAX_RUN_TICK)
                + " (100 hours of play), the last a run may have";
            return false;
        }
        bool ok = parseNumber(tickText, event.tick) && event.tick >= 0 && parseAction(keyText, event);
        if (!ok) {
            error = "key script line " + std::to_string(lineNumber) + ": '" + shown(line)
                + "' (expected TICK +KEY, TICK -KEY, TICK click X Y or TICK type L)";
            return false;
        }
        // Events of earlier lines stay in the list when a later line fails.
        events.push_back(event);
    }
    // Stable, so events of one tick keep their written order: "5 +Up" before "5 -Up" leaves the
    // key released.
    std::stable_sort(
        events.begin(), events.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.tick < b.tick; });
    return true;
}
