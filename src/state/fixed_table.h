#pragma once
#include <array>
#include <cassert>
#include <cstddef>

// A table of N records numbered 1..N, as the game numbers them; an index outside
// that range is a bug, caught here in debug builds.
template <typename T, size_t N> struct FixedTable {
    std::array<T, N> records {};

    T& operator[](int i)
    {
        assert(i >= 1 && size_t(i) <= N);
        return records[size_t(i - 1)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && size_t(i) <= N);
        return records[size_t(i - 1)];
    }
    static constexpr int size() { return int(N); }
    bool operator==(const FixedTable&) const = default;
};
