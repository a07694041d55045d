// The game's own random numbers.
#include "platform/random.h"

#include <cstring>

void Random::seed(double seconds)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    // splitmix64 finaliser: nearby clock values still give unrelated sequences
    bits += 0x9E3779B97F4A7C15ull;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
    bits ^= bits >> 31;
    state_ = uint32_t(bits ^ (bits >> 32));
}

double Random::unit()
{
    state_ = state_ * 1103515245u + 12345u;
    return double((state_ >> 16) & 0x7FFF) / 32768.0;
}
