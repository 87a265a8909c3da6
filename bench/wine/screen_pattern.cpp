// A full-screen window showing a known picture: gradients with noise, so every conversion path
// sees varied colours, and a grab of it can be checked pixel by pixel.
#include "bench/wine/screen_pattern.h"

#include <windows.h>

#include <cstdlib>

#include "core/capture_buffer.h"

// Fills a 32-bit pixel buffer from a formula, shows it in a topmost popup and later compares a
// captured image with the same formula. PatternProc paints from PatternBits and PatternHeader, so
// ShowScreenPattern fills both before it creates the window, and CloseScreenPattern destroys the
// window before it frees the buffer. SourceShowsPattern needs no buffer: it recomputes each
// sampled colour with PatternPixel, so it must be given the same width and height as the window.
static HWND PatternWindow = 0;
static uint32_t* PatternBits = 0;
static BITMAPINFOHEADER PatternHeader;

// Depends on its arguments alone, so painter and checker agree without sharing pixels. Width and
// height must not be zero, as both are divisors. Noise can carry a channel past 255, where the
// mask wraps it: at x = 1023 of 1024 the gradient gives 254, and noise of 15 makes 269, stored as
// 13.
uint32_t PatternPixel(int x, int y, int width, int height)
{
    uint32_t noise = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    noise ^= noise >> 13;
    noise *= 1103515245u;
    uint32_t blue = uint32_t(x * 255 / width + (noise >> 28)) & 0xFF;
    uint32_t green = uint32_t(y * 255 / height + (noise >> 24 & 7)) & 0xFF;
    uint32_t red = (uint32_t((x + y) >> 3) ^ (noise >> 16)) & 0xFF;
    return blue | green << 8 | red << 16;
}

static LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the background is erased, since WM_PAINT covers the window with the bitmap.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The stored height is negative to mark top-down rows, so it is negated wherever a row
        // count is wanted.
        SetDIBitsToDevice(dc, 0, 0, DWORD(PatternHeader.biWidth), DWORD(-PatternHeader.biHeight), 0, 0, 0,
                          UINT(-PatternHeader.biHeight), PatternBits,
                          reinterpret_cast<BITMAPINFO*>(&PatternHeader), DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool ShowScreenPattern(int width, int height)
{
    PatternBits = static_cast<uint32_t*>(std::malloc(size_t(width) * size_t(height) * 4));
    if (PatternBits == 0)
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PatternBits[size_t(y) * size_t(width) + size_t(x)] = PatternPixel(x, y, width, height);
    PatternHeader = BITMAPINFOHEADER();
    PatternHeader.biSize = sizeof PatternHeader;
    PatternHeader.biWidth = width;
    PatternHeader.biHeight = -height;  // top-down, like the loop above
    PatternHeader.biPlanes = 1;
    PatternHeader.biBitCount = 32;
    PatternHeader.biCompression = BI_RGB;

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = GetModuleHandleA(0);
    windowClass.hCursor = LoadCursorA(0, IDC_ARROW);
    windowClass.lpszClassName = "PictroveBenchPatternWnd";
    RegisterClassA(&windowClass);
    PatternWindow = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass.lpszClassName, "Pictrove bench",
                                    WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, windowClass.hInstance, 0);
    if (PatternWindow == 0)
        return false;
    // Sends the first WM_PAINT at once instead of leaving it to the loop below.
    UpdateWindow(PatternWindow);
    // Let the window manager settle (taskbar, activation) before the screen is read.
    for (int i = 0; i < 20; ++i) {
        MSG message;
        while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        // Twenty rounds of 25 ms keep messages flowing for about half a second.
        Sleep(25);
    }
    return true;
}

void CloseScreenPattern()
{
    if (PatternWindow)
        DestroyWindow(PatternWindow);
    PatternWindow = 0;
    // Freeing null does nothing, so closing twice, or after a failed show, is harmless.
    std::free(PatternBits);
    PatternBits = 0;
}

bool SourceShowsPattern(int width, int height)
{
    // The sizes must match before any pixel is read, because the offsets below are computed from
    // width and height.
    if (!HasSourceImage() || SourceWidth() != width || SourceHeight() != height)
        return false;
    // Samples a sparse grid: at 1024 x 768 that is 21 rows of 25 pixels, 525 in all.
    for (int y = 0; y < height; y += 37)
        for (int x = 0; x < width; x += 41) {
            // Source rows are bottom-up.
            const uint8_t* p = CaptureBuffer.SourcePixels + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
            // The fourth byte is left out of the comparison, as the pattern defines only three
            // channels.
            uint32_t got = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            if (got != PatternPixel(x, y, width, height))
                return false;
        }
    return true;
}
