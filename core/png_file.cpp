// The PNG file writer: the converted capture encoded in memory, then written as one block.
#include "core/png_file.h"

#include <cstdlib>

#include "core/capture_buffer.h"
#include "core/png_encode.h"
#include "core/resolution.h"
#include "shell/warning.h"

namespace {

// A converted image the encoder does not take. Every capture's image is one it takes; this says
// so honestly should the header ever describe another.
const char NotPngImage[] = "The image cannot be stored as PNG.";

}  // namespace

int32_t WritePngFile(const char* path, FileTargetRule rule)
{
    if (!HasCapture())
        return 1;

    FillCaptureResolution();

    // Encoding first: a failure then touches no file at all.
    PngBlock png;
    int32_t encoded = EncodePng(CaptureBuffer.ConvertedInfo, CaptureBuffer.ConvertedPixels, &png);
    if (encoded == -1) {
        ShowWarning("Not enough memory to write the PNG file:\n%s\nSave the capture as a bitmap (.BMP) instead.",
                    path);
        return PngOutOfMemory;
    }
    if (encoded != 0) {
        ShowWarning("%s\n%s\n%s", FileNotCreatedHeadline, path, NotPngImage);
        return -2;
    }
    const FileBlock block = {png.bytes, png.size};
    int32_t written = WriteFileBlocks(path, &block, 1, rule);
    std::free(png.bytes);
    return written;
}
