// The copy of the screen taken as the overlay opens. A window that paints nothing shows black under
// Wine and under desktop composition, and the screen read beneath it is black too, so the overlay
// paints this copy and the grab reads from it.
#include "capture/frozen_screen.h"

HDC FrozenScreenDC = 0;
static HBITMAP FrozenBitmap = 0;
static HGDIOBJ FrozenOldBitmap = 0;

bool FreezeScreen(int width, int height)
{
    ReleaseFrozenScreen();
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = (width > 0 && height > 0) ? CreateCompatibleBitmap(screen, width, height) : 0;
    if (memory == 0 || bitmap == 0) {
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        ReleaseDC(0, screen);
        return false;
    }
    FrozenOldBitmap = SelectObject(memory, bitmap);
    // The source is the whole screen and no more: outside it Wine returns black.
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ReleaseDC(0, screen);
    FrozenScreenDC = memory;
    FrozenBitmap = bitmap;
    return true;
}

void ReleaseFrozenScreen()
{
    if (FrozenScreenDC) {
        SelectObject(FrozenScreenDC, FrozenOldBitmap);
        DeleteDC(FrozenScreenDC);
    }
    if (FrozenBitmap)
        DeleteObject(FrozenBitmap);
    FrozenScreenDC = 0;
    FrozenBitmap = 0;
    FrozenOldBitmap = 0;
}
