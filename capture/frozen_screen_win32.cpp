// The copy of the screen taken as the overlay opens. A window that paints nothing shows black under
// Wine and under desktop composition, and the screen read beneath it is black too, so the overlay
// paints this copy and the grab reads from it.
#include "capture/frozen_screen.h"

#include <string.h>

#include "core/tasks.h"

HDC FrozenScreenDC = 0;
static HBITMAP FrozenBitmap = 0;
static HGDIOBJ FrozenOldBitmap = 0;
// The copy is a 32-bit bottom-up section, the capture's own pixel format, so that any area of it
// is read by copying rows: no second bitmap for a partial width and no conversion call.
static unsigned char* FrozenPixels = 0;
static ScreenBox FrozenBox = {0, 0, 0, 0};
static int FrozenWidth = 0;
static int FrozenHeight = 0;
static int FrozenBits = 0;

FreezeResult FreezeScreen(const ScreenBox& box)
{
    ReleaseFrozenScreen();
    const int width = BoxWidth(box), height = BoxHeight(box);
    HDC screen = GetDC(0);
    if (screen == 0)
        return ScreenUnreadable;
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = 0;
    HBITMAP bitmap = (width > 0 && height > 0) ? CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, 0, 0) : 0;
    HGDIOBJ old = (memory != 0 && bitmap != 0 && pixels != 0) ? SelectObject(memory, bitmap) : 0;
    // The source is the whole screen and no more: outside it Wine returns black.
    FreezeResult result = old == 0 ? ScreenNoMemory
                          : BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY) ? ScreenFrozen
                                                                                                    : ScreenUnreadable;
    if (result != ScreenFrozen) {
        if (old)
            SelectObject(memory, old);
        if (bitmap)
            DeleteObject(bitmap);
        if (memory)
            DeleteDC(memory);
        ReleaseDC(0, screen);
        return result;
    }
    FrozenOldBitmap = old;
    GdiFlush();   // the pixels are read directly from here on
    FrozenBits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(0, screen);
    FrozenScreenDC = memory;
    FrozenBitmap = bitmap;
    FrozenPixels = static_cast<unsigned char*>(pixels);
    FrozenBox = box;
    FrozenWidth = width;
    FrozenHeight = height;
    return ScreenFrozen;
}

void BlackenFrozenOutside(const MonitorLayout& layout)
{
    if (FrozenPixels != 0)
        BlackenOutsideMonitors(layout, FrozenBox, FrozenPixels, size_t(FrozenWidth) * 4);
}

int FrozenScreenBits()
{
    return FrozenPixels != 0 ? FrozenBits : 0;
}

namespace {

struct AreaCopy {
    const unsigned char* from;   // the area's first row in the copy
    unsigned char* to;           // and in the pixels
    size_t fromStride, rowBytes;
};

void CopyRows(const void* context, int32_t first, int32_t count)
{
    const AreaCopy* copy = static_cast<const AreaCopy*>(context);
    for (int32_t row = first; row < first + count; ++row)
        memcpy(copy->to + size_t(row) * copy->rowBytes, copy->from + size_t(row) * copy->fromStride, copy->rowBytes);
}

}  // namespace

bool ReadFrozenArea(CaptureBar area, void* pixels, BITMAPINFO* header)
{
    const BITMAPINFOHEADER& wanted = header->bmiHeader;
    if (FrozenPixels == 0 || area.x < 0 || area.y < 0 || area.width < 1 || area.height < 1 ||
        area.x > FrozenWidth - area.width || area.y > FrozenHeight - area.height)
        return false;
    // Only the format of the capture's source can be delivered: 32 bits, bottom-up, the area's size.
    if (wanted.biBitCount != 32 || wanted.biCompression != BI_RGB || wanted.biPlanes != 1 ||
        wanted.biWidth != area.width || wanted.biHeight != area.height)
        return false;
    // Both are bottom-up: the area's lowest screen row is the first row of each. The pixels are a
    // fresh block whose first touch is most of the cost, so a large area goes in bands to the
    // worker threads.
    const AreaCopy copy = {FrozenPixels + (size_t(FrozenHeight - area.y - area.height) * size_t(FrozenWidth) + size_t(area.x)) * 4,
                           static_cast<unsigned char*>(pixels), size_t(FrozenWidth) * 4, size_t(area.width) * 4};
    RunRowBands(int64_t(area.width) * area.height, area.height, CopyRows, &copy);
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
    FrozenPixels = 0;
    FrozenBox = {0, 0, 0, 0};
    FrozenWidth = 0;
    FrozenHeight = 0;
    FrozenBits = 0;
}
