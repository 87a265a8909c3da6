// Under Wine: whole-screen grabs in every colour mode, and the overlay showing the frozen screen with its marks.
#include "tests/wine/capture_common.h"

#include "core/capture_buffer.h"
#include "core/capture_life.h"
#include "core/color_cubes.h"
#include "core/resolution.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CaptureGrab : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildColorCubes(); }
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_NE(pattern, nullptr);
    }
    void TearDown() override
    {
        session.End();
        DestroyWindow(pattern);
    }
    // The image the program should have written for the screen now on view: the same pixels through
    // this build's own conversion, with the same colour option and monitor row.
    void ExpectConversionOf(const ct::ScreenImage& screen, const ct::BitmapFile& file, int defaultColor, int monitorRow)
    {
        ASSERT_TRUE(file.ok);
        ASSERT_EQ(ObtainCaptureSource(screen.width, screen.height), 0);
        for (int row = 0; row < screen.height; ++row)   // the source is bottom-up
            memcpy(CaptureBuffer.SourcePixels + size_t(row) * screen.width * 4,
                   screen.At(0, screen.height - 1 - row), size_t(screen.width) * 4);
        Settings.OptDefCol = defaultColor;
        Settings.OptMon = monitorRow;
        CaptureScreen = CaptureGeometry{{0, 0, screen.width, screen.height}, 0, 0};
        ASSERT_EQ(CompleteCaptureGrab(32), 0);   // Wine's screen bitmap has 32 bits per pixel

        const uint8_t* info = CaptureBuffer.ConvertedInfo;
        const uint16_t bits = uint16_t(info[14] | info[15] << 8);
        EXPECT_EQ(file.width, screen.width);
        EXPECT_EQ(file.height, screen.height);
        ASSERT_EQ(file.bits, bits);
        ASSERT_EQ(file.palette.size(), PaletteSize(bits));
        EXPECT_EQ(0, memcmp(file.palette.data(), info + 40, file.palette.size()));
        int32_t horizontal, vertical;
        CaptureResolution(&horizontal, &vertical);
        EXPECT_EQ(file.xPelsPerMeter, horizontal);
        EXPECT_EQ(file.yPelsPerMeter, vertical);

        // Row by row, leaving out the pad bytes and the unused low bits of a last partial byte.
        const uint32_t stride = file.Stride();
        const uint32_t usedBits = uint32_t(screen.width) * bits;
        const uint32_t fullBytes = usedBits / 8;
        const uint8_t lastMask = uint8_t(0xFF00 >> (usedBits % 8));
        for (int row = 0; row < screen.height; ++row) {
            const uint8_t* got = &file.pixels[size_t(row) * stride];
            const uint8_t* want = CaptureBuffer.ConvertedPixels + size_t(row) * stride;
            ASSERT_EQ(0, memcmp(got, want, fullBytes)) << "bottom-up row " << row;
            if (usedBits % 8) {
                ASSERT_EQ(got[fullBytes] & lastMask, want[fullBytes] & lastMask) << "bottom-up row " << row;
            }
        }
        ClearCapture();
    }

    HWND pattern = nullptr;
    ct::Session session;
};

