// Colour conversion: single colours in every palette mode, the cubes' ties and distances, row edge cases.
#include "tests/host/core_fixture.h"

#include <set>

#include "core/color_mode.h"
#include "core/palettes.h"

namespace {

// Index and palette colour are separate fields so that a wrong cube cell and a wrong palette entry
// fail on different lines.
struct SingleColourCase {
    Pixel source;
    // Expected (blue + 5 * green + 2 * red) >> 3. For {200, 100, 50} that is 50 + 500 + 400 = 950,
    // and 950 >> 3 = 118.
    uint8_t grey;
    uint8_t mono;     // 0 black, 1 white
    uint8_t index4;
    Pixel colour4;
    // The 8-bit cube is looked up by the top four bits of a channel, and a cell stands for (v >>
    // 4) * 16 + 16. So 128 falls in cell 8, which stands for 144 and is nearer to 150 than to 128,
    // while 127 falls in cell 7, which stands for exactly 128.
    uint8_t index8;
    Pixel colour8;
};

const SingleColourCase singleColours[] = {
    {{0, 0, 0},       0,   0, 0,  {0, 0, 0},       13,  {17, 17, 17}},
    {{255, 255, 255}, 255, 1, 15, {255, 255, 255}, 255, {255, 255, 255}},
    {{128, 128, 128}, 128, 1, 8,  {128, 128, 128}, 237, {150, 150, 150}},
    {{127, 127, 127}, 127, 0, 8,  {128, 128, 128}, 248, {128, 128, 128}},
    {{192, 192, 192}, 192, 1, 7,  {192, 192, 192}, 188, {204, 204, 204}},
    {{255, 0, 0},     63,  0, 9,  {255, 0, 0},     249, {255, 0, 0}},
    {{0, 0, 64},      8,   0, 0,  {0, 0, 0},       95,  {0, 0, 102}},   // 4-bit tie with entry 4
    {{0, 0, 96},      12,  0, 4,  {0, 0, 128},     95,  {0, 0, 102}},
    {{64, 64, 64},    64,  0, 0,  {0, 0, 0},       19,  {77, 77, 77}},  // 4-bit tie with entry 8
    {{200, 100, 50},  118, 0, 3,  {128, 128, 0},   76,  {204, 102, 51}},
};

// Gets built cubes from CoreTest's suite set-up. Tests declared with plain TEST do not, and have
// to build them themselves.
class ColourTest : public CoreTest {};

// Converts one stored pixel in five modes. The conversions share one output buffer, so the checks
// of a mode must come before the next conversion.
TEST_F(ColourTest, SingleColoursMapToTheExpectedEntries)
{
    for (const SingleColourCase& c : singleColours) {
        SCOPED_TRACE(::testing::Message() << "source " << c.source);
        StoreUniformSource(1, 1, c.source);

        // ASSERT, because the lines below read the buffer that a successful conversion fills.
        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, ModeGrayscale), 0);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], c.grey);
        // The grey palette is the identity ramp, so the stored index is itself the grey level.
        EXPECT_EQ(ConvertedPaletteEntry(c.grey), (Pixel{c.grey, c.grey, c.grey}));

        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode1Bit), 0);
        // The leftmost pixel is the high bit, so a lone white pixel gives 0x80.
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], c.mono ? 0x80 : 0x00);

        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode4Bit), 0);
        // The leftmost pixel takes the high half of the byte. With no second pixel the low half
        // stays 0, so index 9 is stored as 0x90.
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], c.index4 << 4);
        EXPECT_EQ(ConvertedPaletteEntry(c.index4), c.colour4);

        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode8Bit), 0);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], c.index8);
        EXPECT_EQ(ConvertedPaletteEntry(c.index8), c.colour8);

        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], c.source.blue);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[1], c.source.green);
        EXPECT_EQ(CaptureBuffer.ConvertedPixels[2], c.source.red);
    }
}

TEST_F(ColourTest, PalettesAreWrittenBlueGreenRedZero)
{
    // The whole table is compared, whatever index the pixel itself uses, so one black pixel is
    // enough.
    StoreUniformSource(1, 1, {0, 0, 0});
    struct { int32_t mode; const PaletteColor* colours; int32_t count; } tables[] = {
        {Mode1Bit, Palette2, 2}, {Mode4Bit, Palette16, 16}, {Mode8Bit, Palette256, 256},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(ColorModeName(t.mode));
        ASSERT_EQ(ConvertCapture(0, 0, 1, 1, t.mode), 0);
        for (int32_t i = 0; i < t.count; ++i) {
            // Entries of four bytes follow the info header directly: entry 15 starts 60 bytes
            // after it.
            const uint8_t* e = CaptureBuffer.ConvertedInfo + InfoHeaderSize + i * 4;
            ASSERT_EQ(e[0], t.colours[i].blue) << "entry " << i;
            ASSERT_EQ(e[1], t.colours[i].green) << "entry " << i;
            ASSERT_EQ(e[2], t.colours[i].red) << "entry " << i;
            ASSERT_EQ(e[3], 0) << "entry " << i;
        }
    }
    // Grey has no row in the table above. Its expected colours follow from the index alone.
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, ModeGrayscale), 0);
    for (int32_t i = 0; i < 256; ++i)
        ASSERT_EQ(ConvertedPaletteEntry(i), (Pixel{uint8_t(i), uint8_t(i), uint8_t(i)})) << i;
}

