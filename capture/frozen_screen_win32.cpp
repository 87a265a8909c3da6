// The copy of the screen taken as the overlay opens. A window that paints nothing shows black under
// Wine and under desktop composition, and the screen read beneath it is black too, so the overlay
// paints this copy and the grab reads from it.
#include "capture/frozen_screen.h"

HDC FrozenScreenDC = 0;
static HBITMAP FrozenBitmap = 0;
static HGDIOBJ FrozenOldBitmap = 0;
static int FrozenWidth = 0;
static int FrozenHeight = 0;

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
    FrozenWidth = width;
    FrozenHeight = height;
    return true;
}

int FrozenScreenBits()
{
    BITMAP description = {};
    if (FrozenBitmap == 0 || GetObjectA(FrozenBitmap, sizeof description, &description) == 0)
        return 0;
    return description.bmBitsPixel;
}

bool ReadFrozenArea(CaptureBar area, void* pixels, BITMAPINFO* header)
{
    if (FrozenBitmap == 0)
        return false;
    int rowsRead = 0;
    HDC screen = GetDC(0);
    if (area.x == 0 && area.width == FrozenWidth) {
        // Whole rows are read from the copy itself: no second bitmap of the same size to make and
        // fill, which cuts a full-screen grab to under half its time. GetDIBits wants the bitmap out
        // of any context; it counts rows from the bottom of a format as high as the copy, and puts
        // the first row read at the start of pixels. The header keeps its own height.
        BITMAPINFOHEADER rows = header->bmiHeader;
        rows.biHeight = FrozenHeight;
        SelectObject(FrozenScreenDC, FrozenOldBitmap);
        rowsRead = GetDIBits(screen, FrozenBitmap, UINT(FrozenHeight - area.y - area.height), UINT(area.height),
                             pixels, reinterpret_cast<BITMAPINFO*>(&rows), DIB_RGB_COLORS);
        SelectObject(FrozenScreenDC, FrozenBitmap);
    } else {
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, area.width, area.height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, area.width, area.height, FrozenScreenDC, area.x, area.y, SRCCOPY);
        SelectObject(memory, old);
        if (bitmap)
            rowsRead = GetDIBits(screen, bitmap, 0, UINT(area.height), pixels, header, DIB_RGB_COLORS);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    ReleaseDC(0, screen);
    return rowsRead == area.height;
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
    FrozenWidth = 0;
    FrozenHeight = 0;
}
