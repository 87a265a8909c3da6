// The checksums of a PNG file: CRC-32 byte by byte through one table of 256 entries made by the
// compiler, Adler-32 in runs short enough for its sums to stay in 32 bits.
#include "core/png_checksums.h"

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
