// Colour conversion: the palette of the mode, then one pass over the region, a row procedure per mode.
#include "core/convert_pixels.h"

#include <cstddef>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/convert_pixels_rows.h"
#include "core/palettes.h"

void ConvertPixels(int32_t x0, int32_t y0, int32_t width, int32_t height, int32_t mode)
{
    if (!IsConvertibleMode(mode))
        return;
    uint8_t* palette = CaptureBuffer.ConvertedInfo + InfoHeaderSize;
    switch (mode) {
    case ModeGrayscale: WriteGreyPaletteTable(palette, 256); break;
    case Mode1Bit: WritePaletteTable(palette, Palette2, 2); break;
    case Mode4Bit: WritePaletteTable(palette, Palette16, 16); break;
    case Mode8Bit: WritePaletteTable(palette, Palette256, 256); break;
    default: break;   // "24 Bit" has no palette
    }

    PixelRowProc convertRow = ConvertPixelRows[mode];
    size_t sourceStride = static_cast<size_t>(SourceWidth()) * 4;
    size_t stride = RowStride(width, ColorMode[mode].bits);
    const uint8_t* source = CaptureBuffer.SourcePixels + static_cast<size_t>(y0) * sourceStride +
                            static_cast<size_t>(x0) * 4;
    uint8_t* out = CaptureBuffer.ConvertedPixels;
    for (int32_t y = 0; y < height; ++y, source += sourceStride, out += stride)
        convertRow(source, out, width);
}
