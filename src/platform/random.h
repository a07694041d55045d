#pragma once
#include <cstdint>

// The game's own generator, the same on every backend: multiples of 1/32768 in [0, 1).
class Random
{
public:
    void seed(double seconds);
    double unit();
    bool operator==(const Random&) const = default;

private:
    uint32_t state_ = 1;
};
