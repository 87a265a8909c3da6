// Fuzz target: the PNG writer over images of every depth, size, colour table, pixels and resolution, in bands of a chosen size, with a chosen allocation failing; the file read back.
#include "core/png_encode.h"
#include "core/tasks.h"
#include "tests/fuzz/fuzz_input.h"

#include <zlib.h>

#include <vector>

namespace {

// Which memory request fails (0: none), and how many were made.
uint32_t FailingRequest, Requests;

void* CountedMemory(size_t bytes)
{
    ++Requests;
    return Requests == FailingRequest ? nullptr : std::malloc(bytes);
}

void PutLE(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t BE32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The image as the test made it, to hold the file against.
struct Image {
    uint32_t width, height, bits, stride, entries;
    bool grey;
    int32_t xPerMetre, yPerMetre;
    std::vector<uint8_t> info;     // header and colour table
    std::vector<uint8_t> pixels;   // bottom-up rows, padded to 4 bytes
};

uint8_t PaethOf(int a, int b, int c)
{
    int p = a + b - c;
    int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Colour-table index of pixel x of a row of 1, 4 or 8 bits.
uint32_t IndexOf(const uint8_t* row, uint32_t bits, uint32_t x)
{
    const uint32_t bit = x * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// The table's entries that the pixels use, in the table's order: what PLTE must hold.
std::vector<uint32_t> UsedEntries(const Image& image)
{
    std::vector<bool> used(256, false);
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++)
            used[IndexOf(image.pixels.data() + size_t(y) * image.stride, image.bits, x)] = true;
    std::vector<uint32_t> entries;
    for (uint32_t i = 0; i < 256; i++)
        if (used[i])
            entries.push_back(i);
    return entries;
}

// Reads the file the way a viewer would and checks every part of it against the image. This is no
// code under test: its comparisons are kept out of the fuzzer's guidance, which they would only slow.
__attribute__((no_sanitize("coverage"))) void CheckFile(const Image& image, uint32_t bands, const uint8_t* file, size_t size)
{
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    FUZZ_CHECK(size >= 8 && std::memcmp(file, signature, 8) == 0);
    const uint8_t depth = image.bits == 24 ? 8 : static_cast<uint8_t>(image.bits);
    const uint8_t colourType = image.bits == 24 ? 2 : image.grey ? 0 : 3;
    const bool physical = image.xPerMetre > 0 && image.yPerMetre > 0;
    const std::vector<uint32_t> used = colourType == 3 ? UsedEntries(image) : std::vector<uint32_t>();

    std::vector<uint8_t> deflated;
    uint32_t dataChunks = 0;
    bool seenHeader = false, seenPalette = false, seenPhysical = false, seenEnd = false;
    size_t at = 8;
    while (at < size) {
        FUZZ_CHECK(!seenEnd);
        FUZZ_CHECK(size - at >= 12);
        uint32_t length = BE32(file + at);
        FUZZ_CHECK(length <= size - at - 12);
        const uint8_t* type = file + at + 4;
        const uint8_t* data = type + 4;
        FUZZ_CHECK(BE32(data + length) == static_cast<uint32_t>(crc32(0, type, length + 4)));
        if (std::memcmp(type, "IHDR", 4) == 0) {
            FUZZ_CHECK(at == 8 && length == 13);
            FUZZ_CHECK(BE32(data) == image.width && BE32(data + 4) == image.height);
            FUZZ_CHECK(data[8] == depth && data[9] == colourType);
            FUZZ_CHECK(data[10] == 0 && data[11] == 0 && data[12] == 0);
            seenHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            FUZZ_CHECK(colourType == 3 && length == used.size() * 3 && deflated.empty());
            for (uint32_t i = 0; i < used.size(); i++) {
                const uint8_t* entry = image.info.data() + 40 + used[i] * 4;   // blue, green, red, 0
                FUZZ_CHECK(data[i * 3] == entry[2] && data[i * 3 + 1] == entry[1] && data[i * 3 + 2] == entry[0]);
            }
            seenPalette = true;
        } else if (std::memcmp(type, "pHYs", 4) == 0) {
            FUZZ_CHECK(physical && length == 9 && deflated.empty());
            FUZZ_CHECK(BE32(data) == uint32_t(image.xPerMetre) && BE32(data + 4) == uint32_t(image.yPerMetre));
            FUZZ_CHECK(data[8] == 1);
            seenPhysical = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            deflated.insert(deflated.end(), data, data + length);
            ++dataChunks;
        } else {
            FUZZ_CHECK(std::memcmp(type, "IEND", 4) == 0 && length == 0);
            seenEnd = true;
        }
        at += size_t(length) + 12;
    }
    FUZZ_CHECK(seenHeader && seenEnd && !deflated.empty());
    FUZZ_CHECK(dataChunks == bands);   // one IDAT chunk per band of rows
    FUZZ_CHECK(seenPalette == (colourType == 3));
    FUZZ_CHECK(seenPhysical == physical);

    // One zlib stream of exactly the filtered rows.
    const uint32_t rowBytes = (image.width * image.bits + 7) / 8;
    const uint32_t span = rowBytes + 1;
    std::vector<uint8_t> filtered(size_t(span) * image.height + 1);
    z_stream stream = {};
    FUZZ_CHECK(inflateInit(&stream) == Z_OK);
    stream.next_in = deflated.data();
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = filtered.data();
    stream.avail_out = static_cast<uInt>(filtered.size());
    int status = inflate(&stream, Z_FINISH);
    size_t produced = stream.total_out;
    uInt unread = stream.avail_in;
    inflateEnd(&stream);
    FUZZ_CHECK(status == Z_STREAM_END && unread == 0 && produced == filtered.size() - 1);

    // Unfiltered, each row is the image's row from the top: RGB for 24 bits, the bitmap's own bytes
    // for grey, and for indexed colour each pixel's entry among the used ones; the unused low bits
    // of a last byte left out.
    const uint32_t distance = image.bits == 24 ? 3 : 1;
    const uint32_t usedBits = (image.width * image.bits) % 8;
    const uint8_t lastMask = usedBits == 0 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - usedBits));
    std::vector<uint8_t> prior(rowBytes, 0), row(rowBytes);
    for (uint32_t y = 0; y < image.height; y++) {
        const uint8_t* line = filtered.data() + size_t(y) * span;
        uint8_t filter = line[0];
        FUZZ_CHECK(filter <= 4);
        for (uint32_t i = 0; i < rowBytes; i++) {
            int a = i >= distance ? row[i - distance] : 0;
            int b = prior[i];
            int c = i >= distance ? prior[i - distance] : 0;
            int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? PaethOf(a, b, c) : 0;
            row[i] = static_cast<uint8_t>(line[1 + i] + predicted);
        }
        const uint8_t* source = image.pixels.data() + size_t(image.height - 1 - y) * image.stride;
        if (image.bits == 24) {
            for (uint32_t x = 0; x < image.width; x++)
                FUZZ_CHECK(row[x * 3] == source[x * 3 + 2] && row[x * 3 + 1] == source[x * 3 + 1] &&
                           row[x * 3 + 2] == source[x * 3]);
        } else if (colourType == 0) {
            FUZZ_CHECK(std::memcmp(row.data(), source, rowBytes - 1) == 0);
            FUZZ_CHECK((row[rowBytes - 1] & lastMask) == (source[rowBytes - 1] & lastMask));
        } else {
            for (uint32_t x = 0; x < image.width; x++) {
                const uint32_t entry = IndexOf(row.data(), image.bits, x);
                FUZZ_CHECK(entry < used.size() && used[entry] == IndexOf(source, image.bits, x));
            }
        }
        prior = row;
    }
}

}  // namespace

