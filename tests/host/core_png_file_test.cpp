// PNG writer: every mode and awkward sizes decoded by ImageMagick, chunk layout and CRCs checked by
// pngcheck and here, pHYs, the grey-ramp rule, threads, and every failing write and allocation.
#include "tests/host/core_file_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/bitmap_file.h"
#include "core/color_mode.h"
#include "core/png_checksums.h"
#include "core/png_encode.h"
#include "core/png_file.h"
#include "core/tasks.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

uint32_t BE32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// The colour-table index of pixel x of a row of a 1-, 4- or 8-bit converted image.
int32_t ConvertedIndex(const uint8_t* row, int32_t bits, int32_t x)
{
    switch (bits) {
    case 8: return row[x];
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default: return (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

// Pixel x of a row of the converted image, through its palette.
Pixel ConvertedPixel(const uint8_t* row, int32_t bits, int32_t x)
{
    if (bits == 24)
        return Pixel{row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
    return ConvertedPaletteEntry(ConvertedIndex(row, bits, x));
}

// The colour-table entries the converted image's pixels use, in ascending order.
std::vector<int32_t> UsedEntries()
{
    BitmapInfoHeader h = ConvertedHeader();
    std::vector<bool> used(256, false);
    for (int32_t y = 0; y < h.height; ++y)
        for (int32_t x = 0; x < h.width; ++x)
            used[ConvertedIndex(CaptureBuffer.ConvertedPixels + size_t(y) * RowStride(h.width, h.bits), h.bits, x)] = true;
    std::vector<int32_t> entries;
    for (int32_t i = 0; i < 256; ++i)
        if (used[i])
            entries.push_back(i);
    return entries;
}

// The converted image as 8-bit RGB, top row first: what a decoder must give back.
std::vector<uint8_t> ConvertedRgb()
{
    BitmapInfoHeader h = ConvertedHeader();
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(h.width) * h.height * 3);
    for (int32_t y = 0; y < h.height; ++y) {
        const uint8_t* row = CaptureBuffer.ConvertedPixels + size_t(h.height - 1 - y) * RowStride(h.width, h.bits);
        for (int32_t x = 0; x < h.width; ++x) {
            Pixel p = ConvertedPixel(row, h.bits, x);
            rgb.push_back(p.red);
            rgb.push_back(p.green);
            rgb.push_back(p.blue);
        }
    }
    return rgb;
}

// Header, colour table and pixels of the converted capture, to see that nothing changed them.
std::vector<uint8_t> ConvertedBytesOfCapture()
{
    BitmapInfoHeader h = ConvertedHeader();
    std::vector<uint8_t> bytes(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + InfoHeaderSize + PaletteSize(h.bits));
    bytes.insert(bytes.end(), CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + h.imageSize);
    return bytes;
}

// Noise, a small repeating tile and gradients side by side, so that every filter type, matches
// across rows and bands, and every bit position of the packed modes get their turn.
Pixel TestColour(int32_t x, int32_t y)
{
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    static const Pixel tile[5] = {{255, 255, 255}, {0, 0, 0}, {192, 192, 192}, {0, 0, 128}, {200, 100, 50}};
    switch ((x / 7 + y / 5) % 3) {
    case 0: return Pixel{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16)};
    case 1: return tile[(x % 5 + y % 3) % 5];
    default: return Pixel{uint8_t(x * 4), uint8_t(y * 8), uint8_t((x + y) * 2)};
    }
}

void StorePatternSource(int32_t width, int32_t height)
{
    std::vector<Pixel> pixels(size_t(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = TestColour(x, y);
    StoreSource(width, height, pixels);
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
    bool crcValid;
};

// The chunks of a PNG file; empty when the signature is wrong or a chunk runs past the end.
std::vector<Chunk> ChunksOf(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        return {};
    std::vector<Chunk> chunks;
    for (size_t at = 8; at < file.size();) {
        if (file.size() - at < 12)
            return {};
        uint32_t length = BE32(&file[at]);
        if (file.size() - at - 12 < length)
            return {};
        Chunk c;
        c.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        c.data.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        c.crcValid = crc32(0, &file[at + 4], length + 4) == BE32(&file[at + 8 + length]);
        chunks.push_back(c);
        at += 12 + length;
    }
    return chunks;
}

// A PLTE chunk must hold the colours of the entries the converted pixels use, in the table's order.
void ExpectUsedEntries(const Chunk& plte)
{
    std::vector<Pixel> found, want;
    for (size_t i = 0; i + 2 < plte.data.size(); i += 3)
        found.push_back(Pixel{plte.data[i], plte.data[i + 1], plte.data[i + 2]});
    for (int32_t entry : UsedEntries())
        want.push_back(ConvertedPaletteEntry(entry));
    EXPECT_EQ(found, want);
}

std::vector<std::string> TypesOf(const std::vector<Chunk>& chunks)
{
    std::vector<std::string> types;
    for (const Chunk& c : chunks)
        if (types.empty() || types.back() != c.type || c.type != "IDAT")
            types.push_back(c.type);
    return types;
}

// The IDAT data inflated (zlib header and Adler-32 checked); empty when it is no complete stream.
std::vector<uint8_t> Inflated(const std::vector<Chunk>& chunks, size_t expected)
{
    std::vector<uint8_t> stream;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT")
            stream.insert(stream.end(), c.data.begin(), c.data.end());
    std::vector<uint8_t> raw(expected + 1);
    uLongf length = uLongf(raw.size());
    if (uncompress(raw.data(), &length, stream.data(), uLong(stream.size())) != Z_OK || length != expected)
        return {};
    raw.resize(length);
    return raw;
}

// Output of a command and whether it exited with 0.
bool RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, n);
    return pclose(pipe) == 0;
}

class PngFileTest : public FileWriterTest {
protected:
    void SetUp() override
    {
        FileWriterTest::SetUp();
        savedTasks = TaskLayer;
    }
    void TearDown() override
    {
        ObtainPngMemory = DefaultObtainPngMemory;
        PngBandBytes = DefaultPngBandBytes;
        TaskLayer = savedTasks;
        FileWriterTest::TearDown();
    }

    // ImageMagick's decoding of each file as 8-bit RGB, top row first, in one run of convert. Its
    // policy limits widths to 16K pixels; a policy beside the files lifts that for the 65535-wide case.
    std::vector<std::vector<uint8_t>> DecodeWithImageMagick(const std::vector<std::string>& files)
    {
        std::ofstream(PathOf("policy.xml")) << "<policymap><policy domain=\"resource\" name=\"width\" "
                                               "value=\"128KP\"/></policymap>\n";
        std::string command = "MAGICK_CONFIGURE_PATH='" + folder + "' convert";
        for (const std::string& f : files)
            command += " '" + f + "'";
        command += " -depth 8 +adjoin 'rgb:" + folder + "/decoded-%d.rgb'";
        std::string output;
        EXPECT_TRUE(RunCommand(command, &output)) << output;
        std::vector<std::vector<uint8_t>> decoded;
        for (size_t i = 0; i < files.size(); ++i)
            decoded.push_back(ReadWholeFile(folder + "/decoded-" + std::to_string(i) + ".rgb"));
        return decoded;
    }

    TaskLayerRecord savedTasks;
};

struct Written {
    std::string path;
    std::string what;
    std::vector<uint8_t> rgb;
};

// The checksums: the CRC's standard check value, an empty run and IEND's well-known CRC; both against
// zlib's on noise, also when the bytes come in pieces, and Adler-32 joined from two runs (the bands).
TEST(PngChecksums, AgreeWithTheStandardAndWithZlib)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(PngCrc(0, digits, sizeof digits), 0xCBF43926u);
    EXPECT_EQ(PngCrc(0, digits, 0), 0u);
    const uint8_t iend[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(PngCrc(0, iend, sizeof iend), 0xAE426082u);
    EXPECT_EQ(PngAdler(1, digits, sizeof digits), 0x091E01DEu);
    // Runs of 0xFF longer than one reduction step of the sums, where they come closest to overflowing.
    std::vector<uint8_t> noise(20000);
    uint32_t h = 1;
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = i < 12000 ? 0xFF : uint8_t((h = h * 1103515245u + 12345u) >> 23);
    const uint32_t crc = uint32_t(crc32(0, noise.data(), uInt(noise.size())));
    const uint32_t adler = uint32_t(adler32(1, noise.data(), uInt(noise.size())));
    EXPECT_EQ(PngCrc(0, noise.data(), noise.size()), crc);
    EXPECT_EQ(PngAdler(1, noise.data(), noise.size()), adler);
    for (size_t cut : {size_t(0), size_t(1), size_t(5552), size_t(7000), size_t(19999), noise.size()}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(PngCrc(PngCrc(0, noise.data(), cut), noise.data() + cut, noise.size() - cut), crc);
        EXPECT_EQ(PngAdlerJoined(PngAdler(1, noise.data(), cut), PngAdler(1, noise.data() + cut, noise.size() - cut),
                                 noise.size() - cut),
                  adler);
    }
    // Adler-32 goes sixteen bytes a step: runs that end just before, on and after a step and a
    // reduction of the sums, from unaligned starts, continued from a sum other than 1.
    for (size_t start : {size_t(1), size_t(3), size_t(11990)})
        for (size_t length : {size_t(15), size_t(16), size_t(17), size_t(5535), size_t(5536), size_t(5553), size_t(8000)}) {
            SCOPED_TRACE(::testing::Message() << start << " + " << length);
            const uint32_t before = uint32_t(adler32(1, noise.data(), uInt(start)));
            EXPECT_EQ(PngAdler(before, noise.data() + start, length),
                      uint32_t(adler32(before, noise.data() + start, uInt(length))));
        }
}

TEST_F(PngFileTest, EveryModeAndAwkwardSizeDecodesToTheConvertedImage)
{
    std::vector<std::pair<int32_t, int32_t>> sizes = {{1, 1}, {65535, 1}, {97, 41}, {2000, 600}};
    for (int32_t width = 1; width <= 33; ++width)
        sizes.push_back({width, 3});
    std::vector<Written> files;
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode)
        for (const auto& size : sizes) {
            StorePatternSource(size.first, size.second);
            ASSERT_EQ(ConvertCapture(0, 0, size.first, size.second, mode), 0);
            Written w;
            w.what = std::to_string(size.first) + "x" + std::to_string(size.second) + " " + ColorModeName(mode);
            w.path = PathOf(std::to_string(files.size()) + ".png");
            ASSERT_EQ(Reported(WritePngFile(w.path.c_str())), 0) << w.what;
            w.rgb = ConvertedRgb();
            files.push_back(w);
        }
    EXPECT_TRUE(RecordedWarnings().empty());

    std::string command = "pngcheck -q", output;
    for (const Written& w : files)
        command += " '" + w.path + "'";
    EXPECT_TRUE(RunCommand(command, &output)) << output;

    std::vector<std::string> paths;
    for (const Written& w : files)
        paths.push_back(w.path);
    std::vector<std::vector<uint8_t>> decoded = DecodeWithImageMagick(paths);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_TRUE(decoded[i] == files[i].rgb) << files[i].what << ": " << decoded[i].size() << " bytes decoded, "
                                                << files[i].rgb.size() << " expected";
}

TEST_F(PngFileTest, HeaderPaletteAndRowsAsTheModeAsks)
{
    struct {
        int32_t mode;
        uint8_t depth, colourType;
        bool palette;            // a PLTE chunk of the entries the pixels use, in their order
        bool filtered;           // rows may use filters other than None
    } const cases[] = {
        {ModeGrayscale, 8, 0, false, true},
        {Mode1Bit, 1, 3, true, false},
        {Mode4Bit, 4, 3, true, false},
        {Mode8Bit, 8, 3, true, false},
        {Mode24Bit, 8, 2, false, true},
    };
    const int32_t width = 150, height = 70;
    StorePatternSource(width, height);
    for (const auto& c : cases) {
        SCOPED_TRACE(ColorModeName(c.mode));
        ASSERT_EQ(ConvertCapture(0, 0, width, height, c.mode), 0);
        std::string path = PathOf("header.png");
        ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
        std::vector<Chunk> chunks = ChunksOf(ReadWholeFile(path));
        ASSERT_FALSE(chunks.empty());
        for (const Chunk& chunk : chunks)
            EXPECT_TRUE(chunk.crcValid) << chunk.type;
        std::vector<std::string> order = {"IHDR", "IDAT", "IEND"};
        if (c.palette)
            order.insert(order.begin() + 1, "PLTE");
        EXPECT_EQ(TypesOf(chunks), order);

        const std::vector<uint8_t>& ihdr = chunks[0].data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(BE32(&ihdr[0]), uint32_t(width));
        EXPECT_EQ(BE32(&ihdr[4]), uint32_t(height));
        EXPECT_EQ(std::vector<uint8_t>(ihdr.begin() + 8, ihdr.end()),
                  (std::vector<uint8_t>{c.depth, c.colourType, 0, 0, 0}));
        if (c.palette) {
            const std::vector<int32_t> used = UsedEntries();
            const std::vector<uint8_t>& plte = chunks[1].data;
            ASSERT_EQ(plte.size(), used.size() * 3);
            for (size_t i = 0; i < used.size(); ++i)
                EXPECT_EQ((Pixel{plte[i * 3], plte[i * 3 + 1], plte[i * 3 + 2]}), ConvertedPaletteEntry(used[i]))
                    << "entry " << i;
        }

        // The filter byte of every row: indexed rows unfiltered, grey and RGB rows chosen per row.
        size_t rowBytes = (size_t(width) * ColorModeBits(c.mode) + 7) / 8;
        std::vector<uint8_t> raw = Inflated(chunks, (rowBytes + 1) * height);
        ASSERT_FALSE(raw.empty()) << "IDAT is not one complete zlib stream of the rows";
        std::vector<int> used(5, 0);
        for (int32_t y = 0; y < height; ++y) {
            uint8_t filter = raw[y * (rowBytes + 1)];
            ASSERT_LT(filter, 5);
            ++used[filter];
        }
        EXPECT_EQ(used[0] == height, !c.filtered);
        if (c.filtered) {
            EXPECT_GE(std::count_if(used.begin(), used.end(), [](int n) { return n > 0; }), 2);
        }
    }
}

// A filtered row read back: the filter byte, the raw row (above it `prior`) and the sum of magnitudes
// that the filter's output has, which the encoder must have found smallest.
uint32_t FilterSum(int filter, const std::vector<uint8_t>& row, const std::vector<uint8_t>& prior, size_t d)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        int a = i >= d ? row[i - d] : 0, b = prior[i], c = i >= d ? prior[i - d] : 0;
        int predictor = 0;
        switch (filter) {
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: {
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            break;
        }
        default: break;
        }
        int v = (row[i] - predictor) & 255;
        sum += uint32_t(v < 128 ? v : 256 - v);
    }
    return sum;
}

