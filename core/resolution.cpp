// Pixels per metre from the screen size and the visible monitor size, for bitmap files and the clipboard.
#include "core/resolution.h"

#include <climits>

#include "core/bitmap_header.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "settings/settings.h"

static bool SizeReported()
{
    return CaptureScreen.widthMm > 0 && CaptureScreen.heightMm > 0;
}

void CaptureMonitorSize(int32_t row, float* width, float* height)
{
    if (SizeReported()) {
        *width = CaptureScreen.widthMm / 10.0f;
        *height = CaptureScreen.heightMm / 10.0f;
        return;
    }
    MonitorRowSize(row, width, height);
}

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

// Like PixelsPerMetre, 0 where an int32 cannot hold the quotient; millimetres are positive here.
static int32_t PixelsPerMetreOfMm(int32_t pixels, int32_t millimetres)
{
    const int64_t quotient = int64_t(pixels) * 1000 / millimetres;
    return quotient >= INT32_MIN && quotient <= INT32_MAX ? int32_t(quotient) : 0;
}

void CaptureResolution(int32_t* horizontal, int32_t* vertical)
{
    // In whole millimetres the quotient is exact; a tenth of a centimetre as a float is not.
    if (SizeReported()) {
        *horizontal = PixelsPerMetreOfMm(CaptureScreenWidth(), CaptureScreen.widthMm);
        *vertical = PixelsPerMetreOfMm(CaptureScreenHeight(), CaptureScreen.heightMm);
        return;
    }
    float width = 0.0f;
    float height = 0.0f;
    MonitorRowSize(Settings.OptMon, &width, &height);
    *horizontal = PixelsPerMetre(CaptureScreenWidth(), width);
    *vertical = PixelsPerMetre(CaptureScreenHeight(), height);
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
