#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// A transparent blit of a rectangle of rows, each pitch bytes after the one
// before: every source byte but 0 replaces the page's. Most of a frame is drawn
// through here (layers with sky holes, tiles, sprites).
void blitRectTransparent(
    const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows);

// Every way of blitting this processor can run, the byte loop first; the last
// is the one used. All must give the same bytes.
struct RectBlitter {
    const char* name;
    void (*blit)(
        const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows);
};
std::span<const RectBlitter> rectBlitters();