// Every grey and RGB row takes the filter of the smallest sum, the lower type on a tie. The rows are
// grey (the same bytes in both modes) and made so that each filter wins somewhere: noise, the same
// noise again (Up), black (None, tied with Sub), a ramp (Sub, tied with Paeth), the ramp raised
// (Paeth), and a row that is the average of its left and upper neighbours (Average).
TEST_F(PngFileTest, EachRowTakesTheFilterOfTheSmallestSum)
{
    const int32_t width = 61, height = 60;   // a width that leaves a tail to every vector loop
    for (int32_t mode : {ModeGrayscale, Mode24Bit}) {
        SCOPED_TRACE(ColorModeName(mode));
        // Each channel on its own; the noise is coloured for RGB, so that it has more than 256 colours.
        std::vector<Pixel> pixels(size_t(width) * height);
        std::vector<int> above(size_t(width) * 3, 0), values(size_t(width) * 3, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t i = 0; i < width * 3; ++i) {
                const int32_t x = i / 3;
                const Pixel noise = TestColour(x, y);
                switch (y % 6) {
                case 0: values[i] = mode == Mode24Bit ? (i % 3 == 0 ? noise.red : i % 3 == 1 ? noise.green : noise.blue) : noise.red; break;
                case 1: values[i] = above[i]; break;
                case 2: values[i] = 0; break;
                case 3: values[i] = x * 3; break;
                case 4: values[i] = x * 3 + 40; break;
                default: values[i] = ((x > 0 ? values[i - 3] : 0) + above[i]) / 2; break;
                }
            }
            for (int32_t x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = Pixel{uint8_t(values[x * 3]), uint8_t(values[x * 3 + 1]), uint8_t(values[x * 3 + 2])};
            above = values;
        }
        StoreSource(width, height, pixels);
        ASSERT_EQ(ConvertCapture(0, 0, width, height, mode), 0);
        const size_t d = mode == Mode24Bit ? 3 : 1, rowBytes = size_t(width) * d;
        PngBlock png;
        ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
        const std::vector<uint8_t> raw = Inflated(ChunksOf(std::vector<uint8_t>(png.bytes, png.bytes + png.size)),
                                                  (rowBytes + 1) * height);
        std::free(png.bytes);
        ASSERT_FALSE(raw.empty());
        const std::vector<uint8_t> rgb = ConvertedRgb();
        std::vector<uint8_t> prior(rowBytes, 0);
        std::vector<int> chosen(5, 0);
        for (int32_t y = 0; y < height; ++y) {
            std::vector<uint8_t> row(rowBytes);
            for (size_t i = 0; i < rowBytes; ++i)   // grey rows: one byte of each RGB triple
                row[i] = rgb[(size_t(y) * width) * 3 + (d == 3 ? i : i * 3)];
            int filter = raw[y * (rowBytes + 1)];
            ASSERT_LT(filter, 5);
            ++chosen[filter];
            uint32_t sums[5];
            for (int f = 0; f < 5; ++f)
                sums[f] = FilterSum(f, row, prior, d);
            for (int f = 0; f < 5; ++f)
                EXPECT_TRUE(f < filter ? sums[f] > sums[filter] : sums[f] >= sums[filter])
                    << "row " << y << ": filter " << filter << " sum " << sums[filter] << ", filter " << f << " sum " << sums[f];
            prior = row;
        }
        for (int f = 0; f < 5; ++f)
            EXPECT_GT(chosen[f], 0) << "filter " << f << " never won";
    }
}

