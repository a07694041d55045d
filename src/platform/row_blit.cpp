#include "platform/row_blit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void blitRowTransparentPlain(const uint8_t* src, uint8_t* dst, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (src[i])
            dst[i] = src[i];
}

#if defined(__SSE2__)

namespace
{

[[gnu::always_inline]] inline __m128i load(const uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

[[gnu::always_inline]] inline void store(uint8_t* at, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
}

[[gnu::always_inline]] inline __m128i blend(__m128i s, __m128i hole, const uint8_t* dst)
{
    return _mm_or_si128(_mm_and_si128(hole, load(dst)), _mm_andnot_si128(hole, s));
}

[[gnu::always_inline]] inline void blit16(const uint8_t* src, uint8_t* dst)
{
    __m128i s = load(src);
    __m128i hole = _mm_cmpeq_epi8(s, _mm_setzero_si128());
    int holes = _mm_movemask_epi8(hole);
    if (holes != 0xFFFF)
        store(dst, holes == 0 ? s : blend(s, hole, dst));
}

// Sixty-four bytes with one test: a layer's sky is mostly whole runs of holes,
// and ground mostly whole runs of colour, neither of which needs a blend.
[[gnu::always_inline]] inline void blit64(const uint8_t* src, uint8_t* dst)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i s[4], hole[4];
    uint64_t holes = 0;
    for (int k = 0; k < 4; ++k) {
        s[k] = load(src + 16 * k);
        hole[k] = _mm_cmpeq_epi8(s[k], zero);
        holes |= uint64_t(uint32_t(_mm_movemask_epi8(hole[k]))) << (16 * k);
    }
    if (holes == ~uint64_t(0))
        return;
    for (int k = 0; k < 4; ++k)
        store(dst + 16 * k, holes == 0 ? s[k] : blend(s[k], hole[k], dst + 16 * k));
}

[[gnu::always_inline]] inline void blitRow(const uint8_t* src, uint8_t* dst, size_t count)
{
    if (count < 16) {
        blitRowTransparentPlain(src, dst, count);
        return;
    }
    size_t i = 0;
    for (; i + 64 <= count; i += 64)
        blit64(src + i, dst + i);
    for (; i + 16 <= count; i += 16)
        blit16(src + i, dst + i);
    // The last bytes as one more block overlapping the one before: blending the
    // same source twice gives the same bytes.
    if (i < count)
        blit16(src + count - 16, dst + count - 16);
}

} // namespace

#else

namespace
{

void blitRow(const uint8_t* src, uint8_t* dst, size_t count)
{
    blitRowTransparentPlain(src, dst, count);
}

} // namespace

#endif

void blitRowTransparent(const uint8_t* src, uint8_t* dst, size_t count)
{
    blitRow(src, dst, count);
}

void blitRectTransparent(
    const uint8_t* src, size_t srcPitch, uint8_t* dst, size_t dstPitch, size_t width, size_t rows)
{
    for (size_t row = 0; row < rows; ++row)
        blitRow(src + row * srcPitch, dst + row * dstPitch, width);
}
