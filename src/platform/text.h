#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers every reader of lines and every report shares.

// Without the white space at either end.
std::string_view trimmed(std::string_view text);
// The same letters, whatever their case (ASCII).
bool sameIgnoringCase(std::string_view a, std::string_view b);
// Sixteen lower-case hex digits, as traces and messages print fingerprints.
std::string hex64(uint64_t value);
