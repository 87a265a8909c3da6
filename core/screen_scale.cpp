// Scaling of sizes designed for 96 dpi to the screen's pixels per inch.
#include "core/screen_scale.h"

int ScaleForScreen(int pixels, int logPixels)
{
    if (logPixels <= 0)
        return pixels;
    long long scaled = (long long)pixels * logPixels;
    long long half = DesignPixelsPerInch / 2;
    return (int)(scaled >= 0 ? (scaled + half) / DesignPixelsPerInch : (scaled - half) / DesignPixelsPerInch);
}