// PLTE holds only the entries the pixels use; the unused low bits of a row's last byte and the pad
// bytes are no pixels. A 24-bit image stays RGB however few its colours. Every file decodes to the
// converted image.
TEST_F(PngFileTest, ThePaletteHoldsTheColoursInUse)
{
    const Pixel white{255, 255, 255}, red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
    struct Case {
        const char* what;
        int32_t mode, width, height;
        std::vector<Pixel> pixels;   // repeated over the image, row by row
        uint8_t colourType;
        size_t entries;              // of PLTE, when the file is indexed
    } const cases[] = {
        // Width 9 at 1 bit and 5 at 4 bits leave unused low bits (zero, black's index) in each row.
        {"1 bit, white only", Mode1Bit, 9, 3, {white}, 3, 1},
        {"1 bit, black only", Mode1Bit, 9, 3, {black}, 3, 1},
        {"4 bit, red and blue", Mode4Bit, 5, 3, {red, blue, blue}, 3, 2},
        {"4 bit, red only in the last column", Mode4Bit, 5, 2, {white, white, white, white, red}, 3, 2},
        {"8 bit, two entries", Mode8Bit, 7, 2, {blue, white}, 3, 2},
        {"24 bit, three colours", Mode24Bit, 6, 4, {white, blue, red}, 2, 0},
    };
    std::vector<std::string> paths;
    std::vector<std::vector<uint8_t>> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Pixel> pixels(size_t(c.width) * c.height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = c.pixels[i % c.pixels.size()];
        StoreSource(c.width, c.height, pixels);
        ASSERT_EQ(ConvertCapture(0, 0, c.width, c.height, c.mode), 0);
        std::string path = PathOf(std::to_string(paths.size()) + ".png");
        ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
        std::vector<Chunk> chunks = ChunksOf(ReadWholeFile(path));
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].data[9], c.colourType);
        EXPECT_EQ(chunks[0].data[8], c.mode == Mode24Bit ? 8 : ColorModeBits(c.mode)) << "bit depth";
        if (c.colourType == 3) {
            ASSERT_EQ(chunks[1].type, "PLTE");
            EXPECT_EQ(chunks[1].data.size(), 3 * c.entries);
            ExpectUsedEntries(chunks[1]);
        }
        paths.push_back(path);
        expected.push_back(ConvertedRgb());
    }
    std::vector<std::vector<uint8_t>> decoded = DecodeWithImageMagick(paths);
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_TRUE(decoded[i] == expected[i]) << cases[i].what;
}

