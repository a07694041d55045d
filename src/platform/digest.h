#pragma once
#include <cstdint>
#include <span>

// FNV-1a over bytes: a short fingerprint of a page or a palette, to tell two
// pictures apart in a trace without storing them.
constexpr uint64_t FNV_OFFSET = 0xCBF29CE484222325ull;

constexpr uint64_t digest64(std::span<const uint8_t> bytes, uint64_t hash = FNV_OFFSET)
{
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3ull;
    return hash;
}
