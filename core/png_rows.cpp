// The rows of a converted image as PNG stores them: layout, byte order, and the filter chosen per row.
#include "core/png_rows.h"

#include <cstdlib>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/png_encode.h"

namespace {

enum {
    FilterNone = 0,
    FilterSub = 1,
    FilterUp = 2,
    FilterAverage = 3,
    FilterPaeth = 4,
    FilterCount = 5,
};

bool IsGreyRamp(const uint8_t* table)
{
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t* entry = table + i * 4;
        if (entry[0] != i || entry[1] != i || entry[2] != i)
            return false;
    }
    return true;
}

// ---- The palette -----------------------------------------------------------------------------

// Indices are compared with the row before in runs of this many bytes: long enough to pass over
// flat areas quickly, short enough to find them between the changes of a screenshot's rows.
enum { RunBytes = 32 };

inline uint64_t Load8(const uint8_t* at)
{
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Whether the RunBytes bytes at a and b are the same: words compared without a branch each.
inline bool SameRun(const uint8_t* a, const uint8_t* b)
{
    uint64_t differ = 0;
    for (uint32_t k = 0; k < RunBytes; k += 8)
        differ |= Load8(a + k) ^ Load8(b + k);
    return differ == 0;
}

// Marks the byte values of `count` bytes of a row; a run equal to the same bytes of the row
// `before` (nullptr: none) holds no value not marked already, which skips most flat areas.
void MarkRowBytes(const uint8_t* row, const uint8_t* before, uint32_t count, uint8_t seen[256])
{
    uint32_t i = 0;
    if (before != nullptr) {
        for (; i + RunBytes <= count; i += RunBytes) {
            if (SameRun(row + i, before + i))
                continue;
            for (uint32_t k = 0; k < RunBytes; ++k)
                seen[row[i + k]] = 1;
        }
    }
    for (; i < count; ++i)
        seen[row[i]] = 1;
}

// Adds the entries that the marked byte values hold to `used`; returns how many entries are used.
uint32_t UsedFromBytes(const PngLayout& layout, const uint8_t seen[256], bool used[256])
{
    const uint32_t perByte = 8 / layout.bits, mask = (1u << layout.bits) - 1;
    for (uint32_t value = 0; value < 256; ++value)
        if (seen[value])
            for (uint32_t k = 0; k < perByte; ++k)
                used[(value >> (k * layout.bits)) & mask] = true;
    uint32_t count = 0;
    for (uint32_t i = 0; i <= mask; ++i)
        count += used[i];
    return count;
}

// Marks the colour-table entries that the pixels use. The unused low bits of a row's last byte
// and the pad bytes are no pixels and mark nothing. The search ends once every entry is in use,
// as it mostly is at 1 bit and often at 4.
void MarkUsedEntries(const PngLayout& layout, const uint8_t* pixels, bool used[256])
{
    enum { RowsBetweenChecks = 16 };
    uint8_t seen[256] = {};
    const uint32_t whole = layout.width * layout.bits / 8;   // bytes of pixels only
    const uint32_t rest = layout.width * layout.bits % 8 / layout.bits;   // pixels in a last, partial byte
    const uint32_t mask = (1u << layout.bits) - 1;
    for (uint32_t y = 0; y < layout.height; ++y) {
        const uint8_t* row = pixels + size_t(y) * layout.stride;
        MarkRowBytes(row, y > 0 ? row - layout.stride : nullptr, whole, seen);
        for (uint32_t k = 0; k < rest; ++k)
            used[(row[whole] >> (8 - (k + 1) * layout.bits)) & mask] = true;
        if (y % RowsBetweenChecks == RowsBetweenChecks - 1 && UsedFromBytes(layout, seen, used) == mask + 1)
            return;
    }
    UsedFromBytes(layout, seen, used);
}

// PLTE of the used entries of a 1-, 4- or 8-bit bitmap, in their order, and the byte map that turns
// the bitmap's indices into PLTE's.
void KeepUsedEntries(PngLayout* layout, const uint8_t* table, const uint8_t* pixels)
{
    bool used[256] = {};
    MarkUsedEntries(*layout, pixels, used);
    uint8_t entry[256] = {};
    const uint32_t tableEntries = 1u << layout->bits;
    uint32_t entries = 0;
    for (uint32_t i = 0; i < tableEntries; ++i) {
        if (!used[i])
            continue;
        entry[i] = static_cast<uint8_t>(entries);
        layout->palette[entries * 3] = table[i * 4 + 2];
        layout->palette[entries * 3 + 1] = table[i * 4 + 1];
        layout->palette[entries * 3 + 2] = table[i * 4];
        ++entries;
    }
    layout->entries = entries;
    const uint32_t perByte = 8 / layout->bits, mask = tableEntries - 1;
    layout->mapped = false;
    for (uint32_t value = 0; value < 256; ++value) {
        uint32_t mapped = 0;
        for (uint32_t k = 0; k < perByte; ++k)
            mapped |= uint32_t(entry[(value >> (k * layout->bits)) & mask]) << (k * layout->bits);
        layout->byteMap[value] = static_cast<uint8_t>(mapped);
        layout->mapped |= mapped != value;
    }
}

// ---- Rows ----------------------------------------------------------------------------------

// PLTE's indices of `count` bitmap bytes. A run equal to the same bytes of the row `before`
// (nullptr: none) is left alone: `row` holds that row's mapping.
void MapIndices(const uint8_t* map, const uint8_t* source, const uint8_t* before, uint32_t count, uint8_t* row)
{
    uint32_t i = 0;
    if (before != nullptr) {
        for (; i + RunBytes <= count; i += RunBytes) {
            if (SameRun(source + i, before + i))
                continue;
            for (uint32_t k = 0; k < RunBytes; ++k)
                row[i + k] = map[source[i + k]];
        }
    }
    for (; i < count; ++i)
        row[i] = map[source[i]];
}

// Row y of the image, counted from the top, as PNG stores it: RGB instead of the bitmap's BGR, or
// PLTE's indices, the unused low bits of the last byte cleared. `row` may hold row y - 1 as this
// function made it (`previous`), which saves mapping the indices that did not change.
void ReadRow(const PngLayout& layout, const uint8_t* pixels, uint32_t y, uint8_t* row, bool previous)
{
    // The bitmap's rows run bottom-up.
    const uint8_t* source = pixels + size_t(layout.height - 1 - y) * layout.stride;
    if (layout.bits == 24) {
        for (uint32_t x = 0; x < layout.width; ++x) {
            row[x * 3] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3];
        }
        return;
    }
    if (layout.mapped)
        MapIndices(layout.byteMap, source, previous ? source + layout.stride : nullptr, layout.rowBytes, row);
    else
        std::memcpy(row, source, layout.rowBytes);
    uint32_t usedBits = (layout.width * layout.bits) % 8;
    if (usedBits != 0)
        row[layout.rowBytes - 1] &= static_cast<uint8_t>(0xFF << (8 - usedBits));
}

