// The capture buffer: its blocks, the colour mode of a fresh grab, and rebuilding the converted image.
#include "core/capture_buffer.h"

#include <cstdlib>
#include <cstring>

#include "core/bitmap_header.h"
#include "core/color_mode.h"
#include "core/convert_pixels.h"

CaptureBufferRecord CaptureBuffer = {
    nullptr, nullptr, nullptr, nullptr,
    ModeOriginal, 0, 0, 0, 0,
    0, 0, 0, 0, 0,
    0,   // CaptureUnsaved
    1,   // SequentialSaved: nothing to save yet
    nullptr,
    0,
};

void* DefaultObtainCaptureBlock(size_t bytes)
{
    return std::malloc(bytes);
}

void* (*ObtainCaptureBlock)(size_t bytes) = DefaultObtainCaptureBlock;

static void ReleaseBlock(uint8_t** block)
{
    std::free(*block);
    *block = nullptr;
}

static void ReleaseConverted()
{
    ReleaseBlock(&CaptureBuffer.ConvertedInfo);
    ReleaseBlock(&CaptureBuffer.ConvertedPixels);
    CaptureBuffer.ConvertedBlockBytes = 0;
}

void ReleaseSourcePixels(uint8_t* pixels, void (*release)(uint8_t* pixels))
{
    if (release != nullptr && pixels != nullptr)
        release(pixels);
    else
        std::free(pixels);
}

static void ReleaseSource()
{
    ReleaseBlock(&CaptureBuffer.SourceHeader);
    ReleaseSourcePixels(CaptureBuffer.SourcePixels, CaptureBuffer.SourceRelease);
    CaptureBuffer.SourcePixels = nullptr;
    CaptureBuffer.SourceRelease = nullptr;
}

void ReleaseCaptureImages()
{
    ReleaseConverted();
    ReleaseSource();
}

bool HasCapture()
{
    return CaptureBuffer.ConvertedInfo != nullptr;
}

bool HasSourceImage()
{
    return CaptureBuffer.SourceHeader != nullptr && CaptureBuffer.SourcePixels != nullptr;
}

int32_t SourceWidth()
{
    if (!HasSourceImage())
        return 0;
    return static_cast<int32_t>(GetLE32(CaptureBuffer.SourceHeader + InfoOffsetWidth));
}

int32_t SourceHeight()
{
    if (!HasSourceImage())
        return 0;
    return static_cast<int32_t>(GetLE32(CaptureBuffer.SourceHeader + InfoOffsetHeight));
}

uint32_t PaletteSize(int32_t bits)
{
    switch (bits) {
    case 1: return 8;
    case 4: return 64;
    case 8: return 1024;
    default: return 0;
    }
}

int32_t InitialColorMode(int32_t optDefCol, int32_t screenBits)
{
    // A hand-edited registry may hold anything; only 1..5 is taken as chosen.
    if (IsConvertibleMode(optDefCol))
        return optDefCol;
    // Grayscale shares 8 bits with "8 Bit" but is never picked for a screen depth.
    for (int32_t mode = Mode1Bit; mode <= Mode24Bit; ++mode)
        if (ColorMode[mode].bits == screenBits)
            return mode;
    return Mode24Bit;
}

bool BlockFitsImage(size_t image, size_t block)
{
    return image <= block && block - image <= image / 4;
}

int32_t ConvertCapture(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode)
{
    return ConvertCaptureReusing(left, top, width, height, mode, nullptr, 0);
}

int32_t ConvertCaptureReusing(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode,
                              uint8_t** spare, size_t spareBytes)
{
    // Refuse what would read outside the source, before anything is released.
    int32_t sourceWidth = SourceWidth();
    int32_t sourceHeight = SourceHeight();
    if (!HasSourceImage() || !IsConvertibleMode(mode) || width < 1 || height < 1 || left < 0 ||
        top < 0 || left > sourceWidth - width || top > sourceHeight - height)
        return -3;

    ReleaseConverted();
    CaptureBuffer.CurrentMode = mode;

    int32_t bits = ColorMode[mode].bits;
    uint32_t palette = PaletteSize(bits);
    uint8_t* info = static_cast<uint8_t*>(ObtainCaptureBlock(InfoHeaderSize + palette));
    if (info == nullptr)
        return -1;
    std::memset(info, 0, InfoHeaderSize + palette);

    uint32_t stride = RowStride(width, bits);
    size_t image = static_cast<size_t>(stride) * static_cast<size_t>(height);
    uint8_t* pixels = nullptr;
    size_t block = image;
    if (spare != nullptr && *spare != nullptr && BlockFitsImage(image, spareBytes)) {
        // Nothing fails from here on, so the offerer loses the block only now. Its pages are in
        // use already: no first touch, no page faults.
        pixels = *spare;
        *spare = nullptr;
        block = spareBytes;
    } else {
        pixels = static_cast<uint8_t*>(ObtainCaptureBlock(image));
        if (pixels == nullptr) {
            std::free(info);
            return -2;
        }
    }
    // The pixel block is left as it is: the conversion clears the pad bytes row by row, in its
    // bands, where the first touch of a fresh block costs least.

    BitmapInfoHeader header = {};
    header.size = InfoHeaderSize;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bits = static_cast<uint16_t>(bits);
    header.compression = 0;
    header.imageSize = static_cast<uint32_t>(image);
    StoreInfoHeader(info, header);

    CaptureBuffer.ConvertedInfo = info;
    CaptureBuffer.ConvertedPixels = pixels;
    CaptureBuffer.ConvertedBlockBytes = block;
    CaptureBuffer.CropLeft = left;
    CaptureBuffer.CropTop = top;
    CaptureBuffer.CropWidth = width;
    CaptureBuffer.CropHeight = height;

    // Source rows are counted from the bottom of the picture.
    ConvertPixels(left, sourceHeight - top - height, width, height, mode);
    return 0;
}
