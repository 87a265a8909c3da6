// The colour-mode table and its range-checked accessors.
#include "core/color_mode.h"

// Serves bit depths and names from one table indexed directly by mode number, so row order must
// follow the mode constants.
const ColorModeRow ColorMode[ColorModeCount] = {
    {0,  "Original"},
    {8,  "Grayscale"},
    {1,  "1 Bit"},
    {4,  "4 Bit"},
    {8,  "8 Bit"},
    {24, "24 Bit"},
};

bool IsConvertibleMode(int32_t mode)
{
    return mode >= ModeGrayscale && mode <= Mode24Bit;
}

int32_t ColorModeBits(int32_t mode)
{
    if (mode < 0 || mode >= ColorModeCount)
        return 0;
    return ColorMode[mode].bits;
}

const char* ColorModeName(int32_t mode)
{
    // Falling back to row 0 means callers get a valid string, never null.
    if (mode < 0 || mode >= ColorModeCount)
        mode = ModeOriginal;
    return ColorMode[mode].name;
}
