// Rectangles blitted row by row, with the fastest variant the processor has.
#include "platform/row_blit.h"

#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace
{

// Also finishes the rows too short for the block variants, whose closing block would otherwise
// start before the row.
[[gnu::always_inline]] inline void blitRowPlain(const uint8_t* src, uint8_t* dst, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (src[i])
            dst[i] = src[i];
}

#if defined(__x86_64__)

// SSE2 is part of every x86-64 processor.
[[gnu::always_inline]] inline void blit16(const uint8_t* src, uint8_t* dst)
{
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    // Each byte of the mask is 0xFF where the source is 0, and movemask packs them into one bit
    // per byte, so 0xFFFF means sixteen holes and the page is neither read nor written.
    __m128i hole = _mm_cmpeq_epi8(s, _mm_setzero_si128());
    int holes = _mm_movemask_epi8(hole);
    if (holes == 0xFFFF)
        return;
    __m128i* to = reinterpret_cast<__m128i*>(dst);
    // The page's bytes are kept under the mask and the source's elsewhere: source 0 5 over page 9
    // 9 gives 9 5. Without holes the page need not be read.
    if (holes != 0)
        s = _mm_or_si128(_mm_and_si128(hole, _mm_loadu_si128(to)), _mm_andnot_si128(hole, s));
    _mm_storeu_si128(to, s);
}

// Sixty-four bytes with one test: a layer's sky is mostly whole runs of holes,
// and ground mostly whole runs of colour, neither of which needs a blend.
[[gnu::always_inline]] inline void blit64(const uint8_t* src, uint8_t* dst)
{
    __m128i s[4], hole[4];
    uint64_t holes = 0;
    for (int k = 0; k < 4; ++k) {
        s[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * k));
        hole[k] = _mm_cmpeq_epi8(s[k], _mm_setzero_si128());
        // Block k's sixteen bits land at bit 16 * k, so source byte 37 is bit 5 of block 2 and bit
        // 37 of the whole.
        holes |= uint64_t(uint32_t(_mm_movemask_epi8(hole[k]))) << (16 * k);
    }
    if (holes == ~uint64_t(0))
        return;
    for (int k = 0; k < 4; ++k) {
        __m128i* to = reinterpret_cast<__m128i*>(dst + 16 * k);
        // The choice is made for all 64 bytes together: a single hole sends all four blocks
        // through the blend.
        __m128i v = holes == 0
            ? s[k]
            : _mm_or_si128(_mm_and_si128(hole[k], _mm_loadu_si128(to)), _mm_andnot_si128(hole[k], s[k]));
        _mm_storeu_si128(to, v);
    }
}

[[gnu::always_inline]] inline void blitRowSse2(const uint8_t* src, uint8_t* dst, size_t count)
{
    // The closing block starts at count - 16, which must not lie before the row.
    if (count < 16) {
        blitRowPlain(src, dst, count);
        return;
    }
    size_t i = 0;
    for (; i + 64 <= count; i += 64)
        blit64(src + i, dst + i);
    // A row of 100 bytes takes one block of 64 and two of 16, up to 96; the closing block then
    // covers bytes 84 to 99.
    for (; i + 16 <= count; i += 16)
        blit16(src + i, dst + i);
    // The last bytes as one more block overlapping the one before: blending the
    // same source twice gives the same bytes.
    if (i < count)
        blit16(src + count - 16, dst + count - 16);
}

// Compiled for AVX2 whatever the rest of the file is built for, so it may run only after the
// processor check in availableBlitters.
[[gnu::target("avx2"), gnu::always_inline]] inline void blit32(const uint8_t* src, uint8_t* dst)
{
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    __m256i hole = _mm256_cmpeq_epi8(s, _mm256_setzero_si256());
    uint32_t holes = uint32_t(_mm256_movemask_epi8(hole));
    if (holes == ~0u)
        return;
    __m256i* to = reinterpret_cast<__m256i*>(dst);
    // blendv takes the page's byte where the mask byte's top bit is set; the comparison gives only
    // 0x00 or 0xFF, so whole bytes are chosen.
    if (holes != 0)
        s = _mm256_blendv_epi8(s, _mm256_loadu_si256(to), hole);
    _mm256_storeu_si256(to, s);
}

[[gnu::target("avx2"), gnu::always_inline]] inline void blitRowAvx2(
    const uint8_t* src, uint8_t* dst, size_t count)
{
    // The closing block needs 32 bytes behind it; shorter rows go to SSE2, which passes those
    // under 16 on to the byte loop.
    if (count < 32) {
        blitRowSse2(src, dst, count);
        return;
    }
    size_t i = 0;
    for (; i + 32 <= count; i += 32)
        blit32(src + i, dst + i);
    if (i < count)
        blit32(src + count - 32, dst + count - 32);
}

