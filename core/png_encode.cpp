// The PNG encoder: signature, IHDR, PLTE, pHYs, IDAT, IEND. The filtered rows are deflated by zlib in
// bands of rows that run side by side; each band takes the 32 KB before it as its dictionary and
// ends on a byte boundary, so the bands' outputs joined are one deflate stream, compressed almost as
// well as in one pass. Each band's output is one IDAT chunk: PNG joins the chunks' data whatever
// their sizes. The bands depend only on the image, so the file does not depend on the threads.
#include "core/png_encode.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/png_checksums.h"
#include "core/png_rows.h"
#include "core/tasks.h"

void* DefaultObtainPngMemory(size_t bytes)
{
    return std::malloc(bytes);
}

void* (*ObtainPngMemory)(size_t bytes) = DefaultObtainPngMemory;
uint32_t PngBandBytes = DefaultPngBandBytes;

namespace {

enum {
    WindowBytes = 1 << 15,   // how far back deflate looks: what a band takes over from the rows before
    DeflateMemLevel = 8,     // zlib's default; 9 made the files larger and slower (docs/benchmarks.md)
};

const uint8_t Signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};

void PutBE32(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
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
    PutBE32(at + 8 + length, PngCrc(0, at + 4, length + 4));
    out->size += size_t(length) + 12;
}

// ---- Bands --------------------------------------------------------------------------------

