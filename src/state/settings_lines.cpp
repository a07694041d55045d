// The reader of the player's `name = value` files.
#include "state/settings_lines.h"

#include <algorithm>

#include "platform/binary_io.h"
#include "platform/text.h"

namespace
{

// Tabs and a Windows line end are text; other control bytes and anything past
// ASCII are not, so junk is never echoed to the terminal.
bool isText(std::string_view line)
{
    for (char c : line) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 32 && c != '\t' && c != '\r') || byte > 126)
            return false;
    }
    return true;
}

// 'text' and what follows. Appended, not added up: g++ 12 at -O3 warns of an
// overlap in "'" + string.
std::string quoted(std::string_view text, std::string_view after)
{
    std::string message = "'";
    return message.append(text).append("'").append(after);
}

// What is wrong with one line, or empty when it was taken or holds nothing.
std::string readLine(std::string_view line, const SettingsLineHandler& handle)
{
    if (line.size() > SETTINGS_LINE_MAX)
        return "a line longer than " + std::to_string(SETTINGS_LINE_MAX) + " characters";
    if (!isText(line))
        return "not a line of text";
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty())
        return {};
    size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return quoted(line, " is not name = value");
    std::string_view name = trimmed(line.substr(0, equals));
    if (name.empty())
        return quoted(line, " has no name");
    return handle(name, trimmed(line.substr(equals + 1)));
}

} // namespace

std::vector<std::string> readSettingsLines(
    std::string_view text, std::string_view fileName, const SettingsLineHandler& handle)
{
    std::vector<std::string> complaints;
    for (size_t lineNumber = 1; !text.empty(); ++lineNumber) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        std::string wrong = readLine(line, handle);
        if (!wrong.empty())
            complaints.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + wrong);
    }
    return complaints;
}

SettingsFileText readSettingsFileText(const std::string& path, size_t limit)
{
    FileBytes file = readFileChecked(path, limit);
    SettingsFileText read;
    if (!file.problem.empty()) {
        read.note = file.path + " " + file.problem + ", and is not read";
        return read;
    }
    read.text.assign(file.bytes.begin(), file.bytes.end());
    if (file.cut) {
        read.text.erase(read.text.rfind('\n') + 1);
        size_t lines = size_t(std::count(read.text.begin(), read.text.end(), '\n'));
        read.note = file.path + " is longer than " + std::to_string(limit / 1024) + " KB; only its first "
            + std::to_string(lines) + " lines are read";
    }
    return read;
}

bool parseYesNo(std::string_view value, bool& out)
{
    auto is = [value](std::string_view word) { return sameIgnoringCase(value, word); };
    if (is("yes") || is("no")) {
        out = is("yes");
        return true;
    }
    return false;
}