TEST_F(CaptureGrab, ScreenModeSavesTheWholeScreenInEachColourMode)
{
    // OptDefCol, the bits the file must have on this 32-bit screen, and a monitor row for the resolution.
    const struct { int defaultColor; int bits; int monitorRow; } cases[] = {
        {0, 24, 0},   // "Original" on a 32-bit screen becomes "24 Bit"; row 0 ignores the size
        {1, 8, 1},    // "Grayscale", the custom monitor size
        {2, 1, 3},
        {3, 4, 5},
        {4, 8, 8},
        {5, 24, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "OptDefCol " << c.defaultColor << ", OptMon " << c.monitorRow);
        ASSERT_TRUE(session.Start(2, 5, c.defaultColor, c.monitorRow));
        // Read once the program is up: its start changes the taskbar's bottom rows (the tray icon),
        // and the pattern repaints where the last run's windows were.
        wt::PumpFor(300);
        const ct::ScreenImage screen = ct::ReadScreen();
        wt::KeyPress(VK_SNAPSHOT);
        ASSERT_TRUE(wt::WaitFor([] { return ct::FileExists(ct::SeriesFile(1)); }, 15000, 50));
        // The file is complete once the overlay has gone and the action has returned.
        ASSERT_TRUE(wt::WaitFor([&] { return !wt::FindTopWindow(session.app.pid, "PictroveCaptureWnd", nullptr); },
                                10000, 20));
        wt::PumpFor(300);
        const ct::BitmapFile file = ct::ReadBitmapFile(ct::SeriesFile(1));
        EXPECT_EQ(file.bits, c.bits);
        ExpectConversionOf(screen, file, c.defaultColor, c.monitorRow);
        EXPECT_FALSE(session.MainWindowVisible()) << "a successful save leaves the program in the background";
        EXPECT_TRUE(session.Quit());
    }
}

// Pixels of the area where the screen is not the frozen one drawn darker, as outside a selection.
int NotDimmedPixels(const ct::ScreenImage& before, const ct::ScreenImage& now, RECT area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            for (int c = 0; c < 3; ++c)
                if (now.At(x, y)[c] != before.At(x, y)[c] >> 1) {
                    ++count;
                    break;
                }
    return count;
}

TEST_F(CaptureGrab, OverlayShowsTheFrozenScreenAndRepaintsItsMarks)
{
    const ct::ScreenImage before = ct::ReadScreen();
    ASSERT_TRUE(session.Start(0, 5, 5));
    // The panel opens beside the pointer and the hint at the top: both away from the areas checked.
    ct::SettledMove(600, 500);
    HWND overlay = session.OpenOverlay();
    ASSERT_NE(overlay, nullptr) << "the overlay must be shown and have the keyboard";
    const RECT whole = {0, 0, before.width, before.height};
    const RECT lower = {0, 300, 580, before.height};
    ct::ScreenImage opened;
    EXPECT_TRUE(wt::WaitFor([&] { return NotDimmedPixels(before, opened = ct::ReadScreen(), lower) == 0; }, 3000, 50))
        << "before the first corner the overlay shows the whole screen as it was, dimmed";
    wt::TakeScreenshot("capture_overlay_dimmed");

    // The pattern changes under the overlay: the overlay and the grab still show the old screen.
    ShowWindow(pattern, SW_HIDE);
    wt::PumpFor(300);

    ct::SettledMove(100, 80);
    wt::MouseDown(100, 80);
    // Settled: a late pointer event back at the press point would shrink the frame to one pixel.
    ct::SettledMove(300, 200);
    // Under load the pointer's last report can be a pixel off the settled place: the checks leave
    // the corners' pixel of play.
    const RECT inside = {102, 82, 299, 199};
    ct::ScreenImage marked;
    EXPECT_TRUE(wt::WaitFor([&] { return ct::DifferingPixels(before, marked = ct::ReadScreen(), inside) == 0; }, 3000, 50))
        << "the selection is shown at full brightness";
    const RECT belowPanel = {0, 400, before.width, before.height};
    EXPECT_EQ(NotDimmedPixels(before, marked, belowPanel), 0) << "outside it the screen stays dimmed";
    // A one-pixel line just outside the selection frames it, in one colour.
    for (int y = 82; y < 199; y += 29) {
        EXPECT_EQ(marked.At(99, y)[0], 0xFF) << y;
        EXPECT_EQ(marked.At(99, y)[1], 0x99) << y;
        EXPECT_EQ(marked.At(99, y)[2], 0x33) << y;
        EXPECT_EQ(marked.At(100, y)[0], before.At(100, y)[0]) << "the selection's own first column is the screen's";
    }
    EXPECT_EQ(NotDimmedPixels(before, marked, {0, 82, 98, 199}), 0) << "left of the line it is dimmed";
    wt::TakeScreenshot("capture_overlay_selection");

    // A repaint (as after another window came and went) must leave the view exactly as it was.
    InvalidateRect(overlay, nullptr, TRUE);
    wt::PumpFor(500);
    EXPECT_EQ(ct::DifferingPixels(marked, ct::ReadScreen(), whole), 0);

    wt::MouseUp(300, 200);
    ASSERT_TRUE(session.WaitOverlayClosed());
    ASSERT_TRUE(wt::WaitFor([] { return ct::FileExists(ct::SeriesFile(1)); }, 10000, 50));
    wt::PumpFor(300);
    const ct::BitmapFile file = ct::ReadBitmapFile(ct::SeriesFile(1));
    EXPECT_EQ(file.width, 201);
    EXPECT_EQ(file.height, 121);
    EXPECT_EQ(ct::CompareWithScreen(file, before, 100, 80), "") << "no frame, no dimming and no black in the grab";
    EXPECT_TRUE(session.Quit());
}

