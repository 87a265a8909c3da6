// The screen's logical pixels per inch, for text sizes designed at 96 dpi.
#include <windows.h>

#include "core/screen_scale.h"

int ScreenLogPixels()
{
    HDC screen = GetDC(NULL);
    int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return logPixels;
}

int ScaleToScreen(int pixels)
{
    return ScaleForScreen(pixels, ScreenLogPixels());
}
