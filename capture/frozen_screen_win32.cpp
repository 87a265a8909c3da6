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

// Copies whose pixels became a capture's source: each bitmap lives until the capture releases its
// pixels and the copy is no longer on show, whichever comes last. A capture and the one it is
// about to replace may both hold one; the table has room to spare.
struct HandedCopy {
    unsigned char* pixels;
    HBITMAP bitmap;
    bool released;   // by the capture, while the copy was still on show
};
static HandedCopy Handed[4] = {};
static bool FrozenHanded = false;   // the copy on show is one of them

// Copies the screen into the memory context in bands of rows of about 1 MB: under Wine a copy from
// the screen goes through a temporary image of its own size, which for the whole screen at once
// was as large as the copy itself, the highest point of a capture's memory.
static bool CopyScreenInBands(HDC memory, HDC screen, const ScreenBox& box)
{
    const int width = BoxWidth(box), height = BoxHeight(box);
    const int rows = width > 0 && width < (1 << 18) ? ((1 << 20) / (width * 4) > 0 ? (1 << 20) / (width * 4) : 1) : 1;
    for (int top = 0; top < height; top += rows) {
        const int band = height - top < rows ? height - top : rows;
        if (!BitBlt(memory, 0, top, width, band, screen, box.left, box.top + top, SRCCOPY))
            return false;
    }
    return true;
}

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
    FreezeResult result = old == 0 ? ScreenNoMemory : CopyScreenInBands(memory, screen, box) ? ScreenFrozen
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

unsigned char* HandOverFrozenPixels(CaptureBar area)
{
    if (FrozenPixels == 0 || FrozenHanded || area.x != 0 || area.y != 0 || area.width != FrozenWidth ||
        area.height != FrozenHeight)
        return 0;
    for (HandedCopy& copy : Handed) {
        if (copy.pixels == 0) {
            copy = HandedCopy{FrozenPixels, FrozenBitmap, false};
            FrozenHanded = true;
            return copy.pixels;
        }
    }
    return 0;
}

void ReleaseHandedPixels(unsigned char* pixels)
{
    for (HandedCopy& copy : Handed) {
        if (copy.pixels != pixels || pixels == 0)
            continue;
        if (FrozenHanded && copy.bitmap == FrozenBitmap) {
            copy.released = true;   // still on show: ReleaseFrozenScreen deletes it
        } else {
            DeleteObject(copy.bitmap);
            copy = HandedCopy{};
        }
        return;
    }
}

bool FrozenScreenImage(PixelImage* image)
{
    if (FrozenPixels == 0)
        return false;
    // Bottom-up: screen row y is section row height - 1 - y.
    uint32_t* pixels = reinterpret_cast<uint32_t*>(const_cast<unsigned char*>(FrozenPixels));
    *image = {pixels + size_t(FrozenHeight - 1) * size_t(FrozenWidth), FrozenWidth, FrozenHeight, -ptrdiff_t(FrozenWidth)};
    return true;
}

void ReleaseFrozenScreen()
{
    if (FrozenScreenDC) {
        SelectObject(FrozenScreenDC, FrozenOldBitmap);
        DeleteDC(FrozenScreenDC);
    }
    bool keep = false;   // handed over and not yet released by its capture
    for (HandedCopy& copy : Handed) {
        if (FrozenHanded && copy.pixels != 0 && copy.bitmap == FrozenBitmap) {
            keep = !copy.released;
            if (copy.released)
                copy = HandedCopy{};
        }
    }
    if (FrozenBitmap && !keep)
        DeleteObject(FrozenBitmap);
    FrozenHanded = false;
    FrozenScreenDC = 0;
    FrozenBitmap = 0;
    FrozenOldBitmap = 0;
    FrozenPixels = 0;
    FrozenBox = {0, 0, 0, 0};
    FrozenWidth = 0;
    FrozenHeight = 0;
    FrozenBits = 0;
}
