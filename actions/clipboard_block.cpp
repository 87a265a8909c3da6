// Layout of the clipboard blocks: the bitmap file's content without its 14-byte file header, with the plain or the fifth version's header.
#include "actions/clipboard_block.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"

#include <cstring>

namespace {

uint64_t PaletteBytes(const BitmapInfoHeader& header)
{
    return PaletteSize(header.bits);
}

uint64_t ImageBytes(const BitmapInfoHeader& header)
{
    // Widened before multiplying, so a large image does not overflow 32 bits; 10 x 3 pixels at 24
    // bits give 32-byte rows, 96 bytes.
    return static_cast<uint64_t>(RowStride(header.width, header.bits)) * static_cast<uint64_t>(header.height);
}

// The colour table and the rows after a header of headerSize bytes.
void FillAfterHeader(const uint8_t* info, const uint8_t* pixels, const BitmapInfoHeader& header, uint8_t* block,
                     size_t headerSize)
{
    size_t palette = static_cast<size_t>(PaletteBytes(header));
    std::memcpy(block + headerSize, info + InfoHeaderSize, palette);
    std::memcpy(block + headerSize + palette, pixels, static_cast<size_t>(ImageBytes(header)));
}

}  // namespace

uint64_t ClipboardBlockSize(const uint8_t* info)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    return InfoHeaderSize + PaletteBytes(header) + ImageBytes(header);
}

void FillClipboardBlock(const uint8_t* info, const uint8_t* pixels, uint8_t* block)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    std::memcpy(block, info, InfoHeaderSize);
    FillAfterHeader(info, pixels, header, block, InfoHeaderSize);
}

uint64_t ClipboardV5BlockSize(const uint8_t* info)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    return V5HeaderSize + PaletteBytes(header) + ImageBytes(header);
}

void FillClipboardV5Block(const uint8_t* info, const uint8_t* pixels, uint8_t* block)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    std::memset(block, 0, V5HeaderSize);
    std::memcpy(block, info, InfoHeaderSize);
    PutLE32(block + InfoOffsetSize, V5HeaderSize);
    // Readers that size the rows from this field (some do) get the real size, never 0.
    PutLE32(block + InfoOffsetImageSize, static_cast<uint32_t>(ImageBytes(header)));
    // A colour space and intent stated, so that programs that manage colour show the screen's
    // colours as they were (the screen is taken as sRGB).
    PutLE32(block + V5OffsetColourSpace, V5ColourSpaceSrgb);
    PutLE32(block + V5OffsetIntent, V5IntentImages);
    FillAfterHeader(info, pixels, header, block, V5HeaderSize);
}
