// The PNG encoder: signature, IHDR, PLTE, pHYs, IDAT, IEND. The filtered rows are deflated by zlib in
// bands of rows that run side by side; each band takes the 32 KB before it as its dictionary and
// ends on a byte boundary, so the bands' outputs joined are one deflate stream, compressed almost as
// well as in one pass. The bands depend only on the image, so the file does not depend on the threads.
#include "core/png_encode.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/tasks.h"

void* DefaultObtainPngMemory(size_t bytes)
{
    return std::malloc(bytes);
}

void* (*ObtainPngMemory)(size_t bytes) = DefaultObtainPngMemory;

namespace {

enum {
    ColourGrey = 0,
    ColourRgb = 2,
    ColourIndexed = 3,
    FilterNone = 0,
    FilterSub = 1,
    FilterUp = 2,
    FilterAverage = 3,
    FilterPaeth = 4,
    FilterCount = 5,
    BandBytes = 1 << 19,     // filtered bytes per band (at least one row)
    WindowBytes = 1 << 15,   // how far back deflate looks: what a band takes over from the rows before
    IdatChunkSize = 1 << 18, // deflate output per IDAT chunk
    DeflateMemLevel = 9,
};

const uint8_t Signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};

// The image as PNG describes it, read from the information header.
struct Layout {
    uint32_t width;
    uint32_t height;
    uint32_t bits;       // bits per pixel of the bitmap: 1, 4, 8 or 24
    uint8_t depth;       // PNG bit depth (8 for 24-bit RGB)
    uint8_t colourType;
    bool adaptive;       // a filter chosen per row; indexed rows stay unfiltered
    uint32_t entries;    // colour-table entries of the bitmap (0 for 24 bits)
    uint32_t rowBytes;   // bytes of one PNG row without its filter byte
    uint32_t span;       // bytes of one filtered row: the filter byte and the row
    uint32_t stride;     // bytes of one bitmap row, padded to 4
    uint32_t distance;   // bytes between a byte and the one to its left that the filters use
    int32_t xPerMetre;
    int32_t yPerMetre;
};

void PutBE32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

bool IsGreyRamp(const uint8_t* table)
{
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t* entry = table + i * 4;
        if (entry[0] != i || entry[1] != i || entry[2] != i)
            return false;
    }
    return true;
}

bool ReadLayout(const uint8_t* info, Layout* layout)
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
        layout->colourType = ColourRgb;
    } else {
        layout->depth = static_cast<uint8_t>(header.bits);
        bool grey = header.bits == 8 && IsGreyRamp(info + InfoHeaderSize);
        layout->colourType = grey ? ColourGrey : ColourIndexed;
    }
    // Differences of palette indices mean nothing, so filters only help grey and RGB rows.
    layout->adaptive = layout->colourType != ColourIndexed;
    layout->rowBytes = (layout->width * layout->bits + 7) / 8;
    layout->span = layout->rowBytes + 1;
    layout->stride = RowStride(header.width, header.bits);
    layout->distance = header.bits == 24 ? 3 : 1;
    layout->xPerMetre = header.xPelsPerMeter;
    layout->yPerMetre = header.yPelsPerMeter;
    return true;
}

// A block that grows as bytes are added; every block comes from ObtainPngMemory.
struct Output {
    uint8_t* bytes;
    size_t size;
    size_t capacity;
};

bool Reserve(Output* out, size_t more)
{
    if (more <= out->capacity - out->size)
        return true;
    if (more > SIZE_MAX - out->size)
        return false;
    // Exactly what is asked the first time, at least double after.
    size_t capacity = out->size + more;
    if (out->capacity != 0 && capacity / 2 < out->capacity)
        capacity = out->capacity <= SIZE_MAX / 2 ? out->capacity * 2 : SIZE_MAX;
    uint8_t* bytes = static_cast<uint8_t*>(ObtainPngMemory(capacity));
    if (bytes == nullptr)
        return false;
    if (out->size != 0)
        std::memcpy(bytes, out->bytes, out->size);
    std::free(out->bytes);
    out->bytes = bytes;
    out->capacity = capacity;
    return true;
}

bool AppendBytes(Output* out, const void* bytes, size_t count)
{
    if (!Reserve(out, count))
        return false;
    std::memcpy(out->bytes + out->size, bytes, count);
    out->size += count;
    return true;
}