// Input: the depth (1, 4, 8, 24), flags (bit 0 the grey ramp as the 8-bit table, bit 1 a header
// the writer must refuse, bits 5 to 7 the size of the bands), width - 1, height - 1, both
// resolutions, the memory request that fails, then the colour table and the pixels (zeros where
// the input ends).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in = {data, size};
    static const uint32_t depths[4] = {1, 4, 8, 24};
    Image image;
    image.bits = depths[in.Byte() % 4];
    uint8_t flags = in.Byte();
    image.width = 1u + in.Byte();
    image.height = 1u + in.Byte() % 64;
    image.xPerMetre = static_cast<int32_t>(in.Word());
    image.yPerMetre = static_cast<int32_t>(in.Word());
    FailingRequest = in.Byte();
    image.grey = image.bits == 8 && (flags & 1) != 0;
    image.entries = image.bits == 24 ? 0 : 1u << image.bits;
    image.stride = ((image.width * image.bits + 31) / 32) * 4;

    image.info.assign(40 + image.entries * 4, 0);
    uint8_t* info = image.info.data();
    PutLE(info, 40, 4);
    PutLE(info + 4, image.width, 4);
    PutLE(info + 8, image.height, 4);
    PutLE(info + 12, 1, 2);
    PutLE(info + 14, image.bits, 2);
    PutLE(info + 20, image.stride * image.height, 4);
    PutLE(info + 24, static_cast<uint32_t>(image.xPerMetre), 4);
    PutLE(info + 28, static_cast<uint32_t>(image.yPerMetre), 4);
    for (uint32_t i = 0; i < image.entries; i++) {
        uint8_t* entry = info + 40 + i * 4;
        for (int k = 0; k < 3; k++)
            entry[k] = image.grey ? static_cast<uint8_t>(i) : in.Byte();
    }
    // A header no PNG of this writer can carry: rows top-down, compressed, another depth, no width.
    bool refused = (flags & 2) != 0;
    if (refused) {
        switch ((flags >> 2) % 4) {
        case 0: PutLE(info + 8, static_cast<uint32_t>(-static_cast<int32_t>(image.height)), 4); break;
        case 1: PutLE(info + 16, 1 + (flags >> 4), 4); break;
        case 2: PutLE(info + 14, (flags & 16) ? 32 : 16, 2); break;
        default: PutLE(info + 4, (flags & 16) ? 65536 : 0, 4); break;
        }
    }
    image.pixels.assign(size_t(image.stride) * image.height, 0);
    size_t taken = in.size < image.pixels.size() ? in.size : image.pixels.size();
    std::memcpy(image.pixels.data(), in.data, taken);

    // The images here are far below a band of the default size; smaller bands bring in what large
    // images meet: many bands, dictionaries from the rows before (cut to deflate's window beyond
    // 32 KB), sync flushes, the joined checksum and an IDAT chunk per band. A band has at least
    // one row.
    static const uint32_t bandBytes[8] = {DefaultPngBandBytes, 1, 7, 64, 500, 3000, 10000, 34000};
    const uint32_t band = bandBytes[flags >> 5];
    PngBandBytes = band;

    const std::vector<uint8_t> infoBefore = image.info, pixelsBefore = image.pixels;
    TaskLayer.run = RunTasksInOrder;
    ObtainPngMemory = CountedMemory;
    Requests = 0;
    PngBlock png = {nullptr, 0};
    int32_t result = EncodePng(image.info.data(), image.pixels.data(), &png);
    ObtainPngMemory = DefaultObtainPngMemory;
    PngBandBytes = DefaultPngBandBytes;

    FUZZ_CHECK(image.info == infoBefore && image.pixels == pixelsBefore);   // the input is never changed
    if (refused) {
        FUZZ_CHECK(result == -2);
    } else if (FailingRequest != 0 && FailingRequest <= Requests) {
        FUZZ_CHECK(result == -1);
    } else {
        FUZZ_CHECK(result == 0);
        const uint32_t span = (image.width * image.bits + 7) / 8 + 1;
        const uint32_t rowsPerBand = band / span > 0 ? band / span : 1;
        CheckFile(image, (image.height + rowsPerBand - 1) / rowsPerBand, png.bytes, png.size);
        std::free(png.bytes);
    }
    return 0;
}