// An entry is index * (256 / count), so a ramp with fewer than 256 steps ends below 255: entry 15
// of 16 is 15 * 16 = 240.
TEST(Palettes, GreyPaletteStepsAndDistinctColours)
{
    EXPECT_EQ(GreyPaletteEntry(255, 256).red, 255);
    EXPECT_EQ(GreyPaletteEntry(1, 16).green, 16);
    EXPECT_EQ(GreyPaletteEntry(15, 16).blue, 240);
    EXPECT_EQ(GreyPaletteEntry(1, 2).red, 128);

    // Packs a colour into one integer so that the set can compare it. A repeated colour would be a
    // wasted entry, because the cubes keep the lowest index among equally near ones.
    std::set<uint32_t> seen;
    for (const PaletteColor& c : Palette256)
        seen.insert(uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue);
    EXPECT_EQ(seen.size(), 256u) << "a colour occurs twice in the 256-colour palette";
}

// Recomputes a cube by brute force from the palette alone and checks ties, the worst match, and
// that each cell holds the lowest index among the nearest entries.
struct CubeFigures {
    // Cells with two or more palette entries at the same smallest distance.
    int tiedCells;
    // The greatest of the cells' distances to their nearest entry. It is a squared distance: 14273
    // is about 119 levels.
    int largestSmallest;
};

// The cube has `cells` steps per channel, and cells << shift must be 256 to cover the channel. A
// wrong cell is reported without stopping the scan, so the figures still cover the whole cube.
CubeFigures CheckCube(const uint8_t* cube, int cells, int shift, int offset, const PaletteColor* palette,
                      int entries)
{
    CubeFigures figures = {0, 0};
    for (int r = 0; r < cells; ++r)
        for (int g = 0; g < cells; ++g)
            for (int b = 0; b < cells; ++b) {
                // The colour a cell stands for. Shift 5 with offset 0 gives 0, 32, ... 224; shift
                // 4 with offset 16 gives 16, 32, ... 256, which no longer fits a byte, hence int.
                int cr = (r << shift) + offset, cg = (g << shift) + offset, cb = (b << shift) + offset;
                int smallest = -1, lowest = -1, atSmallest = 0;
                for (int i = 0; i < entries; ++i) {
                    // Plain squared distance, without the channel weights of the grey formula. At
                    // most 3 * 256 * 256 = 196608, so int is wide enough.
                    int d = (cr - palette[i].red) * (cr - palette[i].red) +
                            (cg - palette[i].green) * (cg - palette[i].green) +
                            (cb - palette[i].blue) * (cb - palette[i].blue);
                    // The strict comparison keeps the first of several equal entries, which is the
                    // lowest index. The count restarts at 1 because ties at a larger distance no
                    // longer matter.
                    if (smallest < 0 || d < smallest) {
                        smallest = d;
                        lowest = i;
                        atSmallest = 1;
                    } else if (d == smallest) {
                        ++atSmallest;
                    }
                }
                if (atSmallest > 1)
                    ++figures.tiedCells;
                if (smallest > figures.largestSmallest)
                    figures.largestSmallest = smallest;
                // Red is the most significant part of the index and blue the least: cell 6,3,1 of
                // the 4-bit cube is (6 * 8 + 3) * 8 + 1 = 409.
                int cell = (r * cells + g) * cells + b;
                EXPECT_EQ(cube[cell], lowest) << "cell " << r << "," << g << "," << b;
            }
    return figures;
}

TEST(ColourCubes, FourBitCubeTiesAndLargestDistance)
{
    // Built here so that the test also works when it is run alone.
    BuildColorCubes();
    CubeFigures f = CheckCube(Cube4Bit, 8, 5, 0, Palette16, 16);
    // More than a quarter of the 512 cells are ties, so the lowest-index rule decides much of the
    // 4-bit output. The fixed figures also guard the palette: CheckCube takes it as given and
    // would accept a changed palette with a matching cube.
    EXPECT_EQ(f.tiedCells, 134);
    EXPECT_EQ(f.largestSmallest, 14273);
}

