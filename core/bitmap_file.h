// Writing the converted capture as an uncompressed bitmap file.
#ifndef PICTROVE_BITMAP_FILE_H
#define PICTROVE_BITMAP_FILE_H

#include <cstdint>

#include "core/file_io_write.h"

// Fills the capture's resolution, then writes file header, information header with colour table,
// and pixel rows through WriteFileBlocks, so a file of that name is replaced only by a complete
// one (or, with FileKeepTarget, never). Codes: 0 when written completely; -2 when the file cannot
// be created or put in place; -3, -4, -5 when the file header, the information header and table,
// or the pixel rows were not written (FileWriteFailed); FileTargetTaken as WriteFileBlocks gives
// it; 1 when there is no capture (nothing written, nothing to report).
FileResult WriteBitmapFile(const char* path, FileTargetRule rule = FileReplaceTarget);

#endif
