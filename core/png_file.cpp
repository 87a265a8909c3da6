// The PNG file writer: the converted capture encoded in memory, then written as one block.
#include "core/png_file.h"

#include <cstdlib>

#include "core/capture_buffer.h"
#include "core/png_encode.h"
#include "core/resolution.h"
#include "shell/warning.h"

int32_t WritePngFile(const char* path, FileTargetRule rule)
{
    if (!HasCapture())
        return 1;

    FillCaptureResolution();

    // Encoding first: running out of memory then touches no file at all.
    PngBlock png;
    if (EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png) != 0) {
        ShowWarning("Not enough memory to write the PNG file:\n%s\nSave the capture as a bitmap (.BMP) instead.",
                    path);
        return PngOutOfMemory;
    }
    const FileBlock block = {png.bytes, png.size};
    int32_t written = WriteFileBlocks(path, &block, 1, rule);
    std::free(png.bytes);
    return written;
}