TEST(ColourCubes, EightBitCubeTiesAndLargestDistance)
{
    BuildColorCubes();
    // The offset must match the one the cube was built with. With 0 here, cells would be compared
    // with the neighbours of other colours.
    CubeFigures f = CheckCube(Cube8Bit, 16, 4, 16, Palette256, 256);
    EXPECT_EQ(f.tiedCells, 5);
    EXPECT_EQ(f.largestSmallest, 1683);
}

// Nine is the smallest width that needs a second byte, so a full byte, a partly filled one and
// padding all occur in one row.
TEST_F(ColourTest, OneBitRowOfNinePixels)
{
    // white, black, white, ... : byte 0 = 1010 1010, pixel 8 is white (the high bit of byte 1).
    std::vector<Pixel> row;
    for (int x = 0; x < 9; ++x)
        row.push_back(x % 2 == 0 ? Pixel{255, 255, 255} : Pixel{0, 0, 0});
    StoreSource(9, 1, row);
    ASSERT_EQ(ConvertCapture(0, 0, 9, 1, Mode1Bit), 0);
    const uint8_t* out = CaptureBuffer.ConvertedPixels;
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(out[1], 0x80);  // the seven unfilled low bits are 0
    EXPECT_EQ(out[2], 0);     // pad bytes are cleared, not left as heap contents
    EXPECT_EQ(out[3], 0);
}

TEST_F(ColourTest, OneBitThresholdLiesBetween127And128)
{
    // The weights add up to 8, so greys 127 and 128 give sums of 1016 and 1024, on either side of
    // the limit. Black then white is binary 01, stored from the high bit as 0x40.
    StoreSource(2, 1, {{127, 127, 127}, {128, 128, 128}});
    ASSERT_EQ(ConvertCapture(0, 0, 2, 1, Mode1Bit), 0);
    EXPECT_EQ(CaptureBuffer.ConvertedPixels[0], 0x40);
}

TEST_F(ColourTest, FourBitRowOfThreePixels)
{
    // Palette16 entries 9 (red), 12 (blue), 10 (green).
    StoreSource(3, 1, {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
    ASSERT_EQ(ConvertCapture(0, 0, 3, 1, Mode4Bit), 0);
    const uint8_t* out = CaptureBuffer.ConvertedPixels;
    // Two pixels share a byte, left one high: 9 and 12 give 0x9C. The third pixel, 10, has no
    // partner and gives 0xA0.
    EXPECT_EQ(out[0], 0x9C);
    EXPECT_EQ(out[1], 0xA0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0);
}

TEST_F(ColourTest, TwentyFourBitRowOfOnePixel)
{
    // Three different values, so that any exchange of channels shows.
    StoreUniformSource(1, 1, {0x11, 0x22, 0x33});
    ASSERT_EQ(ConvertCapture(0, 0, 1, 1, Mode24Bit), 0);
    const uint8_t* out = CaptureBuffer.ConvertedPixels;
    EXPECT_EQ(out[0], 0x33);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(out[2], 0x11);
    EXPECT_EQ(out[3], 0);
}

// The white source makes the bytes before the padding non-zero, so pixel data running on into the
// padding would be noticed.
TEST_F(ColourTest, PadBytesAreClearedInEveryModeAndRow)
{
    // Width 5 leaves pad bytes in every mode; several rows show that each row is cleared.
    StoreUniformSource(5, 3, {255, 255, 255});
    // Relies on the convertible modes having consecutive values from ModeGrayscale to Mode24Bit.
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
        SCOPED_TRACE(ColorModeName(mode));
        ASSERT_EQ(ConvertCapture(0, 0, 5, 3, mode), 0);
        int32_t bits = ColorMode[mode].bits;
        uint32_t stride = RowStride(5, bits);
        // Bits rounded up to whole bytes. Five pixels use 1, 3, 5 and 15 bytes at 1, 4, 8 and 24
        // bits.
        uint32_t used = (5 * bits + 7) / 8;
        for (int32_t y = 0; y < 3; ++y)
            for (uint32_t i = used; i < stride; ++i)
                EXPECT_EQ(CaptureBuffer.ConvertedPixels[y * stride + i], 0) << "row " << y << " byte " << i;
    }
}

TEST(ColourModeTable, BitsNamesAndOutOfRangeValues)
{
    // Both arrays are indexed by the mode value, so a mode added to the table needs an entry in
    // each, at the same position.
    const char* names[] = {"Original", "Grayscale", "1 Bit", "4 Bit", "8 Bit", "24 Bit"};
    const int32_t bits[] = {0, 8, 1, 4, 8, 24};
    for (int32_t m = 0; m < ColorModeCount; ++m) {
        EXPECT_STREQ(ColorMode[m].name, names[m]);
        EXPECT_EQ(ColorModeBits(m), bits[m]);
    }
    // One below the range, the first value past it and one far outside. They fall back to the name
    // and bit count of the unconverted mode.
    for (int32_t bad : {-1, 6, 1000}) {
        EXPECT_EQ(ColorModeBits(bad), 0);
        EXPECT_STREQ(ColorModeName(bad), "Original");
        EXPECT_FALSE(IsConvertibleMode(bad));
    }
    // Mode 0 is a valid table row, yet there is nothing to convert to.
    EXPECT_FALSE(IsConvertibleMode(ModeOriginal));
}

}  // namespace