// Indexed rows are compared with the row before in runs of bytes, to find the colours in use and
// to map them: rows that repeat the row before but for one pixel, which moves over the first and
// last bytes of runs, the bytes after the last whole run and the last, partial byte, each time in a
// colour of its own; every other row a copy of the one before. The bands start inside the repeats,
// down to one row a band. PLTE holds the colours in use and every file decodes to the image.
TEST_F(PngFileTest, IndexedRowsThatRepeatTheRowBeforeKeepEachChange)
{
    const int32_t width = 301, height = 160;   // 1 bit: 38 bytes a row, 4 bits 151, 8 bits 301
    const int32_t places[] = {0, 31, 32, 63, 64, 255, 256, 287, 288, 300};
    const Pixel background{255, 255, 255};
    const Pixel colours[] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {0, 128, 0}, {255, 255, 0}, {128, 0, 128}};
    std::vector<Pixel> pixels(size_t(width) * height, background);
    for (int32_t y = 0; y < height; ++y) {
        Pixel* row = &pixels[size_t(y) * width];
        if (y % 2 == 1) {
            std::copy(row - width, row, row);
            continue;
        }
        const int32_t change = y / 2;
        row[places[change % 10]] = colours[change % 6];
    }
    StoreSource(width, height, pixels);
    std::vector<std::string> paths;
    std::vector<std::vector<uint8_t>> expected;
    for (int32_t mode : {Mode1Bit, Mode4Bit, Mode8Bit}) {
        ASSERT_EQ(ConvertCapture(0, 0, width, height, mode), 0);
        const uint32_t span = (uint32_t(width) * ColorModeBits(mode) + 7) / 8 + 1;
        for (uint32_t bandBytes : {uint32_t(DefaultPngBandBytes), 1u, 5 * span}) {
            SCOPED_TRACE(::testing::Message() << ColorModeName(mode) << ", " << bandBytes << " bytes a band");
            PngBandBytes = bandBytes;
            std::string path = PathOf(std::to_string(paths.size()) + ".png");
            ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
            std::vector<Chunk> chunks = ChunksOf(ReadWholeFile(path));
            ASSERT_GE(chunks.size(), 3u);
            ASSERT_EQ(chunks[1].type, "PLTE");
            ExpectUsedEntries(chunks[1]);
            paths.push_back(path);
            expected.push_back(ConvertedRgb());
        }
    }
    std::vector<std::vector<uint8_t>> decoded = DecodeWithImageMagick(paths);
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_TRUE(decoded[i] == expected[i]) << paths[i];
}

