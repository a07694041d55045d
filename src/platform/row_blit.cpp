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

void blitRowTransparent(const uint8_t* src, uint8_t* dst, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i hole = _mm_cmpeq_epi8(s, zero);
        // A run of all holes (sky) or none (solid ground) needs no blend.
        int holes = _mm_movemask_epi8(hole);
        if (holes == 0xFFFF)
            continue;
        __m128i* to = reinterpret_cast<__m128i*>(dst + i);
        if (holes == 0) {
            _mm_storeu_si128(to, s);
            continue;
        }
        __m128i d = _mm_loadu_si128(to);
        _mm_storeu_si128(to, _mm_or_si128(_mm_and_si128(hole, d), _mm_andnot_si128(hole, s)));
    }
#endif
    blitRowTransparentPlain(src + i, dst + i, count - i);
}
