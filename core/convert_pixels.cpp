// Colour conversion: the palette of the mode, then one pass over the region, a row procedure per mode.
#include "core/convert_pixels.h"

#include <cstddef>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/convert_pixels_rows.h"
#include "core/palettes.h"
#include "core/tasks.h"

namespace {

// The region to convert. Bands write disjoint rows and read only the source and the cubes, so they
// may run side by side.
struct Region {
    PixelRowProc convertRow;
    const uint8_t* source;
    uint8_t* out;
    size_t sourceStride, stride;
    int32_t width;
};

// Each row's last word is cleared before its pixels are written over it, so the pad bytes never
// carry stale heap memory into files or the clipboard. Done here, inside the band, so that a fresh
// block takes its first touch (its page faults) on the band's own thread, beside the others.
void ConvertBand(const void* context, int32_t first, int32_t count)
{
    const Region* region = static_cast<const Region*>(context);
    const uint8_t* source = region->source + static_cast<size_t>(first) * region->sourceStride;
    uint8_t* out = region->out + static_cast<size_t>(first) * region->stride;
    for (int32_t y = 0; y < count; ++y, source += region->sourceStride, out += region->stride) {
        std::memset(out + region->stride - 4, 0, 4);
        region->convertRow(source, out, region->width);
    }
}

}  // namespace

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

    const size_t sourceStride = static_cast<size_t>(SourceWidth()) * 4;
    const size_t stride = RowStride(width, ColorMode[mode].bits);
    const Region region = {ConvertPixelRows[mode],
                           CaptureBuffer.SourcePixels + static_cast<size_t>(y0) * sourceStride + static_cast<size_t>(x0) * 4,
                           CaptureBuffer.ConvertedPixels, sourceStride, stride, width};
    // A large region goes in bands to the task layer's threads; the call returns when all are
    // done, so the conversion still happens within it.
    RunRowBands(int64_t(width) * height, height, ConvertBand, &region);
}