// With the option on, the pointer is in the capture at its place: under Wine another process's
// cursor cannot be read, so the standard arrow stands in, its tip at the pointer.
TEST_F(CaptureGrab, PointerOptionDrawsThePointerIntoTheCapture)
{
    const ct::ScreenImage before = ct::ReadScreen();
    session.extraSettings = {{"OptPointer", 1}};
    ASSERT_TRUE(session.Start(2, 5, 5));
    // A plain move, without the settling jiggle, whose late report under load can leave the
    // system's pointer a pixel off.
    ASSERT_TRUE(wt::MouseMove(500, 400));
    POINT cursor;
    ASSERT_TRUE(wt::WaitFor([&] { return GetCursorPos(&cursor) && cursor.x == 500 && cursor.y == 400; }, 3000, 20));
    wt::PumpFor(300);
    ASSERT_TRUE(GetCursorPos(&cursor) && cursor.x == 500 && cursor.y == 400);
    wt::KeyPress(VK_SNAPSHOT);   // Screen mode: the capture is taken at once
    ASSERT_TRUE(wt::WaitFor([] { return ct::FileExists(ct::SeriesFile(1)); }, 10000, 50));
    wt::PumpFor(300);
    const ct::BitmapFile file = ct::ReadBitmapFile(ct::SeriesFile(1));
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(file.width, before.width);
    ASSERT_EQ(file.height, before.height);
    // The pointer's picture, as this process draws the standard arrow at the same place.
    ICONINFO info = {};
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_TRUE(GetIconInfo(arrow, &info));
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    const int left = 500 - int(info.xHotspot), top = 400 - int(info.yHotspot);
    int inside = 0, outside = 0;
    for (int y = 0; y < file.height; ++y)
        for (int x = 0; x < file.width; ++x) {
            const uint8_t* got = &file.pixels[size_t(file.height - 1 - y) * file.Stride() + size_t(x) * 3];
            const uint8_t* want = before.At(x, y);
            const bool differs = got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
            const bool atPointer = x >= left && x < left + 32 && y >= top && y < top + 32;
            (atPointer ? inside : outside) += differs;
        }
    EXPECT_EQ(outside, 0) << "the rest of the capture is the screen as it was";
    EXPECT_GT(inside, 40) << "the arrow is drawn at the pointer";
    // Exactly the arrow this process draws over the same pixels with its hot spot at the pointer.
    BITMAPINFO format = {};
    format.bmiHeader = {sizeof format.bmiHeader, 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screenDc = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screenDc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screenDc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screenDc);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    uint8_t* expected = static_cast<uint8_t*>(bits);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            memcpy(expected + (y * 32 + x) * 4, before.At(left + x, top + y), 4);
    DrawIconEx(dc, 0, 0, arrow, 0, 0, 0, 0, DI_NORMAL);
    GdiFlush();
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint8_t* got = &file.pixels[size_t(file.height - 1 - (top + y)) * file.Stride() + size_t(left + x) * 3];
            const uint8_t* want = expected + (y * 32 + x) * 4;
            wrong += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(wrong, 0) << "the standard arrow with its hot spot at (500, 400)";
    EXPECT_TRUE(session.Quit());
}

}  // namespace
