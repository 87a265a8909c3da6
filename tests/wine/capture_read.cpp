// Under Wine, in this process: the grab reads exactly the selected area of the frozen screen copy,
// through whole rows and through a partial-width copy alike, and the copy stays usable after each.
#include "tests/wine/capture_common.h"

#include "capture/frozen_screen.h"
#include "capture/virtual_screen.h"
#include "capture/grab.h"
#include "capture/pointer.h"
#include "capture/selection.h"
#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/resolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CaptureRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_NE(pattern, nullptr);
        wt::PumpFor(300);
        CaptureScreen = CaptureGeometry{{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, 0, 0};
        screen = ct::ReadScreen();
        // A single monitor: the overlay covers the screen from (0, 0).
        OverlayBox = CaptureScreen.screen;
        ASSERT_EQ(ScreenFrozen, FreezeScreen(OverlayBox));
        // Later changes on the screen must not reach the grab: it reads the copy.
        DestroyWindow(pattern);
        pattern = nullptr;
        wt::PumpFor(200);
    }
    void TearDown() override
    {
        ClearCapture();
        ReleaseFrozenScreen();
        if (pattern)
            DestroyWindow(pattern);
    }
    // Pixels of the source image that differ from the screen under the selection (inclusive corners).
    int DifferencesFromScreen(CaptureRect rect) const
    {
        int differences = 0;
        const int width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Source rows are bottom-up.
                const uint8_t* got = CaptureBuffer.SourcePixels + (size_t(height - 1 - y) * width + x) * 4;
                const uint8_t* want = screen.At(rect.left + x, rect.top + y);
                if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
                    ++differences;
            }
        return differences;
    }
    HWND pattern = nullptr;
    ct::ScreenImage screen;
};

TEST_F(CaptureRead, TakesExactlyTheSelectedAreaOfTheFrozenCopy)
{
    const int w = CaptureScreenWidth(), h = CaptureScreenHeight();
    HDC dc = GetDC(nullptr);
    const int screenBits = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(nullptr, dc);
    struct Case {
        const char* name;
        CaptureRect rect;
    } cases[] = {
        {"whole screen", {0, 0, w - 1, h - 1}},
        {"partial width after whole rows", {100, 50, 299, 149}},
        {"band at the top", {0, 0, w - 1, 9}},
        {"band in the middle", {0, 100, w - 1, 299}},
        {"one whole row", {0, 300, w - 1, 300}},
        {"band at the bottom", {0, h - 20, w - 1, h - 1}},
        {"one pixel", {5, 7, 5, 7}},
        {"at the right edge", {w - 64, 10, w - 1, 40}},
        {"all but the first column", {1, 0, w - 1, h - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selection = c.rect;
        int bits = 0;
        ASSERT_EQ(ReadSelectionIntoSource(&bits), 0);
        EXPECT_EQ(bits, screenBits);
        ASSERT_EQ(SourceWidth(), c.rect.right - c.rect.left + 1);
        ASSERT_EQ(SourceHeight(), c.rect.bottom - c.rect.top + 1);
        EXPECT_EQ(DifferencesFromScreen(c.rect), 0);
    }
}

TEST_F(CaptureRead, StoresNothingForAnEmptySelection)
{
    Selection = NoSelection;
    int bits = 0;
    EXPECT_EQ(ReadSelectionIntoSource(&bits), 1);
    EXPECT_FALSE(HasSourceImage());
}

// The grab stores a capture only when the pixels were really read: a read that delivers no rows
// must say so, or uninitialised memory would be saved as the capture.
TEST_F(CaptureRead, ReadingReportsRowsThatCouldNotBeRead)
{
    std::vector<uint8_t> pixels(64 * 8 * 4);
    BITMAPINFO good = {};
    good.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    good.bmiHeader.biWidth = 64;
    good.bmiHeader.biHeight = 8;
    good.bmiHeader.biPlanes = 1;
    good.bmiHeader.biBitCount = 32;
    EXPECT_TRUE(ReadFrozenArea({10, 10, 64, 8}, pixels.data(), &good));
    BITMAPINFO unreadable = good;
    unreadable.bmiHeader.biBitCount = 0;   // no format GetDIBits can deliver pixels in
    unreadable.bmiHeader.biPlanes = 0;
    EXPECT_FALSE(ReadFrozenArea({10, 10, 64, 8}, pixels.data(), &unreadable));
}

// A white 64 x 64 picture in a memory context, read back as 32-bit pixels.
struct WhiteCanvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t* pixels = nullptr;
    WhiteCanvas()
    {
        BITMAPINFO format = {};
        format.bmiHeader = {sizeof format.bmiHeader, 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        void* bits = nullptr;
        bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        pixels = static_cast<uint32_t*>(bits);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < 64 * 64; ++i)
            pixels[i] = 0x00FFFFFF;
    }
    ~WhiteCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<uint32_t> Pixels() const
    {
        GdiFlush();
        return std::vector<uint32_t>(pixels, pixels + 64 * 64);
    }
};

// The cursor drawn by hand with its hot spot at (30, 30), as the reference.
std::vector<uint32_t> Reference(HCURSOR cursor)
{
    WhiteCanvas canvas;
    ICONINFO info = {};
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DrawIconEx(canvas.dc, 30 - int(info.xHotspot), 30 - int(info.yHotspot), cursor, 0, 0, 0, 0, DI_NORMAL);
    return canvas.Pixels();
}

TEST(CapturePointer, TheCursorIsDrawnAtItsHotSpotOrTheStandardArrowStandsIn)
{
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND), arrow = LoadCursorA(nullptr, IDC_ARROW);
    const std::vector<uint32_t> handPicture = Reference(hand), arrowPicture = Reference(arrow);
    ASSERT_NE(handPicture, arrowPicture);
    ASSERT_NE(handPicture, WhiteCanvas().Pixels());

    // A cursor of this process: its own image.
    WhiteCanvas own;
    EXPECT_FALSE(DrawPointer(own.dc, hand, {30, 30}));
    EXPECT_EQ(own.Pixels(), handPicture);

    // A cursor whose image cannot be had (as another process's under Wine): the standard arrow.
    const BYTE andMask[4 * 32] = {0}, xorMask[4 * 32] = {0};
    HCURSOR gone = CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, andMask, xorMask);
    ASSERT_NE(gone, nullptr);
    DestroyCursor(gone);
    ICONINFO info;
    ASSERT_FALSE(GetIconInfo(gone, &info)) << "the destroyed cursor must stand for one the system refuses";
    WhiteCanvas stand;
    EXPECT_TRUE(DrawPointer(stand.dc, gone, {30, 30}));
    EXPECT_EQ(stand.Pixels(), arrowPicture);
    WhiteCanvas none;
    EXPECT_TRUE(DrawPointer(none.dc, nullptr, {30, 30}));
    EXPECT_EQ(none.Pixels(), arrowPicture);
}

}  // namespace
