// Texts and placement arithmetic of the adjust dialog: zoom percentage, crop size, centring, right-hand column.
#include "adjust/dialog_math.h"

#include "shell/screen_scale.h"

#include <cstdio>

void FormatZoomPercent(char* text, size_t size, double zoom)
{
    std::snprintf(text, size, "%.0f %%", zoom * 100);
}

void FormatCropSize(char* text, size_t size, const int32_t crop[4])
{
    std::snprintf(text, size, "%d x %d", static_cast<int>(crop[2] - crop[0]), static_cast<int>(crop[3] - crop[1]));
}

int32_t CentredOrigin(int32_t screen, int32_t size)
{
    return (screen - size) / 2;
}

void OpeningSize(int32_t* width, int32_t* height, int32_t defaultWidth, int32_t defaultHeight, int logPixels)
{
    if (*width == defaultWidth && *height == defaultHeight) {
        *width = ScaleForScreen(*width, logPixels);
        *height = ScaleForScreen(*height, logPixels);
    }
}

int32_t RightColumnX(int32_t clientWidth, int32_t offset)
{
    return clientWidth - offset;
}

int32_t MarginSize(int32_t clientSize, int32_t margin)
{
    return clientSize > margin ? clientSize - margin : 0;
}
