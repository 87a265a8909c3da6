// The vector row procedures against the scalar ones: whole converted blocks, byte for byte, for every mode and many crops.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/convert_pixels.h"
#include "core/convert_pixels_rows.h"
#include "core/tasks.h"

namespace {

const int32_t SourceWidthPx = 3840;

// Blocks come filled with a pattern, so a byte written that should not be shows as a difference.
void* PatternedBlock(size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block != nullptr)
        std::memset(block, 0xAA, bytes);
    return block;
}

uint32_t Noise(uint32_t* state)
{
    *state = *state * 1664525u + 1013904223u;
    return *state >> 8;
}

// One source row of each kind the procedures treat differently: noise; flat runs of many lengths,
// which take the one-cell shortcut or just miss it; runs inside one cube cell whose colours still
// differ; flat runs with one pixel a single cell bit away; greys on both sides of the 1-bit
// threshold; the extreme values that saturate the packs.
void FillRow(uint8_t* row, int32_t kind, uint32_t* state)
{
    uint32_t colour = 0;
    int32_t runLeft = 0;
    int32_t odd = -1;
    uint32_t oddBit = 0;
    for (int32_t x = 0; x < SourceWidthPx; ++x, row += 4) {
        uint32_t n = Noise(state);
        uint32_t pixel = 0;
        switch (kind) {
        case 0:
            pixel = n;
            break;
        case 1:
            if (runLeft-- <= 0) {
                colour = n;
                runLeft = int32_t(Noise(state) % 40);
            }
            pixel = colour;
            break;
        case 2:
            if (runLeft-- <= 0) {
                colour = n & 0xF0F0F0;
                runLeft = int32_t(Noise(state) % 70);
            }
            pixel = colour | (n & 0x0F0F0F);   // same 8-bit and 4-bit cell, other colour
            break;
        case 3:
            if (runLeft-- <= 0) {
                colour = n;
                runLeft = 16 + int32_t(Noise(state) % 24);
                odd = int32_t(Noise(state) % uint32_t(runLeft));
                oddBit = 4 + 8 * (Noise(state) % 3) + Noise(state) % 4;   // bit 4..7 of a component
            }
            pixel = runLeft == odd ? colour ^ (1u << oddBit) : colour;
            break;
        case 4: {
            uint32_t grey = 126 + n % 4;
            pixel = grey * 0x010101u;
            break;
        }
        default:
            pixel = (n & 1 ? 0xFFFFFF : 0) ^ (n & 2 ? 0xFF00FF : 0);
            break;
        }
        row[0] = uint8_t(pixel);
        row[1] = uint8_t(pixel >> 8);
        row[2] = uint8_t(pixel >> 16);
        row[3] = uint8_t(n >> 16);   // the unused byte
    }
}

// Capture blocks filled with a pattern, and every hook the tests change put back however they end.
class PatternedCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildColorCubes(); }

    void SetUp() override { ObtainCaptureBlock = PatternedBlock; }
    void TearDown() override
    {
        ConvertPixelRows = VectorPixelRows;
        ObtainCaptureBlock = DefaultObtainCaptureBlock;
        ClearCapture();
    }
};

class VectorRows : public PatternedCapture {
protected:
    enum { RowKinds = 6, Rows = 2 * RowKinds };

    void SetUp() override
    {
        if (VectorPixelRows == ScalarPixelRows)
            GTEST_SKIP() << "this build has no vector row procedures";
        PatternedCapture::SetUp();
        ASSERT_EQ(ObtainCaptureSource(SourceWidthPx, Rows), 0);
        uint32_t state = 2024;
        for (int32_t y = 0; y < Rows; ++y)
            FillRow(CaptureBuffer.SourcePixels + size_t(y) * SourceWidthPx * 4, y % RowKinds, &state);
    }

