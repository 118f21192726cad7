#include "format/ImageLayout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ImageLayout {

std::uint32_t ContentSum(const std::uint8_t* a_Image, std::size_t a_Size)
{
    std::uint64_t sum = 0;
    std::size_t i = kHeaderLength;
#if defined(__SSE2__)
    // Sixteen bytes per step into two 64-bit lanes: an image is summed on
    // every compile and every load, and can be megabytes.
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    for (; a_Size >= 16 && i <= a_Size - 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a_Image + i));
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(bytes, zero));
    }
    sum = std::uint64_t(_mm_cvtsi128_si64(lanes)) + std::uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(lanes, lanes)));
#endif
    for (; i < a_Size; ++i)
        sum += a_Image[i];
    return std::uint32_t(sum);
}

}  // namespace ImageLayout