namespace {

// The per-pixel formulas, one pixel at a time, as a reference for the row procedures (which work
// in blocks of pixels with a leftover tail). Widths around the block size catch both paths.
uint8_t ReferenceByte(const std::vector<Pixel>& row, int32_t width, int32_t mode, int32_t byte)
{
    // Eight times the grey level, kept unshifted because the 1-bit limit is applied to this sum.
    auto lum = [&](int32_t x) { return row[x].blue + 5 * row[x].green + 2 * row[x].red; };
    auto cell4 = [&](int32_t x) { return Cube4Bit[(row[x].red >> 5) * 64 + (row[x].green >> 5) * 8 + (row[x].blue >> 5)]; };
    switch (mode) {
    case ModeGrayscale: return uint8_t(lum(byte) >> 3);
    // The limit cannot be applied to the shifted grey value: a sum of 1020 is white here although
    // 1020 >> 3 is 127. Stopping at the width leaves the unused low bits 0.
    case Mode1Bit: {
        uint8_t value = 0;
        for (int32_t x = byte * 8; x < byte * 8 + 8 && x < width; ++x)
            if (lum(x) > 1016)
                value |= uint8_t(0x80 >> (x % 8));
        return value;
    }
    case Mode4Bit:
        // With an odd width the last byte holds one pixel, and its low half must be 0.
        return uint8_t(cell4(byte * 2) << 4 | (byte * 2 + 1 < width ? cell4(byte * 2 + 1) : 0));
    case Mode8Bit:
        return Cube8Bit[(row[byte].red >> 4) * 256 + (row[byte].green >> 4) * 16 + (row[byte].blue >> 4)];
    default: {
        // Byte 4 belongs to pixel 1 and is its green value, as 4 / 3 = 1 and 4 % 3 = 1.
        const Pixel& p = row[byte / 3];
        return byte % 3 == 0 ? p.blue : byte % 3 == 1 ? p.green : p.red;
    }
    }
}

TEST_F(ColourTest, RowsOfEveryWidthMatchThePerPixelFormulas)
{
    // A fixed start value gives the same pixels in each run, so a failure can be repeated.
    uint32_t noise = 99;
    for (int32_t width : {1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 50}) {
        std::vector<Pixel> topDown;
        for (int32_t i = 0; i < width * 3; ++i) {
            // Unsigned overflow wraps by definition. The lowest byte is left out below because the
            // low bits of such a generator repeat after few steps.
            noise = noise * 1664525u + 1013904223u;
            topDown.push_back({uint8_t(noise >> 24), uint8_t(noise >> 16), uint8_t(noise >> 8)});
        }
        StoreSource(width + 3, 3, [&] {
            // Two columns of other colours on the left, one on the right, outside the crop.
            std::vector<Pixel> wide;
            for (int32_t y = 0; y < 3; ++y) {
                wide.push_back({1, 2, 3});
                wide.push_back({4, 5, 6});
                for (int32_t x = 0; x < width; ++x)
                    wide.push_back(topDown[y * width + x]);
                wide.push_back({7, 8, 9});
            }
            return wide;
        }());
        for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
            SCOPED_TRACE(::testing::Message() << "width " << width << ", " << ColorModeName(mode));
            // The crop starts at column 2, so a row procedure that ignored the left edge would
            // output the border colours.
            ASSERT_EQ(ConvertCapture(2, 0, width, 3, mode), 0);
            uint32_t stride = RowStride(width, ColorMode[mode].bits);
            // Pad bytes are left out: they belong to no pixel, and ReferenceByte would index past
            // the row for them.
            uint32_t used = (uint32_t(width) * ColorMode[mode].bits + 7) / 8;
            for (int32_t y = 0; y < 3; ++y) {
                // The image is stored bottom-up, so stored row 0 is row 2 of the top-down pixels.
                std::vector<Pixel> row(topDown.begin() + (2 - y) * width, topDown.begin() + (3 - y) * width);
                for (uint32_t b = 0; b < used; ++b)
                    ASSERT_EQ(CaptureBuffer.ConvertedPixels[y * stride + b], ReferenceByte(row, width, mode, b))
                        << "stored row " << y << " byte " << b;
            }
        }
    }
}

}  // namespace
