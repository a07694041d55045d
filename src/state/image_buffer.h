#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image_view.h"

// A picture buffer of fixed capacity in bytes, holding one image in the display's
// layout (4 header bytes, then the pixels).
template <size_t CAPACITY> struct ImageBuffer {
    std::array<uint8_t, CAPACITY> bytes {};

    ImageView view() const { return { bytes.data(), bytes.size() }; }
    std::span<uint8_t> span() { return bytes; }
};

constexpr size_t FULL_PICTURE_CAPACITY = 64005;
constexpr size_t FRONT_PICTURE_CAPACITY = 32005;
static_assert(FULL_PICTURE_CAPACITY >= imageBytes(SCREEN_WIDTH, SCREEN_HEIGHT));
static_assert(FRONT_PICTURE_CAPACITY >= imageBytes(SCREEN_WIDTH, SCREEN_HEIGHT / 2));
