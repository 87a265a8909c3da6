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

// Row y of the image, counted from the top, as PNG stores it: RGB instead of the bitmap's BGR,
// the unused low bits of the last byte cleared.
void ReadRow(const PngLayout& layout, const uint8_t* pixels, uint32_t y, uint8_t* row)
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
    std::memcpy(row, source, layout.rowBytes);
    uint32_t usedBits = (layout.width * layout.bits) % 8;
    if (usedBits != 0)
        row[layout.rowBytes - 1] &= static_cast<uint8_t>(0xFF << (8 - usedBits));
}

inline uint8_t PaethPredictor(int a, int b, int c)
{
    int pa = std::abs(b - c);
    int pb = std::abs(a - c);
    int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// A filtered byte read as a signed value, without its sign.
inline uint32_t Magnitude(uint8_t value)
{
    return value < 128 ? value : 256u - value;
}

// The filter whose output has the smallest sum of magnitudes (libpng's heuristic; deflate does
// best on small values); a tie goes to the lower filter type.
int ChooseFilter(const uint8_t* row, const uint8_t* prior, uint32_t n, uint32_t d)
{
    uint32_t sums[FilterCount] = {0, 0, 0, 0, 0};
    for (uint32_t i = 0; i < d && i < n; ++i) {
        // Left of the first pixel a and c are 0: Sub is None, Paeth is Up.
        sums[FilterNone] += Magnitude(row[i]);
        sums[FilterSub] += Magnitude(row[i]);
        sums[FilterUp] += Magnitude(static_cast<uint8_t>(row[i] - prior[i]));
        sums[FilterAverage] += Magnitude(static_cast<uint8_t>(row[i] - (prior[i] >> 1)));
        sums[FilterPaeth] += Magnitude(static_cast<uint8_t>(row[i] - prior[i]));
    }
    for (uint32_t i = d; i < n; ++i) {
        uint8_t x = row[i], a = row[i - d], b = prior[i], c = prior[i - d];
        sums[FilterNone] += Magnitude(x);
        sums[FilterSub] += Magnitude(static_cast<uint8_t>(x - a));
        sums[FilterUp] += Magnitude(static_cast<uint8_t>(x - b));
        sums[FilterAverage] += Magnitude(static_cast<uint8_t>(x - ((a + b) >> 1)));
        sums[FilterPaeth] += Magnitude(static_cast<uint8_t>(x - PaethPredictor(a, b, c)));
    }
    int best = FilterNone;
    for (int filter = FilterSub; filter < FilterCount; ++filter)
        if (sums[filter] < sums[best])
            best = filter;
    return best;
}

// Writes the filter-type byte and the filtered row.
void ApplyFilter(int filter, const uint8_t* row, const uint8_t* prior, uint32_t n, uint32_t d, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(filter);
    uint8_t* to = out + 1;
    if (d > n)
        d = n;
    switch (filter) {
    case FilterSub:
        std::memcpy(to, row, d);
        for (uint32_t i = d; i < n; ++i)
            to[i] = static_cast<uint8_t>(row[i] - row[i - d]);
        break;
    case FilterUp:
        for (uint32_t i = 0; i < n; ++i)
            to[i] = static_cast<uint8_t>(row[i] - prior[i]);
        break;
    case FilterAverage:
        for (uint32_t i = 0; i < d; ++i)
            to[i] = static_cast<uint8_t>(row[i] - (prior[i] >> 1));
        for (uint32_t i = d; i < n; ++i)
            to[i] = static_cast<uint8_t>(row[i] - ((row[i - d] + prior[i]) >> 1));
        break;
    case FilterPaeth:
        for (uint32_t i = 0; i < d; ++i)
            to[i] = static_cast<uint8_t>(row[i] - prior[i]);
        for (uint32_t i = d; i < n; ++i)
            to[i] = static_cast<uint8_t>(row[i] - PaethPredictor(row[i - d], prior[i], prior[i - d]));
        break;
    default:
        std::memcpy(to, row, n);
        break;
    }
}

}  // namespace

bool ReadPngLayout(const uint8_t* info, PngLayout* layout)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    if (header.width < 1 || header.width > 65535 || header.height < 1 || header.height > 65535 ||
        header.compression != 0)
        return false;
    if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 24)
        return false;
    layout->width = static_cast<uint32_t>(header.width);
    layout->height = static_cast<uint32_t>(header.height);
    layout->bits = header.bits;
    layout->entries = PaletteSize(header.bits) / 4;
    if (header.bits == 24) {
        layout->depth = 8;
        layout->colourType = PngColourRgb;
    } else {
        layout->depth = static_cast<uint8_t>(header.bits);
        bool grey = header.bits == 8 && IsGreyRamp(info + InfoHeaderSize);
        layout->colourType = grey ? PngColourGrey : PngColourIndexed;
    }
    // Differences of palette indices mean nothing, so filters only help grey and RGB rows.
    layout->adaptive = layout->colourType != PngColourIndexed;
    layout->rowBytes = (layout->width * layout->bits + 7) / 8;
    layout->span = layout->rowBytes + 1;
    layout->stride = RowStride(header.width, header.bits);
    layout->distance = header.bits == 24 ? 3 : 1;
    layout->xPerMetre = header.xPelsPerMeter;
    layout->yPerMetre = header.yPelsPerMeter;
    return true;
}

bool StartPngRows(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t first)
{
    rows->block = static_cast<uint8_t*>(ObtainPngMemory(size_t(layout.span) * 3));
    if (rows->block == nullptr)
        return false;
    std::memset(rows->block, 0, size_t(layout.span) * 3);
    rows->prior = rows->block;
    rows->row = rows->block + layout.span;
    rows->out = rows->block + size_t(layout.span) * 2;
    if (first > 0)
        ReadRow(layout, pixels, first - 1, rows->prior);
    return true;
}

const uint8_t* FilterNextPngRow(PngRows* rows, const PngLayout& layout, const uint8_t* pixels, uint32_t y)
{
    ReadRow(layout, pixels, y, rows->row);
    int filter = layout.adaptive ? ChooseFilter(rows->row, rows->prior, layout.rowBytes, layout.distance)
                                 : FilterNone;
    ApplyFilter(filter, rows->row, rows->prior, layout.rowBytes, layout.distance, rows->out);
    uint8_t* swap = rows->prior;
    rows->prior = rows->row;
    rows->row = swap;
    return rows->out;
}

