// Writing the converted capture as a PNG file.
#ifndef PICTROVE_PNG_FILE_H
#define PICTROVE_PNG_FILE_H

#include <cstdint>

#include "core/file_io_write.h"

// The code when the encoder runs out of memory: below every code of WriteFileBlocks.
enum { PngOutOfMemory = -6 };

// Fills the capture's resolution, encodes the converted image in its own colour mode in memory and
// writes it in one block through WriteFileBlocks, so a file of that name is replaced only by a
// complete one (or, with FileKeepTarget, never). Codes: 0 when written completely; PngOutOfMemory
// when the encoder ran out of memory (FilePngNoMemory; nothing written); -2 when the file cannot
// be created or put in place, also (FileImageNotPng, nothing written) when the converted image is
// none the encoder takes; -3 when it was not written completely; FileTargetTaken as
// WriteFileBlocks gives it; 1 when there is no capture (nothing written, nothing to report). The
// capture is never changed, except for its resolution fields.
FileResult WritePngFile(const char* path, FileTargetRule rule = FileReplaceTarget);

#endif
