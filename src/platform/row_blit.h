#pragma once
#include <cstddef>
#include <cstdint>

// One row of a transparent blit: every source byte but 0 replaces the page's.
// Most of a frame is drawn through here (layers with sky holes, tiles, sprites).
void blitRowTransparent(const uint8_t* src, uint8_t* dst, size_t count);
// The same a byte at a time, for processors without SSE2 and to prove both agree.
void blitRowTransparentPlain(const uint8_t* src, uint8_t* dst, size_t count);
// A rectangle of rows, each pitch bytes after the one before.
void blitRectTransparent(
    const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows);