// A filtered byte read as a signed value, without its sign.
inline uint32_t Magnitude(uint8_t value)
{
    uint8_t negated = static_cast<uint8_t>(-value);
    return value < negated ? value : negated;
}

// Each filter writes its form of the row `x` (above it `b`, `n` bytes, `d` bytes to the left one)
// and returns the form's sum of magnitudes. Loops without branches, which the compiler turns into
// vector code; the bytes with a left neighbour are read through pointers d bytes apart, since
// 32-bit indices plus or minus d keep a 64-bit build's vectoriser out. Left of the first pixel a
// and c are 0: Sub is None there, Paeth is Up.
uint32_t FilterNoneRow(const uint8_t* __restrict x, uint32_t n, uint8_t* __restrict o)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        o[i] = x[i];
        sum += Magnitude(x[i]);
    }
    return sum;
}

uint32_t FilterSubRow(const uint8_t* __restrict x, uint32_t n, uint32_t d, uint8_t* __restrict o)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < d; ++i) {
        o[i] = x[i];
        sum += Magnitude(x[i]);
    }
    const uint8_t* __restrict left = x;
    const uint8_t* __restrict at = x + d;
    uint8_t* __restrict to = o + d;
    for (uint32_t i = 0; i < n - d; ++i) {
        uint8_t v = static_cast<uint8_t>(at[i] - left[i]);
        to[i] = v;
        sum += Magnitude(v);
    }
    return sum;
}

uint32_t FilterUpRow(const uint8_t* __restrict x, const uint8_t* __restrict b, uint32_t n, uint8_t* __restrict o)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t v = static_cast<uint8_t>(x[i] - b[i]);
        o[i] = v;
        sum += Magnitude(v);
    }
    return sum;
}

uint32_t FilterAverageRow(const uint8_t* __restrict x, const uint8_t* __restrict b, uint32_t n, uint32_t d,
                          uint8_t* __restrict o)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < d; ++i) {
        uint8_t v = static_cast<uint8_t>(x[i] - (b[i] >> 1));
        o[i] = v;
        sum += Magnitude(v);
    }
    const uint8_t* __restrict left = x;
    const uint8_t* __restrict at = x + d;
    const uint8_t* __restrict above = b + d;
    uint8_t* __restrict to = o + d;
    for (uint32_t i = 0; i < n - d; ++i) {
        uint8_t v = static_cast<uint8_t>(at[i] - ((left[i] + above[i]) >> 1));
        to[i] = v;
        sum += Magnitude(v);
    }
    return sum;
}

