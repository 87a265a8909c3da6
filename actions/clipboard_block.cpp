// Layout of the clipboard block: the bitmap file's content without its 14-byte file header.
#include "actions/clipboard_block.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"

#include <cstring>

namespace {

uint64_t HeaderAndPalette(const BitmapInfoHeader& header)
{
    return InfoHeaderSize + PaletteSize(header.bits);
}

uint64_t ImageBytes(const BitmapInfoHeader& header)
{
    // Widened before multiplying, so a large image does not overflow 32 bits; 10 x 3 pixels at 24
    // bits give 32-byte rows, 96 bytes.
    return static_cast<uint64_t>(RowStride(header.width, header.bits)) * static_cast<uint64_t>(header.height);
}

}  // namespace

uint64_t ClipboardBlockSize(const uint8_t* info)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    // Kept in 64 bits so CopyCapture can turn down a total above UINT32_MAX before it allocates.
    return HeaderAndPalette(header) + ImageBytes(header);
}

// block must hold ClipboardBlockSize(info) bytes; both functions size through the same helpers, so
// the copies fill exactly that.
void FillClipboardBlock(const uint8_t* info, const uint8_t* pixels, uint8_t* block)
{
    BitmapInfoHeader header = LoadInfoHeader(info);
    size_t head = static_cast<size_t>(HeaderAndPalette(header));
    std::memcpy(block, info, head);
    std::memcpy(block + head, pixels, static_cast<size_t>(ImageBytes(header)));
}
