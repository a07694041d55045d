#pragma once
#include <cmath>
#include <cstdint>

#include "platform/display_services.h"

// A random integer low..high, each equally likely: floor(unit * (high - low + 1)) + low.
inline int32_t randomInt(Random& random, int32_t low, int32_t high)
{
    return int32_t(std::floor(random.unit() * double(high - low + 1))) + low;
}

// The same from the display's generator, the one the game draws from.
inline int32_t randomInt(int32_t low, int32_t high)
{
    return randomInt(display().randomGenerator(), low, high);
}