struct Band {
    const PngLayout* layout;
    const uint8_t* pixels;
    int32_t level;
    uint32_t firstRow;
    uint32_t endRow;   // one past the band's last row
    bool first;        // carries the zlib header
    bool last;         // ends the deflate stream
    Output out;        // the band's part of the zlib stream
    uint32_t adler;    // Adler-32 of the band's filtered rows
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

// zlib's match search (deflateTune's good, lazy, nice and chain lengths) at the program's level
// for the kinds of rows that do better than with level 6's own (8, 16, 128, 128), measured on the
// benchmark's capture and on screenshots against libpng at level 6 and ImageMagick
// (docs/benchmarks.md). Indexed rows search a quarter of the chain once a match of 4 is found
// (level 6: 8) and take matches up to the longest; 8-bit rows search shorter chains: a tenth to a
// sixth less time, files within 1 % of level 6's search and below libpng's and ImageMagick's.
// 1-bit rows repeat so much that the matches worth having lie deeper in the chains: with level 6's
// chain their screenshots were 10 % larger. Filtered grey rows gain from lazier matching.
struct MatchSearch {
    int good, lazy, nice, chain;
};

const MatchSearch* SearchFor(const PngLayout& layout)
{
    static const MatchSearch oneBit = {4, 4, 128, 192}, fourBits = {4, 8, 258, 128}, eightBits = {4, 8, 258, 96},
                             grey = {8, 32, 128, 128};
    if (layout.colourType == PngColourGrey)
        return &grey;
    if (layout.colourType != PngColourIndexed)
        return nullptr;
    return layout.depth == 1 ? &oneBit : layout.depth == 4 ? &fourBits : &eightBits;
}

bool DeflateBand(Band* band, z_stream* stream, bool* streamReady, PngRows* rows, uint8_t** dictionary)
{
    const PngLayout& layout = *band->layout;
    const uint32_t span = layout.span;
    band->adler = 1;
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
    if (!StartPngRows(rows, layout, band->pixels, from))
        return false;

    std::memset(stream, 0, sizeof *stream);
    stream->zalloc = ObtainForZlib;
    stream->zfree = ReleaseForZlib;
    // Raw deflate: the zlib header and checksum are written around the joined bands. Filtered grey
    // rows hold many small values, which Huffman codes take better than short matches: libpng's
    // choice for filtered rows, 11 % smaller there; RGB rows do better with the default.
    int strategy = layout.colourType == PngColourGrey ? Z_FILTERED : Z_DEFAULT_STRATEGY;
    if (deflateInit2(stream, band->level, Z_DEFLATED, -15, DeflateMemLevel, strategy) != Z_OK)
        return false;
    *streamReady = true;
    const MatchSearch* search = band->level == PngDeflateLevel ? SearchFor(layout) : nullptr;
    if (search != nullptr && deflateTune(stream, search->good, search->lazy, search->nice, search->chain) != Z_OK)
        return false;

    if (from < band->firstRow) {
        size_t length = size_t(band->firstRow - from) * span;
        *dictionary = static_cast<uint8_t*>(ObtainPngMemory(length));
        if (*dictionary == nullptr)
            return false;
        for (uint32_t y = from; y < band->firstRow; ++y)
            std::memcpy(*dictionary + size_t(y - from) * span, FilterNextPngRow(rows, layout, band->pixels, y), span);
        size_t used = length < size_t(WindowBytes) ? length : size_t(WindowBytes);
        if (deflateSetDictionary(stream, *dictionary + length - used, static_cast<uInt>(used)) != Z_OK)
            return false;
    }

    for (uint32_t y = band->firstRow; y < band->endRow; ++y) {
        const uint8_t* filtered = FilterNextPngRow(rows, layout, band->pixels, y);
        band->adler = PngAdler(band->adler, filtered, span);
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
    PngRows rows = {nullptr, nullptr, nullptr, nullptr, false};
    uint8_t* dictionary = nullptr;
    band->done = DeflateBand(band, &stream, &streamReady, &rows, &dictionary);
    if (streamReady)
        deflateEnd(&stream);
    std::free(rows.block);
    std::free(dictionary);
}

// ---- The file ------------------------------------------------------------------------------

uint32_t HeaderChunksSize(const PngLayout& layout)
{
    uint32_t size = sizeof Signature + 12 + 13;
    if (layout.colourType == PngColourIndexed)
        size += 12 + layout.entries * 3;
    if (layout.xPerMetre > 0 && layout.yPerMetre > 0)
        size += 12 + 9;
    return size;
}

void PutHeaderChunks(Output* out, const PngLayout& layout)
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

    if (layout.colourType == PngColourIndexed)
        PutChunk(out, "PLTE", layout.palette, layout.entries * 3);

    // A resolution of 0 means "not known" in the bitmap; PNG says that by leaving the chunk out.
    if (layout.xPerMetre > 0 && layout.yPerMetre > 0) {
        uint8_t physical[9];
        PutBE32(physical, static_cast<uint32_t>(layout.xPerMetre));
        PutBE32(physical + 4, static_cast<uint32_t>(layout.yPerMetre));
        physical[8] = 1;  // unit: the metre
        PutChunk(out, "pHYs", physical, sizeof physical);
    }
}

// Runs the bands and assembles the file from their outputs.
bool EncodeBands(const PngLayout& layout, Band* bands, uint32_t count, Output* out)
{
    void** tasks = static_cast<void**>(ObtainPngMemory(sizeof(void*) * count));
    if (tasks == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        tasks[i] = &bands[i];
    TaskLayer.run(EncodeBand, tasks, static_cast<int32_t>(count));
    std::free(tasks);

    uint32_t adler = 1;
    for (uint32_t i = 0; i < count; ++i) {
        if (!bands[i].done)
            return false;
        adler = PngAdlerJoined(adler, bands[i].adler, uint64_t(bands[i].endRow - bands[i].firstRow) * layout.span);
    }
    uint8_t trailer[4];
    PutBE32(trailer, adler);
    if (!AppendBytes(&bands[count - 1].out, trailer, sizeof trailer))
        return false;

    size_t stream = 0;
    for (uint32_t i = 0; i < count; ++i)
        stream += bands[i].out.size;
    // The whole file in one block, whose size PngBlock holds in 32 bits.
    uint64_t total = HeaderChunksSize(layout) + uint64_t(stream) + uint64_t(count) * 12 + 12;
    if (total > UINT32_MAX || !Reserve(out, size_t(total)))
        return false;
    PutHeaderChunks(out, layout);
    for (uint32_t i = 0; i < count; ++i)
        PutChunk(out, "IDAT", bands[i].out.bytes, static_cast<uint32_t>(bands[i].out.size));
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
    PngLayout layout;
    if (level < 0 || level > 9 || !ReadPngLayout(info, pixels, &layout))
        return -2;

    uint32_t bandBytes = PngBandBytes < uint32_t(DefaultPngBandBytes) ? PngBandBytes : uint32_t(DefaultPngBandBytes);
    uint32_t rowsPerBand = bandBytes / layout.span > 0 ? bandBytes / layout.span : 1;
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
    bool done = EncodeBands(layout, bands, count, &out);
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
