// The PNG file writer: the converted capture encoded in memory, then written as one block.
#include "core/png_file.h"

#include <cstdlib>

#include "core/capture_buffer.h"
#include "core/png_encode.h"
#include "core/resolution.h"

FileResult WritePngFile(const char* path, FileTargetRule rule)
{
    if (!HasCapture())
        return FileResult{1, FileNoFailure, 0, path};

    FillCaptureResolution();

    // Encoding first: a failure then touches no file at all.
    PngBlock png;
    int32_t encoded = EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png);
    if (encoded == -1)
        return FileResult{PngOutOfMemory, FilePngNoMemory, 0, path};
    // Every capture's image is one the encoder takes; this says so honestly should the header
    // ever describe another.
    if (encoded != 0)
        return FileResult{-2, FileImageNotPng, 0, path};
    const FileBlock block = {png.bytes, png.size};
    FileResult written = WriteFileBlocks(path, &block, 1, rule);
    std::free(png.bytes);
    return written;
}
