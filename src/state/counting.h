#pragma once
#include <cstdint>

// The counting rules every screen uses for its ticks and phases.
constexpr int32_t stepThrough(int32_t x, int32_t n)
{
    return x % n + 1;
}
constexpr int32_t toggle(int32_t x)
{
    return (x & 1) + 1;
}
constexpr int32_t cycle(int32_t x)
{
    return (x & 3) + 1;
}

// Phase 1 -> 0, 2 -> +1, 3 -> 0, 4 -> -1; any other phase keeps `current`.
constexpr int32_t bobOffset(int32_t phase, int32_t current)
{
    switch (phase) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 0;
    case 4:
        return -1;
    default:
        return current;
    }
}
