// Colour conversion: one pass over the region, one loop per mode so no pixel branches on the mode.
#include "core/convert_pixels.h"

#include <cstddef>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/color_cubes.h"
#include "core/color_mode.h"
#include "core/palettes.h"

// Source pixels are blue, green, red, unused.
static inline int32_t Luminance(const uint8_t* p)
{
    return p[0] + 5 * p[1] + 2 * p[2];
}

static void GreyRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    for (int32_t x = 0; x < width; ++x, src += 4)
        out[x] = static_cast<uint8_t>(Luminance(src) >> 3);
}

static void MonoRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    // 1016 = 127 * 8: (127, 127, 127) stays black, (128, 128, 128) turns white.
    for (int32_t x = 0; x < width; x += 8) {
        int32_t count = width - x < 8 ? width - x : 8;
        uint8_t byte = 0;
        for (int32_t bit = 0; bit < count; ++bit, src += 4)
            if (Luminance(src) > 1016)
                byte |= static_cast<uint8_t>(0x80 >> bit);
        out[x / 8] = byte;
    }
}

static inline uint8_t Index4(const uint8_t* p)
{
    return Cube4Bit[(p[2] >> 5) * 64 + (p[1] >> 5) * 8 + (p[0] >> 5)];
}

static void NibbleRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    int32_t x = 0;
    for (; x + 1 < width; x += 2, src += 8)
        out[x / 2] = static_cast<uint8_t>(Index4(src) << 4 | Index4(src + 4));
    // An odd last pixel fills the high nibble; the low nibble stays 0.
    if (x < width)
        out[x / 2] = static_cast<uint8_t>(Index4(src) << 4);
}

static void IndexRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    for (int32_t x = 0; x < width; ++x, src += 4)
        out[x] = Cube8Bit[(src[2] >> 4) * 256 + (src[1] >> 4) * 16 + (src[0] >> 4)];
}

static void TrueColorRow(const uint8_t* src, uint8_t* out, int32_t width)
{
    for (int32_t x = 0; x < width; ++x, src += 4, out += 3) {
        out[0] = src[0];
        out[1] = src[1];
        out[2] = src[2];
    }
}

void ConvertPixels(int32_t x0, int32_t y0, int32_t width, int32_t height, int32_t mode)
{
    uint8_t* palette = CaptureBuffer.ConvertedInfo + InfoHeaderSize;
    void (*convertRow)(const uint8_t*, uint8_t*, int32_t) = nullptr;
    switch (mode) {
    case ModeGrayscale:
        WriteGreyPaletteTable(palette, 256);
        convertRow = GreyRow;
        break;
    case Mode1Bit:
        WritePaletteTable(palette, Palette2, 2);
        convertRow = MonoRow;
        break;
    case Mode4Bit:
        WritePaletteTable(palette, Palette16, 16);
        convertRow = NibbleRow;
        break;
    case Mode8Bit:
        WritePaletteTable(palette, Palette256, 256);
        convertRow = IndexRow;
        break;
    case Mode24Bit:
        convertRow = TrueColorRow;
        break;
    default:
        return;
    }

    size_t sourceStride = static_cast<size_t>(SourceWidth()) * 4;
    size_t stride = RowStride(width, ColorMode[mode].bits);
    const uint8_t* source = CaptureBuffer.SourcePixels + static_cast<size_t>(y0) * sourceStride +
                            static_cast<size_t>(x0) * 4;
    uint8_t* out = CaptureBuffer.ConvertedPixels;
    for (int32_t y = 0; y < height; ++y, source += sourceStride, out += stride)
        convertRow(source, out, width);
}
