#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/image_layout.h"

// One picture in the display's layout: u16 width * 8 + bytes per pixel, u16 height,
// then one palette index per pixel, row by row. A view never owns its bytes and
// knows how many of them it may read.
struct ImageView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    int width() const { return size >= 4 ? imageWidthOf(data[0] | data[1] << 8) : 0; }
    int height() const { return size >= 4 ? data[2] | data[3] << 8 : 0; }
    const uint8_t* pixels() const { return data + 4; }
    // Only a view whose pixels all lie inside its bytes may be drawn.
    bool valid() const { return size >= 4 && 4 + size_t(width()) * size_t(height()) <= size; }
};
