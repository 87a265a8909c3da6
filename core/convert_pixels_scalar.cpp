// The scalar row procedures of the colour conversion: the reference for every other set.
#include "core/convert_pixels_rows.h"

#include <cstddef>
#include <cstring>

#include "core/color_cubes.h"

// A source pixel is read as one 32-bit word: blue in bits 0-7, green 8-15, red 16-23 (the top byte
// is unused). That is its byte order on the little-endian machines this program is built for.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "pixel words assume a little-endian machine"
#endif

// Rows go in blocks of a fixed number of pixels, copied into local arrays: the arithmetic of a block
// is then a loop of known length over data nothing else can alias, which the compiler may turn into
// vector instructions. The pixels left over at the end of a row use the same formulas one by one.
enum { Block = 16 };

static inline uint32_t PixelWord(const uint8_t* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// B + 5 G + 2 R, 0..2040.
static inline uint32_t Luminance(uint32_t p)
{
    return (p & 0xFF) + 5 * ((p >> 8) & 0xFF) + 2 * ((p >> 16) & 0xFF);
}

// (R >> 5) * 64 + (G >> 5) * 8 + (B >> 5)
static inline uint32_t Cell4(uint32_t p)
{
    return ((p >> 15) & 0x1C0) | ((p >> 10) & 0x38) | ((p >> 5) & 0x07);
}

// (R >> 4) * 256 + (G >> 4) * 16 + (B >> 4)
static inline uint32_t Cell8(uint32_t p)
{
    return ((p >> 12) & 0xF00) | ((p >> 8) & 0xF0) | ((p >> 4) & 0x0F);
}

static void GreyRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + Block <= width; x += Block) {
        uint32_t pixel[Block];
        uint8_t grey[Block];
        std::memcpy(pixel, src + x * 4, sizeof pixel);
        for (int32_t i = 0; i < Block; ++i)
            grey[i] = static_cast<uint8_t>(Luminance(pixel[i]) >> 3);
        std::memcpy(out + x, grey, sizeof grey);
    }
    for (; x < width; ++x)
        out[x] = static_cast<uint8_t>(Luminance(PixelWord(src + x * 4)) >> 3);
}

// Eight 0/1 bytes to one byte, the first in the most significant bit. The product puts byte i at
// bit 63 - i, and no two partial products share a bit, so no carry disturbs the top byte.
static inline uint8_t PackBits(const uint8_t* flags)
{
    uint64_t word;
    std::memcpy(&word, flags, 8);
    return static_cast<uint8_t>((word * 0x8040201008040201ull) >> 56);
}

static void MonoRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    // 1016 = 127 * 8: (127, 127, 127) stays black, (128, 128, 128) turns white. The leftmost pixel of
    // a byte is its most significant bit; bits of a last byte that no pixel fills stay 0.
    int32_t x = 0;
    for (; x + Block <= width; x += Block) {
        uint32_t pixel[Block];
        uint8_t white[Block];
        std::memcpy(pixel, src + x * 4, sizeof pixel);
        for (int32_t i = 0; i < Block; ++i)
            white[i] = Luminance(pixel[i]) > 1016;
        for (int32_t b = 0; b < Block / 8; ++b)
            out[x / 8 + b] = PackBits(white + b * 8);
    }
    for (; x < width; ++x) {
        if (x % 8 == 0)
            out[x / 8] = 0;
        if (Luminance(PixelWord(src + x * 4)) > 1016)
            out[x / 8] = static_cast<uint8_t>(out[x / 8] | 0x80 >> (x % 8));
    }
}

static void NibbleRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + Block <= width; x += Block) {
        uint32_t pixel[Block];
        uint32_t cell[Block];
        std::memcpy(pixel, src + x * 4, sizeof pixel);
        for (int32_t i = 0; i < Block; ++i)
            cell[i] = Cell4(pixel[i]);
        for (int32_t i = 0; i < Block; i += 2)
            out[(x + i) / 2] = static_cast<uint8_t>(Cube4Bit[cell[i]] << 4 | Cube4Bit[cell[i + 1]]);
    }
    // Even pixels fill the high nibble, odd ones the low nibble; an odd last pixel leaves the low nibble 0.
    for (; x < width; ++x) {
        uint8_t index = Cube4Bit[Cell4(PixelWord(src + x * 4))];
        if (x % 2 == 0)
            out[x / 2] = static_cast<uint8_t>(index << 4);
        else
            out[x / 2] = static_cast<uint8_t>(out[x / 2] + index);
    }
}

static void IndexRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + Block <= width; x += Block) {
        uint32_t pixel[Block];
        uint32_t cell[Block];
        std::memcpy(pixel, src + x * 4, sizeof pixel);
        for (int32_t i = 0; i < Block; ++i)
            cell[i] = Cell8(pixel[i]);
        for (int32_t i = 0; i < Block; ++i)
            out[x + i] = Cube8Bit[cell[i]];
    }
    for (; x < width; ++x)
        out[x] = Cube8Bit[Cell8(PixelWord(src + x * 4))];
}

static void TrueColorRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    // Each pixel is stored as a whole word whose unused top byte the next pixel overwrites; the last
    // pixel of the row is stored byte by byte, so nothing is written past it.
    for (int32_t x = 0; x < width - 1; ++x)
        std::memcpy(out + x * 3, src + x * 4, 4);
    int32_t last = width - 1;
    out[last * 3 + 0] = src[last * 4 + 0];
    out[last * 3 + 1] = src[last * 4 + 1];
    out[last * 3 + 2] = src[last * 4 + 2];
}

const PixelRowProc ScalarPixelRows[ColorModeCount] = {nullptr, GreyRow, MonoRow, NibbleRow, IndexRow, TrueColorRow};
