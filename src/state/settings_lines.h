#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The player's text files: one `name = value` a line, '#' starts a comment, blank
// lines ignored.

constexpr size_t SETTINGS_LINE_MAX = 1024;

// What a line's handler says: empty when the line is taken, else what is wrong.
using SettingsLineHandler = std::function<std::string(std::string_view name, std::string_view value)>;

// Hands each `name = value` of the text to `handle`; each line that is not one,
// is too long or is not text, or that `handle` refuses, is skipped and named as
// "FILE:LINE: what" in the returned list.
std::vector<std::string> readSettingsLines(
    std::string_view text, std::string_view fileName, const SettingsLineHandler& handle);

// A player's file of such lines as far as it is read: all of it, or, past `limit`,
// the lines that fit whole, so that no line is ever read cut short.
struct SettingsFileText {
    std::string text;
    std::string note; // what was not read and why, naming the file; "" when all was or there is none
};
SettingsFileText readSettingsFileText(const std::string& path, size_t limit);

// "yes" or "no" (any case) as true or false; false when neither.
bool parseYesNo(std::string_view value, bool& out);