TEST_F(PngFileTest, OnlyTheExactGreyRampBecomesGreyscale)
{
    StorePatternSource(40, 6);
    ASSERT_EQ(ConvertCapture(0, 0, 40, 6, ModeGrayscale), 0);
    // One entry off the ramp: the image must keep that colour, so it is written as indexed colour.
    uint8_t* entry = CaptureBuffer.ConvertedInfo + InfoHeaderSize + 4 * CaptureBuffer.ConvertedPixels[0];
    entry[0] ^= 1;
    std::string path = PathOf("ramp.png");
    ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
    std::vector<Chunk> chunks = ChunksOf(ReadWholeFile(path));
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].data[9], 3) << "indexed colour";
    EXPECT_EQ(chunks[1].type, "PLTE");
    EXPECT_TRUE(DecodeWithImageMagick({path})[0] == ConvertedRgb());
}

TEST_F(PngFileTest, PhysCarriesTheBitmapResolution)
{
    struct { int32_t row; float customWidth, customHeight; int32_t horizontal, vertical; } cases[] = {
        {4, 0, 0, 3200, 3200},                   // the 32 x 24 cm row
        {2, 0, 0, 3878, 3878},                   // 26.4 x 19.8 cm: 3878.79 truncated
        {MonitorRowCustom, 20.48f, 30.72f, 5000, 2500},
        {MonitorRowIgnore, 0, 0, 0, 0},          // no resolution: no chunk
        {MonitorRowCustom, 20.48f, 0.0f, 5000, 0},  // one unknown axis: no chunk either
    };
    StorePatternSource(3, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row);
        Settings.OptMon = c.row;
        Settings.OptMonW = c.customWidth;
        Settings.OptMonH = c.customHeight;
        ASSERT_EQ(ConvertCapture(0, 0, 3, 2, Mode4Bit), 0);
        std::string png = PathOf("res.png"), bmp = PathOf("res.bmp");
        ASSERT_EQ(Reported(WritePngFile(png.c_str())), 0);
        ASSERT_EQ(Reported(WriteBitmapFile(bmp.c_str())), 0);
        std::vector<uint8_t> bitmap = ReadWholeFile(bmp);
        ASSERT_EQ(int32_t(GetLE32(&bitmap[FileHeaderSize + InfoOffsetXPelsPerMeter])), c.horizontal);
        ASSERT_EQ(int32_t(GetLE32(&bitmap[FileHeaderSize + InfoOffsetYPelsPerMeter])), c.vertical);

        std::vector<Chunk> chunks = ChunksOf(ReadWholeFile(png));
        auto phys = std::find_if(chunks.begin(), chunks.end(), [](const Chunk& k) { return k.type == "pHYs"; });
        if (c.horizontal > 0 && c.vertical > 0) {
            ASSERT_NE(phys, chunks.end());
            ASSERT_EQ(phys->data.size(), 9u);
            EXPECT_EQ(BE32(&phys->data[0]), uint32_t(c.horizontal));
            EXPECT_EQ(BE32(&phys->data[4]), uint32_t(c.vertical));
            EXPECT_EQ(phys->data[8], 1) << "unit: metre";
            EXPECT_LT(phys - chunks.begin(), 3) << "before the image data";
        } else {
            EXPECT_EQ(phys, chunks.end());
        }
    }
}

