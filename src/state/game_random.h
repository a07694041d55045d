#pragma once
#include <cmath>
#include <cstdint>

#include "platform/display_services.h"

// A random integer low..high, each equally likely: floor(randomUnit * (high - low + 1)) + low.
inline int32_t randomInt(int32_t low, int32_t high)
{
    return int32_t(std::floor(display().randomUnit() * double(high - low + 1))) + low;
}
