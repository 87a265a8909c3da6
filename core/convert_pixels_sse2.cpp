// The SSE2 row procedures of the colour conversion: sixteen pixels a step, the scalar ones for the rest of a row.
#include "core/convert_pixels_rows.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "core/color_cubes.h"

namespace {

// Sixteen pixels: four vectors of four. A step ends on a whole output byte in every mode (two
// bytes of 1 Bit, eight of 4 Bit), so the rest of a row starts where the scalar procedure can.
enum { Step = 16 };

// Written out rather than looped over, so that the compiler keeps all four in registers.
struct Block {
    __m128i p0, p1, p2, p3;
};

inline __m128i Load4(const uint8_t* source)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
}

inline Block LoadBlock(const uint8_t* source)
{
    return {Load4(source), Load4(source + 16), Load4(source + 32), Load4(source + 48)};
}

// B + 5 G + 2 R of four pixels, in 32-bit lanes. Blue and red are the low bytes of the two 16-bit
// halves of a pixel, green the high byte of the lower half; each product sums the two halves.
inline __m128i Luminance4(__m128i pixels)
{
    const __m128i blueRed = _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF));
    const __m128i greenTop = _mm_srli_epi16(pixels, 8);   // green and the unused byte
    return _mm_add_epi32(_mm_madd_epi16(blueRed, _mm_set1_epi32(0x00020001)),
                         _mm_madd_epi16(greenTop, _mm_set1_epi32(0x00000005)));
}

// (R >> 4) * 256 + (G >> 4) * 16 + (B >> 4) of four pixels, in 32-bit lanes: B >> 4 + (G >> 4) * 16
// is formed in the lower half and R >> 4 in the upper one, then the two are added with weights.
inline __m128i Cell8x4(__m128i pixels)
{
    const __m128i blueAndRed = _mm_and_si128(_mm_srli_epi16(pixels, 4), _mm_set1_epi32(0x000F000F));
    const __m128i green = _mm_and_si128(_mm_srli_epi16(pixels, 8), _mm_set1_epi32(0x000000F0));
    return _mm_madd_epi16(_mm_add_epi16(blueAndRed, green), _mm_set1_epi32(0x01000001));
}

// (R >> 5) * 64 + (G >> 5) * 8 + (B >> 5) of four pixels, the same way.
inline __m128i Cell4x4(__m128i pixels)
{
    const __m128i blueAndRed = _mm_and_si128(_mm_srli_epi16(pixels, 5), _mm_set1_epi32(0x00070007));
    const __m128i green = _mm_and_si128(_mm_srli_epi16(pixels, 10), _mm_set1_epi32(0x00000038));
    return _mm_madd_epi16(_mm_add_epi16(blueAndRed, green), _mm_set1_epi32(0x00400001));
}

// The cells of a block as sixteen 16-bit values, for the table lookups.
template <__m128i (*Cells)(__m128i)>
inline void StoreCells(const Block& b, uint16_t* out)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(Cells(b.p0), Cells(b.p1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_packs_epi32(Cells(b.p2), Cells(b.p3)));
}

// Whether all sixteen pixels fall into the cell of the first: the bits under `cellBits` agree.
inline bool OneCell(const Block& b, __m128i cellBits)
{
    const __m128i first = _mm_shuffle_epi32(_mm_and_si128(b.p0, cellBits), 0);
    const __m128i same01 = _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(b.p0, cellBits), first),
                                         _mm_cmpeq_epi32(_mm_and_si128(b.p1, cellBits), first));
    const __m128i same23 = _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(b.p2, cellBits), first),
                                         _mm_cmpeq_epi32(_mm_and_si128(b.p3, cellBits), first));
    return _mm_movemask_epi8(_mm_and_si128(same01, same23)) == 0xFFFF;
}

// The table entry of the first pixel's cell, for a step that lies in one cell.
template <__m128i (*Cells)(__m128i)>
inline uint8_t FirstIndex(const uint8_t* source, const uint8_t* table)
{
    uint32_t word;
    std::memcpy(&word, source, 4);
    return table[_mm_cvtsi128_si32(Cells(_mm_cvtsi32_si128(static_cast<int>(word))))];
}

void GreyRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + Step <= width; x += Step) {
        const Block b = LoadBlock(src + x * 4);
        const __m128i grey01 = _mm_packs_epi32(_mm_srli_epi32(Luminance4(b.p0), 3), _mm_srli_epi32(Luminance4(b.p1), 3));
        const __m128i grey23 = _mm_packs_epi32(_mm_srli_epi32(Luminance4(b.p2), 3), _mm_srli_epi32(Luminance4(b.p3), 3));
        const __m128i bytes = _mm_packus_epi16(grey01, grey23);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), bytes);
    }
    if (x < width)
        ScalarPixelRows[ModeGrayscale](src + x * 4, out + x, width - x);
}

void MonoRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    // The leftmost pixel of a byte is its most significant bit: each vector's pixels are put in
    // reverse order before packing, so the byte mask has pixel 0 in bit 7 and pixel 8 in bit 15.
    const __m128i threshold = _mm_set1_epi16(1016);
    int32_t x = 0;
    for (; x + Step <= width; x += Step) {
        const Block b = LoadBlock(src + x * 4);
        const __m128i lum0 = _mm_shuffle_epi32(Luminance4(b.p0), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128i lum1 = _mm_shuffle_epi32(Luminance4(b.p1), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128i lum2 = _mm_shuffle_epi32(Luminance4(b.p2), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128i lum3 = _mm_shuffle_epi32(Luminance4(b.p3), _MM_SHUFFLE(0, 1, 2, 3));
        const __m128i white0 = _mm_cmpgt_epi16(_mm_packs_epi32(lum1, lum0), threshold);
        const __m128i white1 = _mm_cmpgt_epi16(_mm_packs_epi32(lum3, lum2), threshold);
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(white0, white1));
        out[x / 8] = static_cast<uint8_t>(mask);
        out[x / 8 + 1] = static_cast<uint8_t>(mask >> 8);
    }
    if (x < width)
        ScalarPixelRows[Mode1Bit](src + x * 4, out + x / 8, width - x);
}

void NibbleRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    const __m128i cellBits = _mm_set1_epi32(0x00E0E0E0);
    int32_t x = 0;
    for (; x + Step <= width; x += Step) {
        const Block b = LoadBlock(src + x * 4);
        uint8_t* at = out + x / 2;
        if (OneCell(b, cellBits)) {
            // A flat area: one lookup serves the whole step.
            const uint8_t index = FirstIndex<Cell4x4>(src + x * 4, Cube4Bit);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_set1_epi8(static_cast<char>(index * 17)));
            continue;
        }
        uint16_t cell[Step];
        StoreCells<Cell4x4>(b, cell);
#pragma GCC unroll 8
        for (int i = 0; i < Step / 2; ++i)
            at[i] = static_cast<uint8_t>(Cube4Bit[cell[2 * i]] << 4 | Cube4Bit[cell[2 * i + 1]]);
    }
    if (x < width)
        ScalarPixelRows[Mode4Bit](src + x * 4, out + x / 2, width - x);
}

void IndexRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    const __m128i cellBits = _mm_set1_epi32(0x00F0F0F0);
    int32_t x = 0;
    for (; x + Step <= width; x += Step) {
        const Block b = LoadBlock(src + x * 4);
        if (OneCell(b, cellBits)) {
            const uint8_t index = FirstIndex<Cell8x4>(src + x * 4, Cube8Bit);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_set1_epi8(static_cast<char>(index)));
            continue;
        }
        uint16_t cell[Step];
        StoreCells<Cell8x4>(b, cell);
#pragma GCC unroll 16
        for (int i = 0; i < Step; ++i)
            out[x + i] = Cube8Bit[cell[i]];
    }
    if (x < width)
        ScalarPixelRows[Mode8Bit](src + x * 4, out + x, width - x);
}

// Four pixels' blue, green and red bytes packed into the low twelve bytes: within each 64-bit half
// the second pixel moves down one byte over the first's unused one, then the upper half moves down
// two bytes to follow the lower.
inline __m128i Pack3x4(__m128i pixels)
{
    const int ByteThree = -0x01000000;   // 0xFF000000
    const int UpperHalf = -0x00010000;   // 0xFFFF0000
    const __m128i low = _mm_and_si128(pixels, _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF));
    const __m128i high = _mm_and_si128(_mm_srli_epi64(pixels, 8), _mm_set_epi32(0x0000FFFF, ByteThree, 0x0000FFFF, ByteThree));
    const __m128i halves = _mm_or_si128(low, high);   // bytes 0-5 and 8-13
    return _mm_or_si128(_mm_and_si128(halves, _mm_set_epi32(0, 0, 0x0000FFFF, -1)),
                        _mm_and_si128(_mm_srli_si128(halves, 2), _mm_set_epi32(0, -1, UpperHalf, 0)));
}

void TrueColorRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + Step <= width; x += Step) {
        const Block b = LoadBlock(src + x * 4);
        const __m128i p0 = Pack3x4(b.p0);
        const __m128i p1 = Pack3x4(b.p1);
        const __m128i p2 = Pack3x4(b.p2);
        const __m128i p3 = Pack3x4(b.p3);
        __m128i* at = reinterpret_cast<__m128i*>(out + x * 3);
        _mm_storeu_si128(at, _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
        _mm_storeu_si128(at + 1, _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
        _mm_storeu_si128(at + 2, _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
    }
    if (x < width)
        ScalarPixelRows[Mode24Bit](src + x * 4, out + x * 3, width - x);
}

}  // namespace

static const PixelRowProc Sse2PixelRows[ColorModeCount] = {nullptr, GreyRow, MonoRow, NibbleRow, IndexRow, TrueColorRow};
const PixelRowProc* const VectorPixelRows = Sse2PixelRows;

#else

// A processor without SSE2: the scalar procedures are the only ones.
const PixelRowProc* const VectorPixelRows = ScalarPixelRows;

#endif

const PixelRowProc* ConvertPixelRows = VectorPixelRows;