#endif

// The row function is a template argument, so it is inlined into each loop instead of being called
// through a pointer for every row. Bytes between width and the pitch stay untouched.
template <auto blitRow>
void blitRect(const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows)
{
    for (size_t row = 0; row < rows; ++row)
        blitRow(src + row * srcPitch, dst + row * dstPitch, width);
}

#if defined(__x86_64__)
// The rows inlined into the loop: a tile is 47 rows of 32 bytes.
[[gnu::target("avx2")]] void blitRectAvx2(
    const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows)
{
    // The loop of blitRect again, because an always_inline AVX2 function cannot be inlined into a
    // function built without that target.
    for (size_t row = 0; row < rows; ++row)
        blitRowAvx2(src + row * srcPitch, dst + row * dstPitch, width);
}
#endif

#if defined(__wasm_simd128__)
// The browser's 128-bit vectors, as SSE2's, sixteen bytes at a time.
[[gnu::always_inline]] inline void blitWasm16(const uint8_t* src, uint8_t* dst)
{
    v128_t s = wasm_v128_load(src);
    v128_t hole = wasm_i8x16_eq(s, wasm_i8x16_splat(0));
    uint32_t holes = wasm_i8x16_bitmask(hole);
    if (holes == 0xFFFF)
        return;
    // bitselect takes its first operand where the mask is set, so the page shows through the
    // holes.
    if (holes != 0)
        s = wasm_v128_bitselect(wasm_v128_load(dst), s, hole);
    wasm_v128_store(dst, s);
}

// Sixty-four bytes with one test, as blit64 does with SSE2.
[[gnu::always_inline]] inline void blitWasm64(const uint8_t* src, uint8_t* dst)
{
    v128_t s[4], hole[4];
    for (int k = 0; k < 4; ++k) {
        s[k] = wasm_v128_load(src + 16 * k);
        hole[k] = wasm_i8x16_eq(s[k], wasm_i8x16_splat(0));
    }
    v128_t anyHole = wasm_v128_or(wasm_v128_or(hole[0], hole[1]), wasm_v128_or(hole[2], hole[3]));
    // A byte of this is set only if that position is a hole in all four blocks, so all_true means
    // 64 holes; anyHole tells whether any blend is needed.
    v128_t allHoles = wasm_v128_and(wasm_v128_and(hole[0], hole[1]), wasm_v128_and(hole[2], hole[3]));
    if (wasm_i8x16_all_true(allHoles))
        return;
    bool blend = wasm_v128_any_true(anyHole);
    for (int k = 0; k < 4; ++k) {
        uint8_t* to = dst + 16 * k;
        wasm_v128_store(to, blend ? wasm_v128_bitselect(wasm_v128_load(to), s[k], hole[k]) : s[k]);
    }
}

[[gnu::always_inline]] inline void blitRowWasm(const uint8_t* src, uint8_t* dst, size_t count)
{
    if (count < 16) {
        blitRowPlain(src, dst, count);
        return;
    }
    size_t i = 0;
    for (; i + 64 <= count; i += 64)
        blitWasm64(src + i, dst + i);
    for (; i + 16 <= count; i += 16)
        blitWasm16(src + i, dst + i);
    // The last bytes as one more block overlapping the one before.
    if (i < count)
        blitWasm16(src + count - 16, dst + count - 16);
}
#endif

std::vector<RectBlitter> availableBlitters()
{
    // The byte loop runs everywhere, so the list is never empty and back() is valid. Later entries
    // must be faster, since the last is used.
    std::vector<RectBlitter> blitters { { "bytes", blitRect<blitRowPlain> } };
#if defined(__x86_64__)
    blitters.push_back({ "sse2", blitRect<blitRowSse2> });
    // Asked at run time, as x86-64 alone does not promise AVX2.
    if (__builtin_cpu_supports("avx2"))
        blitters.push_back({ "avx2", blitRectAvx2 });
#endif
#if defined(__wasm_simd128__)
    blitters.push_back({ "wasm-simd128", blitRect<blitRowWasm> });
#endif
    return blitters;
}

const std::vector<RectBlitter>& blitters()
{
    // Built once, at the first call, and never changed, so the span handed out by rectBlitters
    // stays valid.
    static const std::vector<RectBlitter> all = availableBlitters();
    return all;
}

} // namespace

std::span<const RectBlitter> rectBlitters()
{
    return blitters();
}

void blitRectTransparent(
    const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows)
{
    blitters().back().blit(src, srcPitch, dst, dstPitch, width, rows);
}
