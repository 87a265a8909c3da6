// The row procedures of the colour conversion: the scalar reference and the vector set of this build.
#ifndef PICTROVE_CONVERT_PIXELS_ROWS_H
#define PICTROVE_CONVERT_PIXELS_ROWS_H

#include <cstdint>

#include "core/color_mode.h"

// Converts `width` source pixels (4 bytes each) into one output row of a mode. Writes exactly the
// row's pixel bytes: nothing after the last one, and no source byte after the last pixel is read.
typedef void (*PixelRowProc)(const uint8_t* source, uint8_t* out, int32_t width);

// Indexed by mode; the entry of "Original" is null. The scalar procedures are plain C++ for any
// processor and the reference the others must match byte for byte.
extern const PixelRowProc ScalarPixelRows[ColorModeCount];

// The vector procedures where the build targets a processor with them (SSE2); otherwise the
// scalar table itself, so the two are the same pointer when the build has no vector procedures.
extern const PixelRowProc* const VectorPixelRows;

// The table ConvertPixels uses, VectorPixelRows unless a test or benchmark points it at another.
extern const PixelRowProc* ConvertPixelRows;

#endif
