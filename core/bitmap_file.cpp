// The bitmap file writer: a 14-byte file header, then the converted image exactly as held in memory.
#include "core/bitmap_file.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/file_io.h"
#include "core/resolution.h"
#include "shell/warning.h"

int32_t WriteBitmapFile(const char* path)
{
    // Callers check first; this guard only keeps a stray call from reading a missing header.
    if (!HasCapture())
        return 1;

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

    OutputFile file = FileLayer.create(path);
    if (file == nullptr) {
        ShowWarning("Couldn't create file:\n%s", path);
        return -2;
    }
    if (FileLayer.write(file, fileHeader, FileHeaderSize) != FileHeaderSize) {
        ShowWarning("Write error!");
        FileLayer.close(file);
        return -3;
    }
    if (FileLayer.write(file, CaptureBuffer.ConvertedInfo, InfoHeaderSize + palette) !=
        InfoHeaderSize + palette) {
        ShowWarning("Write error!");
        FileLayer.close(file);
        return -4;
    }
    if (FileLayer.write(file, CaptureBuffer.ConvertedPixels, image) != image) {
        ShowWarning("Write error!");
        FileLayer.close(file);
        return -5;
    }
    FileLayer.close(file);
    return 0;
}