// Runs the tasks last to first, and remembers how many there were.
int32_t TasksSeen = 0;
void RunTasksBackwards(TaskProc proc, void* const* tasks, int32_t count)
{
    TasksSeen = count;
    for (int32_t i = count - 1; i >= 0; --i)
        proc(tasks[i]);
}

TEST_F(PngFileTest, TheFileDoesNotDependOnThreadsOrTheirOrder)
{
    StorePatternSource(1500, 500);
    for (int32_t mode : {Mode24Bit, Mode8Bit}) {
        SCOPED_TRACE(ColorModeName(mode));
        ASSERT_EQ(ConvertCapture(0, 0, 1500, 500, mode), 0);
        std::vector<std::vector<uint8_t>> results;
        for (TaskLayerRecord layer : {savedTasks, TaskLayerRecord{RunTasksInOrder}, TaskLayerRecord{RunTasksBackwards}}) {
            TaskLayer = layer;
            PngBlock png;
            ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
            results.emplace_back(png.bytes, png.bytes + png.size);
            std::free(png.bytes);
        }
        EXPECT_GT(TasksSeen, 1) << "the image is meant to span several bands";
        EXPECT_TRUE(results[0] == results[1]);
        EXPECT_TRUE(results[0] == results[2]);
        const std::vector<Chunk> chunks = ChunksOf(results[0]);
        ASSERT_FALSE(chunks.empty());
        EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](const Chunk& k) { return k.type == "IDAT"; }), TasksSeen)
            << "one IDAT chunk per band";
    }
}