    // The converted info block (header and palette) and pixel block, pad bytes included.
    static std::vector<uint8_t> Convert(const PixelRowProc* rows, int32_t left, int32_t width, int32_t mode)
    {
        ConvertPixelRows = rows;
        if (ConvertCapture(left, 0, width, Rows, mode) != 0) {
            ADD_FAILURE() << "conversion failed";
            return {};
        }
        const BitmapInfoHeader header = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
        std::vector<uint8_t> bytes(CaptureBuffer.ConvertedInfo,
                                   CaptureBuffer.ConvertedInfo + InfoHeaderSize + PaletteSize(header.bits));
        bytes.insert(bytes.end(), CaptureBuffer.ConvertedPixels, CaptureBuffer.ConvertedPixels + header.imageSize);
        return bytes;
    }
};

TEST_F(VectorRows, EveryModeAndCropWidthMatchesTheScalarRowsByteForByte)
{
    const int32_t widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 33, 63, 64, 65, SourceWidthPx};
    for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode)
        for (int32_t width : widths) {
            // From the left edge, from an odd column, and ending at the right edge, where a read
            // past the last pixel would leave the source block.
            const int32_t lefts[] = {0, 3, SourceWidthPx - width};
            for (int32_t left : lefts) {
                if (left + width > SourceWidthPx)
                    continue;
                SCOPED_TRACE(::testing::Message() << ColorModeName(mode) << ", width " << width << ", left " << left);
                const std::vector<uint8_t> scalar = Convert(ScalarPixelRows, left, width, mode);
                const std::vector<uint8_t> vector = Convert(VectorPixelRows, left, width, mode);
                ASSERT_EQ(scalar.size(), vector.size());
                size_t first = 0;
                while (first < scalar.size() && scalar[first] == vector[first])
                    ++first;
                ASSERT_EQ(first, scalar.size()) << "first difference at byte " << first << " of "
                                                << scalar.size() << " (info block and palette first)";
            }
        }
}

// A region large enough to go in bands to the worker threads converts as row by row on one thread:
// the bands meet without gap or overlap, wherever the crop lies in the source.
class ConvertInBands : public PatternedCapture {};

TEST_F(ConvertInBands, LargeRegionsMatchTheRowByRowConversion)
{
    const int32_t width = 1920, height = 1090;
    ASSERT_GE(RowBandCount(int64_t(width - 7) * (height - 5), height - 5), 3) << "too small to be cut";
    ASSERT_EQ(ObtainCaptureSource(width, height), 0);
    uint32_t state = 7;
    for (int32_t y = 0; y < height; ++y) {
        std::vector<uint8_t> row(size_t(SourceWidthPx) * 4);
        FillRow(row.data(), y % 6, &state);
        std::memcpy(CaptureBuffer.SourcePixels + size_t(y) * width * 4, row.data(), size_t(width) * 4);
    }
    struct Crop {
        int32_t left, top, width, height;
    } const crops[] = {{0, 0, width, height}, {7, 2, width - 7, height - 5}};
    for (const Crop& crop : crops)
        for (int32_t mode = ModeGrayscale; mode <= Mode24Bit; ++mode) {
            SCOPED_TRACE(::testing::Message() << ColorModeName(mode) << ", crop from " << crop.left << ", " << crop.top);
            ASSERT_EQ(ConvertCapture(crop.left, crop.top, crop.width, crop.height, mode), 0);
            const uint32_t stride = RowStride(crop.width, ColorMode[mode].bits);
            const size_t used = (size_t(crop.width) * size_t(ColorMode[mode].bits) + 7) / 8;
            std::vector<uint8_t> expected(used + 64);
            int32_t wrongRows = 0;
            for (int32_t y = 0; y < crop.height; ++y) {
                // Output row y is source row (height - top - crop height) + y, counted from the bottom.
                const uint8_t* source =
                    CaptureBuffer.SourcePixels + (size_t(height - crop.top - crop.height + y) * width + crop.left) * 4;
                ScalarPixelRows[mode](source, expected.data(), crop.width);
                if (std::memcmp(expected.data(), CaptureBuffer.ConvertedPixels + size_t(y) * stride, used) != 0)
                    ++wrongRows;
            }
            EXPECT_EQ(wrongRows, 0);
        }
}

}  // namespace
