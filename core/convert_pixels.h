// Pixel conversion of a source region into the converted image of one colour mode.
#ifndef PICTROVE_CONVERT_PIXELS_H
#define PICTROVE_CONVERT_PIXELS_H

#include <cstdint>

// Writes the palette of `mode` into CaptureBuffer.ConvertedInfo and every pixel of the converted image
// from the width x height region of the source at column x0 and row y0 (rows counted from the bottom).
// The converted blocks must already exist with the size of that region; a mode outside 1..5 writes
// nothing. The pad bytes at the end of each row are cleared. A region of 2 x RowBandPixels
// pixels or more (core/tasks.h) is converted in bands of rows side by side on the task layer's
// threads; the call returns when every band is done.
void ConvertPixels(int32_t x0, int32_t y0, int32_t width, int32_t height, int32_t mode);

#endif