// One chunk: length, type, data, and the CRC of type and data. The space is reserved beforehand.
void PutChunk(Output* out, const char* type, const uint8_t* data, uint32_t length)
{
    uint8_t* at = out->bytes + out->size;
    PutBE32(at, length);
    std::memcpy(at + 4, type, 4);
    if (length != 0)
        std::memcpy(at + 8, data, length);
    PutBE32(at + 8 + length, static_cast<uint32_t>(crc32(0, at + 4, length + 4)));
    out->size += size_t(length) + 12;
}

// ---- Rows ---------------------------------------------------------------------------------

// Row y of the image, counted from the top, as PNG stores it: RGB instead of the bitmap's BGR,
// the unused low bits of the last byte cleared.
void ReadRow(const Layout& layout, const uint8_t* pixels, uint32_t y, uint8_t* row)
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

// Filters the rows of the image one after the other from a given row on.
struct RowFilter {
    uint8_t* block;   // the three rows below, in one block
    uint8_t* prior;   // the raw row above (zeros above the first row)
    uint8_t* row;     // the raw row being filtered
    uint8_t* out;     // its filtered form, filter byte first
};

bool StartRows(RowFilter* rows, const Layout& layout, const uint8_t* pixels, uint32_t first)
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

// Filters row y, which must follow the row filtered before; the result holds layout.span bytes.
const uint8_t* FilterNextRow(RowFilter* rows, const Layout& layout, const uint8_t* pixels, uint32_t y)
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

// ---- Bands --------------------------------------------------------------------------------

struct Band {
    const Layout* layout;
    const uint8_t* pixels;
    int32_t level;
    uint32_t firstRow;
    uint32_t endRow;   // one past the band's last row
    bool first;        // carries the zlib header
    bool last;         // ends the deflate stream
    Output out;        // the band's part of the zlib stream
    uLong adler;       // Adler-32 of the band's filtered rows
    bool done;
};

voidpf ObtainForZlib(voidpf, uInt items, uInt size)
{
    if (size != 0 && items > SIZE_MAX / size)
        return Z_NULL;
    return ObtainPngMemory(size_t(items) * size);
}

void ReleaseForZlib(voidpf, voidpf block)
{
    std::free(block);
}

// Feeds `count` bytes to deflate with the given flush, growing the output as it fills. As in zlib's
// own examples, deflate is called again while it fills all the room it was given; after that the
// input is taken and a flush is complete.
bool Deflate(z_stream* stream, Output* out, const uint8_t* bytes, uint32_t count, int flush)
{
    stream->next_in = const_cast<Bytef*>(bytes);
    stream->avail_in = count;
    int status;
    do {
        if (out->capacity == out->size && !Reserve(out, out->capacity / 2 + 4096))
            return false;
        size_t room = out->capacity - out->size;
        uInt offered = room < 0x40000000u ? static_cast<uInt>(room) : 0x40000000u;
        stream->next_out = out->bytes + out->size;
        stream->avail_out = offered;
        status = deflate(stream, flush);
        out->size += offered - stream->avail_out;
        // Z_BUF_ERROR only says that nothing was left to do after a call that ended exactly full.
        if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END)
            return false;
    } while (stream->avail_out == 0);
    return flush != Z_FINISH || status == Z_STREAM_END;
}

// The zlib header: deflate with a 32 KB window, the level class, and the check bits.
void ZlibHeader(int32_t level, uint8_t header[2])
{
    int levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    header[0] = 0x78;
    header[1] = static_cast<uint8_t>(levelClass << 6);
    header[1] = static_cast<uint8_t>(header[1] + 31 - (header[0] * 256 + header[1]) % 31);
}

