// The bitmap file writer: a 14-byte file header, then the converted image exactly as held in memory.
#include "core/bitmap_file.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/resolution.h"

FileResult WriteBitmapFile(const char* path, FileTargetRule rule)
{
    // Callers check first; this guard only keeps a stray call from reading a missing header.
    if (!HasCapture())
        return FileResult{1, FileNoFailure, 0, path};

    FillCaptureResolution();

    BitmapInfoHeader info = LoadInfoHeader(CaptureBuffer.ConvertedInfo);
    uint32_t palette = PaletteSize(info.bits);
    uint32_t image = RowStride(info.width, info.bits) * static_cast<uint32_t>(info.height);

    uint8_t fileHeader[FileHeaderSize];
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    PutLE32(fileHeader + 2, FileHeaderSize + InfoHeaderSize + palette + image);
    PutLE16(fileHeader + 6, 0);
    PutLE16(fileHeader + 8, 0);
    PutLE32(fileHeader + 10, FileHeaderSize + InfoHeaderSize + palette);

    const FileBlock blocks[] = {
        {fileHeader, FileHeaderSize},
        {CaptureBuffer.ConvertedInfo, InfoHeaderSize + palette},
        {CaptureBuffer.ConvertedPixels, image},
    };
    return WriteFileBlocks(path, blocks, 3, rule);
}