TEST_F(PngFileTest, EncoderRefusesWhatItCannotEncode)
{
    StorePatternSource(4, 4);
    ASSERT_EQ(ConvertCapture(0, 0, 4, 4, Mode24Bit), 0);
    std::vector<uint8_t> info(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedInfo + InfoHeaderSize);
    struct { int offset; uint32_t value; } const cases[] = {
        {InfoOffsetBits, 32}, {InfoOffsetBits, 16}, {InfoOffsetBits, 0},
        {InfoOffsetWidth, 0}, {InfoOffsetWidth, 65536}, {InfoOffsetHeight, 0},
        {InfoOffsetHeight, uint32_t(-4)},   // top-down rows
        {InfoOffsetCompression, 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = info;
        if (c.offset == InfoOffsetBits)
            PutLE16(&bad[c.offset], uint16_t(c.value));
        else
            PutLE32(&bad[c.offset], c.value);
        PngBlock png = {nullptr, 0};
        EXPECT_EQ(EncodePng(bad.data(), CaptureBuffer.ConvertedPixels, &png), -2) << c.offset << " = " << c.value;
        EXPECT_EQ(png.bytes, nullptr);
    }
    PngBlock png;
    EXPECT_EQ(EncodePngAtLevel(info.data(), CaptureBuffer.ConvertedPixels, 10, &png), -2);
}

// However small the bands, their chunks hold one zlib stream of exactly the rows of one band.
TEST_F(PngFileTest, SmallBandsGiveTheSameRowsInMoreChunks)
{
    const int32_t width = 150, height = 200;   // 90 KB of rows: more than deflate's window
    StorePatternSource(width, height);
    ASSERT_EQ(ConvertCapture(0, 0, width, height, Mode24Bit), 0);
    const size_t span = size_t(width) * 3 + 1;
    PngBlock png;
    ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
    const std::vector<uint8_t> rows = Inflated(ChunksOf(std::vector<uint8_t>(png.bytes, png.bytes + png.size)), span * height);
    std::free(png.bytes);
    ASSERT_FALSE(rows.empty());
    // One row a band, three rows a band, and bands longer than the window; the later bands of each
    // take their dictionary from the last 32 KB of many rows before them.
    struct { uint32_t bandBytes; int32_t bands; } const cases[] = {{1, height}, {3 * 451, 67}, {40000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bandBytes << " bytes a band");
        PngBandBytes = c.bandBytes;
        ASSERT_EQ(EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png), 0);
        const std::vector<Chunk> chunks = ChunksOf(std::vector<uint8_t>(png.bytes, png.bytes + png.size));
        std::free(png.bytes);
        EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](const Chunk& k) { return k.type == "IDAT"; }), c.bands);
        EXPECT_TRUE(Inflated(chunks, span * height) == rows);
    }
}

// Wraps the real layer: every write stores only `kept` bytes and reports that, as a full disk does.
struct ShortWrite {
    static uint32_t kept;
    static FileLayerRecord real;
    static uint32_t Write(OutputFile file, const void* bytes, uint32_t count)
    {
        return real.write(file, bytes, kept < count ? kept : count);
    }
    static uint32_t LastError() { return ENOSPC; }
};
uint32_t ShortWrite::kept = 0;
FileLayerRecord ShortWrite::real;

// The PNG goes through the bitmap's writing sequence: the same messages, and the old file survives.
TEST_F(PngFileTest, FailedWritesKeepTheOldFileAndSayWhy)
{
    StorePatternSource(30, 20);
    ASSERT_EQ(ConvertCapture(0, 0, 30, 20, Mode24Bit), 0);
    const std::string path = PathOf("short.png"), old = "the picture saved before";
    for (uint32_t kept : {0u, 1u, 100u}) {
        SCOPED_TRACE(::testing::Message() << kept << " bytes written");
        std::ofstream(path, std::ios::binary) << old;
        ClearRecordedWarnings();
        ShortWrite::real = savedLayer;
        ShortWrite::kept = kept;
        FileLayer.write = ShortWrite::Write;
        FileLayer.lastError = ShortWrite::LastError;
        EXPECT_EQ(Reported(WritePngFile(path.c_str())), -3);
        EXPECT_EQ(RecordedWarnings(),
                  (std::vector<std::string>{"Write error!\n" + path + "\n" + std::strerror(ENOSPC) + "."}));
        EXPECT_EQ(ReadWholeText(path), old);
        EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"short.png"})) << "the temporary file is removed";
        EXPECT_TRUE(HasCapture());
    }
    FileLayer = savedLayer;
    ClearRecordedWarnings();
    std::string missing = folder + "/no such folder/100% sure.png";
    EXPECT_EQ(Reported(WritePngFile(missing.c_str())), -2);
    EXPECT_EQ(RecordedWarnings(),
              (std::vector<std::string>{"Couldn't create file:\n" + missing + "\n" + std::strerror(ENOENT) + "."}));
}