bool DeflateBand(Band* band, z_stream* stream, bool* streamReady, RowFilter* rows, uint8_t** dictionary)
{
    const Layout& layout = *band->layout;
    const uint32_t span = layout.span;
    band->adler = adler32(0, Z_NULL, 0);
    if (!Reserve(&band->out, (band->endRow - band->firstRow) * size_t(span) / 4 + 64))
        return false;
    if (band->first) {
        uint8_t header[2];
        ZlibHeader(band->level, header);
        AppendBytes(&band->out, header, 2);
    }

    // The rows before the band that deflate's window reaches back into, filtered as their own
    // band filtered them, become the dictionary.
    uint32_t reach = (WindowBytes + span - 1) / span;
    uint32_t from = band->firstRow > reach ? band->firstRow - reach : 0;
    if (!StartRows(rows, layout, band->pixels, from))
        return false;

    std::memset(stream, 0, sizeof *stream);
    stream->zalloc = ObtainForZlib;
    stream->zfree = ReleaseForZlib;
    // Raw deflate: the zlib header and checksum are written around the joined bands.
    if (deflateInit2(stream, band->level, Z_DEFLATED, -15, DeflateMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    *streamReady = true;

    if (from < band->firstRow) {
        size_t length = size_t(band->firstRow - from) * span;
        *dictionary = static_cast<uint8_t*>(ObtainPngMemory(length));
        if (*dictionary == nullptr)
            return false;
        for (uint32_t y = from; y < band->firstRow; ++y)
            std::memcpy(*dictionary + size_t(y - from) * span, FilterNextRow(rows, layout, band->pixels, y), span);
        size_t used = length < size_t(WindowBytes) ? length : size_t(WindowBytes);
        if (deflateSetDictionary(stream, *dictionary + length - used, static_cast<uInt>(used)) != Z_OK)
            return false;
    }

    for (uint32_t y = band->firstRow; y < band->endRow; ++y) {
        const uint8_t* filtered = FilterNextRow(rows, layout, band->pixels, y);
        band->adler = adler32(band->adler, filtered, span);
        if (!Deflate(stream, &band->out, filtered, span, Z_NO_FLUSH))
            return false;
    }
    // A sync flush ends the band on a byte boundary without ending the stream.
    return Deflate(stream, &band->out, nullptr, 0, band->last ? Z_FINISH : Z_SYNC_FLUSH);
}

void EncodeBand(void* task)
{
    Band* band = static_cast<Band*>(task);
    z_stream stream;
    bool streamReady = false;
    RowFilter rows = {nullptr, nullptr, nullptr, nullptr};
    uint8_t* dictionary = nullptr;
    band->done = DeflateBand(band, &stream, &streamReady, &rows, &dictionary);
    if (streamReady)
        deflateEnd(&stream);
    std::free(rows.block);
    std::free(dictionary);
}

// ---- The file ------------------------------------------------------------------------------

uint32_t HeaderChunksSize(const Layout& layout)
{
    uint32_t size = sizeof Signature + 12 + 13;
    if (layout.colourType == ColourIndexed)
        size += 12 + layout.entries * 3;
    if (layout.xPerMetre > 0 && layout.yPerMetre > 0)
        size += 12 + 9;
    return size;
}

void PutHeaderChunks(Output* out, const Layout& layout, const uint8_t* table)
{
    std::memcpy(out->bytes + out->size, Signature, sizeof Signature);
    out->size += sizeof Signature;

    uint8_t header[13];
    PutBE32(header, layout.width);
    PutBE32(header + 4, layout.height);
    header[8] = layout.depth;
    header[9] = layout.colourType;
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering: a filter type per row
    header[12] = 0;  // not interlaced
    PutChunk(out, "IHDR", header, sizeof header);

    if (layout.colourType == ColourIndexed) {
        uint8_t palette[256 * 3];
        for (uint32_t i = 0; i < layout.entries; ++i) {
            palette[i * 3] = table[i * 4 + 2];
            palette[i * 3 + 1] = table[i * 4 + 1];
            palette[i * 3 + 2] = table[i * 4];
        }
        PutChunk(out, "PLTE", palette, layout.entries * 3);
    }

    // A resolution of 0 means "not known" in the bitmap; PNG says that by leaving the chunk out.
    if (layout.xPerMetre > 0 && layout.yPerMetre > 0) {
        uint8_t physical[9];
        PutBE32(physical, static_cast<uint32_t>(layout.xPerMetre));
        PutBE32(physical + 4, static_cast<uint32_t>(layout.yPerMetre));
        physical[8] = 1;  // unit: the metre
        PutChunk(out, "pHYs", physical, sizeof physical);
    }
}

// The joined outputs of the bands as IDAT chunks of at most IdatChunkSize bytes.
void PutIdatChunks(Output* out, const Band* bands, size_t total)
{
    uint32_t band = 0;
    size_t offset = 0;
    while (total > 0) {
        uint32_t length = total < IdatChunkSize ? static_cast<uint32_t>(total) : uint32_t(IdatChunkSize);
        uint8_t* at = out->bytes + out->size;
        PutBE32(at, length);
        std::memcpy(at + 4, "IDAT", 4);
        for (uint32_t filled = 0; filled < length;) {
            size_t left = bands[band].out.size - offset;
            size_t take = left < length - filled ? left : length - filled;
            std::memcpy(at + 8 + filled, bands[band].out.bytes + offset, take);
            filled += static_cast<uint32_t>(take);
            offset += take;
            if (offset == bands[band].out.size) {
                ++band;
                offset = 0;
            }
        }
        PutBE32(at + 8 + length, static_cast<uint32_t>(crc32(0, at + 4, length + 4)));
        out->size += size_t(length) + 12;
        total -= length;
    }
}

// Runs the bands and assembles the file from their outputs.
bool EncodeBands(const Layout& layout, const uint8_t* table, Band* bands, uint32_t count, Output* out)
{
    void** tasks = static_cast<void**>(ObtainPngMemory(sizeof(void*) * count));
    if (tasks == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        tasks[i] = &bands[i];
    TaskLayer.run(EncodeBand, tasks, static_cast<int32_t>(count));
    std::free(tasks);

    uLong adler = adler32(0, Z_NULL, 0);
    for (uint32_t i = 0; i < count; ++i) {
        if (!bands[i].done)
            return false;
        adler = adler32_combine(adler, bands[i].adler, z_off_t((bands[i].endRow - bands[i].firstRow) * size_t(layout.span)));
    }
    uint8_t trailer[4];
    PutBE32(trailer, static_cast<uint32_t>(adler));
    if (!AppendBytes(&bands[count - 1].out, trailer, sizeof trailer))
        return false;

    size_t stream = 0;
    for (uint32_t i = 0; i < count; ++i)
        stream += bands[i].out.size;
    // The whole file in one block, whose size PngBlock holds in 32 bits.
    uint64_t chunks = (uint64_t(stream) + IdatChunkSize - 1) / IdatChunkSize;
    uint64_t total = HeaderChunksSize(layout) + uint64_t(stream) + chunks * 12 + 12;
    if (total > UINT32_MAX || !Reserve(out, size_t(total)))
        return false;
    PutHeaderChunks(out, layout, table);
    PutIdatChunks(out, bands, stream);
    PutChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

int32_t EncodePng(const uint8_t* info, const uint8_t* pixels, PngBlock* png)
{
    return EncodePngAtLevel(info, pixels, PngDeflateLevel, png);
}

int32_t EncodePngAtLevel(const uint8_t* info, const uint8_t* pixels, int32_t level, PngBlock* png)
{
    Layout layout;
    if (level < 0 || level > 9 || !ReadLayout(info, &layout))
        return -2;

    uint32_t rowsPerBand = BandBytes / layout.span > 0 ? BandBytes / layout.span : 1;
    uint32_t count = (layout.height + rowsPerBand - 1) / rowsPerBand;
    Band* bands = static_cast<Band*>(ObtainPngMemory(sizeof(Band) * count));
    if (bands == nullptr)
        return -1;
    for (uint32_t i = 0; i < count; ++i) {
        Band& band = bands[i];
        band.layout = &layout;
        band.pixels = pixels;
        band.level = level;
        band.firstRow = i * rowsPerBand;
        band.endRow = i + 1 == count ? layout.height : (i + 1) * rowsPerBand;
        band.first = i == 0;
        band.last = i + 1 == count;
        band.out = Output{nullptr, 0, 0};
        band.adler = 0;
        band.done = false;
    }

    Output out = {nullptr, 0, 0};
    bool done = EncodeBands(layout, info + InfoHeaderSize, bands, count, &out);
    for (uint32_t i = 0; i < count; ++i)
        std::free(bands[i].out.bytes);
    std::free(bands);
    if (!done) {
        std::free(out.bytes);
        return -1;
    }
    png->bytes = out.bytes;
    png->size = static_cast<uint32_t>(out.size);
    return 0;
}
