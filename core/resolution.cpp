// Pixels per metre from the screen size and the visible monitor size, for bitmap files and the clipboard.
#include "core/resolution.h"

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "settings/settings.h"

int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;

int32_t PixelsPerMetre(int32_t pixels, float centimetres)
{
    // A custom size of 0 (or NaN) would divide into infinity; converting that to an integer is undefined.
    if (!(centimetres > 0.0f))
        return 0;
    double quotient = static_cast<double>(static_cast<int64_t>(pixels) * 100) / centimetres;
    if (!(quotient > -2147483648.0 && quotient < 2147483648.0))
        return 0;
    return static_cast<int32_t>(quotient);
}

void CaptureResolution(int32_t* horizontal, int32_t* vertical)
{
    float width = 0.0f;
    float height = 0.0f;
    MonitorRowSize(Settings.OptMon, &width, &height);
    *horizontal = PixelsPerMetre(ScreenWidth, width);
    *vertical = PixelsPerMetre(ScreenHeight, height);
}

void FillCaptureResolution()
{
    if (!HasCapture())
        return;
    int32_t horizontal = 0;
    int32_t vertical = 0;
    CaptureResolution(&horizontal, &vertical);
    PutLE32(CaptureBuffer.ConvertedInfo + InfoOffsetXPelsPerMeter, static_cast<uint32_t>(horizontal));
    PutLE32(CaptureBuffer.ConvertedInfo + InfoOffsetYPelsPerMeter, static_cast<uint32_t>(vertical));
}
