// The screen's logical pixels per inch, for text sizes designed at 96 dpi.
#include <windows.h>

#include "shell/screen_scale.h"

int ScaleToScreen(int pixels)
{
    HDC screen = GetDC(NULL);
    int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return ScaleForScreen(pixels, logPixels);
}
