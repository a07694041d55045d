#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers every reader of lines and every report shares.

// Without the white space at either end.
std::string_view trimmed(std::string_view text);
// The same letters, whatever their case (ASCII); constexpr, so that tables of
// names can be checked as they compile.
constexpr bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}
// Sixteen lower-case hex digits, as traces and messages print fingerprints.
std::string hex64(uint64_t value);