uint32_t FilterPaethRow(const uint8_t* __restrict x, const uint8_t* __restrict b, uint32_t n, uint32_t d,
                        uint8_t* __restrict o)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < d; ++i) {
        uint8_t v = static_cast<uint8_t>(x[i] - b[i]);
        o[i] = v;
        sum += Magnitude(v);
    }
    const uint8_t* __restrict left = x;
    const uint8_t* __restrict upLeft = b;
    const uint8_t* __restrict at = x + d;
    const uint8_t* __restrict above = b + d;
    uint8_t* __restrict to = o + d;
    for (uint32_t i = 0; i < n - d; ++i) {
        int a = left[i], up = above[i], c = upLeft[i];
        int pa = std::abs(up - c), pb = std::abs(a - c), pc = std::abs(a + up - 2 * c);
        // The predictor nearest to a + b - c; a first, then b, then c on a tie.
        int predictor = pb <= pc ? up : c;
        predictor = ((pa <= pb) & (pa <= pc)) ? a : predictor;
        uint8_t v = static_cast<uint8_t>(at[i] - predictor);
        to[i] = v;
        sum += Magnitude(v);
    }
    return sum;
}

}  // namespace

bool ReadPngLayout(const uint8_t* info, const uint8_t* pixels, PngLayout* layout)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    if (header.width < 1 || header.width > 65535 || header.height < 1 || header.height > 65535 ||
        header.compression != 0)
        return false;
    if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 24)
        return false;
    const uint8_t* table = info + InfoHeaderSize;
    layout->width = static_cast<uint32_t>(header.width);
    layout->height = static_cast<uint32_t>(header.height);
    layout->bits = header.bits;
    layout->stride = RowStride(header.width, header.bits);
    layout->entries = 0;
    layout->mapped = false;
    if (header.bits == 24) {
        layout->depth = 8;
        layout->colourType = PngColourRgb;
    } else if (header.bits == 8 && IsGreyRamp(table)) {
        layout->depth = 8;
        layout->colourType = PngColourGrey;
    } else {
        layout->depth = static_cast<uint8_t>(header.bits);
        layout->colourType = PngColourIndexed;
        KeepUsedEntries(layout, table, pixels);
    }
    // Differences of palette indices mean nothing, so filters only help grey and RGB rows.
    layout->adaptive = layout->colourType != PngColourIndexed;
    uint32_t pngBits = layout->colourType == PngColourRgb ? 24 : layout->depth;
    layout->rowBytes = (layout->width * pngBits + 7) / 8;
    layout->span = layout->rowBytes + 1;
    layout->distance = pngBits == 24 ? 3 : 1;
    layout->xPerMetre = header.xPelsPerMeter;
    layout->yPerMetre = header.yPelsPerMeter;
    return true;
}

bool StartPngRows(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t first)
{
    // Two raw rows and the five filtered forms of one.
    rows->block = static_cast<uint8_t*>(ObtainPngMemory(size_t(layout.span) * (2 + FilterCount)));
    if (rows->block == nullptr)
        return false;
    std::memset(rows->block, 0, size_t(layout.span) * 2);
    rows->prior = rows->block;
    rows->row = rows->block + layout.span;
    rows->out = rows->block + size_t(layout.span) * 2;
    rows->outHoldsRow = false;
    if (first > 0 && layout.adaptive)
        ReadRow(layout, pixels, first - 1, rows->prior, false);
    return true;
}

const uint8_t* FilterNextPngRow(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t y)
{
    if (!layout.adaptive) {
        // Read into the output, which holds the row before from the call before.
        rows->out[0] = FilterNone;
        ReadRow(layout, pixels, y, rows->out + 1, rows->outHoldsRow);
        rows->outHoldsRow = true;
        return rows->out;
    }
    ReadRow(layout, pixels, y, rows->row, false);
    const uint32_t n = layout.rowBytes, d = layout.distance, span = layout.span;
    uint8_t* out = rows->out;
    uint32_t sums[FilterCount];
    sums[FilterNone] = FilterNoneRow(rows->row, n, out + 1);
    sums[FilterSub] = FilterSubRow(rows->row, n, d, out + span + 1);
    sums[FilterUp] = FilterUpRow(rows->row, rows->prior, n, out + 2 * span + 1);
    sums[FilterAverage] = FilterAverageRow(rows->row, rows->prior, n, d, out + 3 * span + 1);
    sums[FilterPaeth] = FilterPaethRow(rows->row, rows->prior, n, d, out + 4 * span + 1);
    int best = FilterNone;
    for (int filter = FilterSub; filter < FilterCount; ++filter)
        if (sums[filter] < sums[best])
            best = filter;
    uint8_t* chosen = out + size_t(best) * span;
    chosen[0] = static_cast<uint8_t>(best);
    uint8_t* swap = rows->prior;
    rows->prior = rows->row;
    rows->row = swap;
    return chosen;
}
