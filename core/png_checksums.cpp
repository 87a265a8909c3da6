// The checksums of a PNG file: CRC-32 byte by byte through one table of 256 entries made by the
// compiler, Adler-32 in runs short enough for its sums to stay in range, sixteen bytes a step where
// the processor has SSE2.
#include "core/png_checksums.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct CrcTable {
    uint32_t entry[256];
};

constexpr CrcTable MakeCrcTable()
{
    CrcTable table = {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table.entry[n] = c;
    }
    return table;
}

constexpr CrcTable Table = MakeCrcTable();

const uint32_t AdlerModulus = 65521;   // the largest prime below 2^16
const size_t AdlerRun = 5552;          // the most bytes before the second sum could pass 2^32

#if defined(__SSE2__)
// Adler-32 of `steps` runs of sixteen bytes (at most AdlerRun / 16), the sums reduced once at the end.
// Over a run of n bytes x0..x(n-1), a grows by their sum and b by n a + the sum of (n - i) xi: each
// step adds its bytes to a's lanes, a's lanes so far (times 16 at the end) and its bytes weighted
// 16..1 to b's.
inline void AdlerSteps(uint32_t* a, uint32_t* b, const uint8_t* bytes, size_t steps)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero, sumsBefore = zero, weighted = zero;
    for (size_t i = 0; i < steps; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i * 16));
        sumsBefore = _mm_add_epi32(sumsBefore, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(x, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), weightsHigh));
    }
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sums);
    const uint64_t sum = uint64_t(lanes[0]) + lanes[2];   // _mm_sad_epu8 fills the low half of each 64-bit lane
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sumsBefore);
    const uint64_t before = uint64_t(lanes[0]) + lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), weighted);
    const uint64_t weight = uint64_t(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
    *b = static_cast<uint32_t>((*b + uint64_t(steps) * 16 * *a + 16 * before + weight) % AdlerModulus);
    *a = static_cast<uint32_t>((*a + sum) % AdlerModulus);
}
#endif

}  // namespace

uint32_t PngCrc(uint32_t crc, const uint8_t* bytes, size_t count)
{
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = Table.entry[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t PngAdler(uint32_t adler, const uint8_t* bytes, size_t count)
{
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
#if defined(__SSE2__)
    for (size_t steps = count / 16; steps > 0;) {
        const size_t run = steps < AdlerRun / 16 ? steps : AdlerRun / 16;
        AdlerSteps(&a, &b, bytes, run);
        bytes += run * 16;
        count -= run * 16;
        steps -= run;
    }
#endif
    while (count > 0) {
        size_t run = count < AdlerRun ? count : AdlerRun;
        count -= run;
        for (; run > 0; --run) {
            a += *bytes++;
            b += a;
        }
        a %= AdlerModulus;
        b %= AdlerModulus;
    }
    return b << 16 | a;
}

uint32_t PngAdlerJoined(uint32_t first, uint32_t secondAdler, uint64_t second)
{
    // The second run's sums start from the first's: its a grows by a1, its b by a1 for each of its
    // bytes, plus b1 (and the 1 that both starts counted is taken back once).
    const uint32_t length = static_cast<uint32_t>(second % AdlerModulus);
    const uint32_t a1 = first & 0xFFFF, b1 = first >> 16;
    const uint32_t a2 = secondAdler & 0xFFFF, b2 = secondAdler >> 16;
    const uint32_t a = (a1 + a2 + AdlerModulus - 1) % AdlerModulus;
    const uint32_t b = static_cast<uint32_t>((uint64_t(length) * a1 + b1 + b2 + AdlerModulus - length) % AdlerModulus);
    return b << 16 | a;
}
