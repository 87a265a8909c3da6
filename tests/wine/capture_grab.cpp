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

TEST_F(CaptureGrab, OverlayShowsTheFrozenScreenAndRepaintsItsMarks)
{
    const ct::ScreenImage before = ct::ReadScreen();
    ASSERT_TRUE(session.Start(0, 5, 5));
    HWND overlay = session.OpenOverlay();
    ASSERT_NE(overlay, nullptr) << "the overlay must be shown and have the keyboard";
    const RECT whole = {0, 0, before.width, before.height};
    EXPECT_EQ(ct::DifferingPixels(before, ct::ReadScreen(), whole), 0) << "the overlay must show the screen as it was";

    // The pattern changes under the overlay: the overlay and the grab still show the old screen.
    ShowWindow(pattern, SW_HIDE);
    wt::PumpFor(300);

    ct::SettledMove(100, 80);
    wt::MouseDown(100, 80);
    // Settled: a late pointer event back at the press point would shrink the frame to one pixel.
    ct::SettledMove(300, 200);
    const RECT inside = {102, 82, 299, 199}, frame = {100, 80, 301, 201};
    ct::ScreenImage marked;
    EXPECT_TRUE(wt::WaitFor([&] { return ct::DifferingPixels(before, marked = ct::ReadScreen(), frame) > 0; }, 3000, 50))
        << "the dotted frame is on view";
    EXPECT_EQ(ct::DifferingPixels(before, marked, inside), 0) << "inside the frame the screen is untouched";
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
    EXPECT_EQ(ct::CompareWithScreen(file, before, 100, 80), "") << "no frame and no black in the grab";
    EXPECT_TRUE(session.Quit());
}

}  // namespace