TEST_F(PngFileTest, ReplacesALongerFileCompletely)
{
    std::string path = PathOf("replace.png");
    std::ofstream(path) << std::string(100000, 'x');
    StorePatternSource(2, 2);
    ASSERT_EQ(ConvertCapture(0, 0, 2, 2, Mode1Bit), 0);
    ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
    std::vector<uint8_t> file = ReadWholeFile(path);
    std::vector<Chunk> chunks = ChunksOf(file);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.back().type, "IEND") << "nothing of the old file after the end";
    EXPECT_LT(file.size(), 200u);
}

// Test allocator for the encoder: fails the n-th request (1-based; 0 never) and counts them.
struct PngMemoryProbe {
    static int failOn;
    static int requests;
    static void* Obtain(size_t bytes)
    {
        if (++requests == failOn)
            return nullptr;
        return std::malloc(bytes);
    }
};
int PngMemoryProbe::failOn = 0;
int PngMemoryProbe::requests = 0;

TEST_F(PngFileTest, RunningOutOfMemoryAnywhereKeepsFileAndCapture)
{
    // Several bands, so the requests of every band and of the joining are among them; in order, so
    // the n-th request is the same in every run.
    StorePatternSource(700, 500);
    ASSERT_EQ(ConvertCapture(0, 0, 700, 500, Mode24Bit), 0);
    std::vector<uint8_t> capture = ConvertedBytesOfCapture();
    TaskLayer.run = RunTasksInOrder;
    ObtainPngMemory = PngMemoryProbe::Obtain;
    std::string path = PathOf("memory.png");

    PngMemoryProbe::failOn = 0;
    PngMemoryProbe::requests = 0;
    ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
    const std::vector<uint8_t> good = ReadWholeFile(path);
    const int requests = PngMemoryProbe::requests;
    ASSERT_GT(requests, 1);

    std::ofstream(path) << "the earlier file";
    for (int n = 1; n <= requests; ++n) {
        SCOPED_TRACE(::testing::Message() << "request " << n << " of " << requests << " fails");
        ClearRecordedWarnings();
        PngMemoryProbe::failOn = n;
        PngMemoryProbe::requests = 0;
        EXPECT_EQ(Reported(WritePngFile(path.c_str())), PngOutOfMemory);
        EXPECT_EQ(RecordedWarnings(), (std::vector<std::string>{"Not enough memory to write the PNG file:\n" + path +
                                                                "\nSave the capture as a bitmap (.BMP) instead."}));
        EXPECT_EQ(ReadWholeText(path), "the earlier file");
        EXPECT_TRUE(ConvertedBytesOfCapture() == capture);
    }
    // And it still works afterwards, giving the same file.
    ClearRecordedWarnings();
    PngMemoryProbe::failOn = 0;
    ASSERT_EQ(Reported(WritePngFile(path.c_str())), 0);
    EXPECT_TRUE(ReadWholeFile(path) == good);
}

// A converted image the encoder does not take is no memory shortage: the message says what it is.
TEST_F(PngFileTest, AnImageTheEncoderRefusesIsNotReportedAsMemory)
{
    StorePatternSource(8, 4);
    ASSERT_EQ(ConvertCapture(0, 0, 8, 4, Mode8Bit), 0);
    PutLE32(CaptureBuffer.ConvertedInfo + InfoOffsetCompression, 1);
    std::string path = PathOf("refused.png");
    std::ofstream(path) << "the earlier file";
    EXPECT_EQ(Reported(WritePngFile(path.c_str())), -2);
    EXPECT_EQ(RecordedWarnings(),
              (std::vector<std::string>{"Couldn't create file:\n" + path + "\nThe image cannot be stored as PNG."}));
    EXPECT_EQ(ReadWholeText(path), "the earlier file");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"refused.png"}));
}

TEST_F(PngFileTest, NoCaptureWritesNothing)
{
    std::string path = PathOf("none.png");
    EXPECT_EQ(Reported(WritePngFile(path.c_str())), 1);
    EXPECT_TRUE(RecordedWarnings().empty());
    EXPECT_FALSE(Exists(path));
}

}  // namespace
