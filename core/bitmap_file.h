// Writing the converted capture as an uncompressed bitmap file.
#ifndef PICTROVE_BITMAP_FILE_H
#define PICTROVE_BITMAP_FILE_H

#include <cstdint>

// Fills the capture's resolution, then writes file header, information header with colour table,
// and pixel rows, replacing any file of that name. 0 when written completely; -2 when the file
// cannot be created ("Couldn't create file:\n<path>"); -3, -4, -5 when the file header, the
// information header and table, or the pixel rows were written short ("Write error!"); 1 when
// there is no capture (nothing written, no message). A partly written file is left as it is.
int32_t WriteBitmapFile(const char* path);

#endif
