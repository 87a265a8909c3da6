// The colour-mode table: every mode a capture can be converted to, its bits per pixel and its display name.
#ifndef PICTROVE_COLOR_MODE_H
#define PICTROVE_COLOR_MODE_H

#include <cstdint>

// Stored values (OptDefCol, the capture's current and committed mode) are these row numbers.
enum {
    ModeOriginal  = 0,   // resolved to 2..5 when a grab is stored
    ModeGrayscale = 1,
    Mode1Bit      = 2,
    Mode4Bit      = 3,
    Mode8Bit      = 4,
    Mode24Bit     = 5,
    ColorModeCount = 6
};

enum { ColorModeNameSize = 16 };

struct ColorModeRow {
    int32_t bits;                     // bits per pixel of the converted image; 0 for "Original"
    char    name[ColorModeNameSize];  // display name, zero-terminated
};

extern const ColorModeRow ColorMode[ColorModeCount];

// True for the modes a capture can actually be converted to (1..5).
bool IsConvertibleMode(int32_t mode);

// Bits per pixel of a stored mode value; 0 for "Original" and for any value outside the table.
int32_t ColorModeBits(int32_t mode);

// Display name of a stored mode value; a value outside the table reads as "Original".
const char* ColorModeName(int32_t mode);

#endif
