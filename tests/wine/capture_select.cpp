// Under Wine: selecting with the mouse in Rectangle and Window mode, mode switching, cancelling, action letters.
#include "tests/wine/capture_common.h"

#include <gtest/gtest.h>

namespace {

const int NoAction = 0, CopyAction = 2, SaveAction = 5;
const int RectangleMode = 0, WindowMode = 1;
const int TwentyFourBit = 5;

class CaptureSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_NE(pattern, nullptr);
        screen = ct::ReadScreen();
    }
    void TearDown() override
    {
        wt::XKey("keyup", "c");   // never leave a held key to the next test
        session.End();
        if (dialog)
            DestroyWindow(dialog);
        DestroyWindow(pattern);
    }
    // The n-th file of the series after a capture; fails the test when it does not come.
    ct::BitmapFile Saved(int number) { return ct::SavedSeriesFile(session, number); }
    void ExpectGrab(const ct::BitmapFile& file, RECT area) { ct::ExpectGrab(file, screen, area); }
    // The screen once the windows have redrawn after the last capture (captions change with activation).
    ct::ScreenImage SettledScreen()
    {
        wt::PumpFor(400);
        return ct::ReadScreen();
    }
    // After a cancelled or empty capture nothing may be saved, however long one waits.
    void ExpectNothingSaved()
    {
        wt::PumpFor(1000);
        EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
    }

    HWND pattern = nullptr;
    HWND dialog = nullptr;
    ct::ScreenImage screen;
    ct::Session session;
};

TEST_F(CaptureSelect, DraggedRectanglesIncludeBothCorners)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    const struct { int x0, y0, x1, y1; RECT grab; } drags[] = {
        {10, 10, 20, 20, {10, 10, 21, 21}},
        {20, 20, 10, 10, {10, 10, 21, 21}},     // reverse
        {300, 100, 300, 180, {300, 100, 301, 181}},   // one pixel wide
        {1000, 700, 1023, 767, {1000, 700, 1024, 768}},   // up to the last pixel
    };
    int number = 0;
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << d.x0 << "," << d.y0 << " -> " << d.x1 << "," << d.y1);
        ASSERT_NE(session.OpenOverlay(), nullptr);
        ct::SettledDrag(d.x0, d.y0, d.x1, d.y1);
        ExpectGrab(Saved(++number), d.grab);
    }
}

TEST_F(CaptureSelect, ClickMoveClickAndASecondClickInPlace)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    ct::SettledClick(10, 10);
    // No movement: the selection stays open. The pointer is at rest at the point already; the
    // settling jiggle of a second SettledClick could be taken late, as a move away and back.
    wt::PumpFor(300);
    wt::Click(10, 10);
    wt::PumpFor(500);
    EXPECT_TRUE(IsWindow(session.overlay));
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
    ct::SettledMove(30, 40);
    wt::MouseDown(30, 40);
    ExpectGrab(Saved(1), {10, 10, 31, 41});
    wt::MouseUp(30, 40);
}

// Under Wine the report of an earlier move can reach the overlay after later ones (the X server's
// echo of a move another program made), just before the release. The late report and the release
// are posted here, so that they come in that order every time.
TEST_F(CaptureSelect, ADraggedRectangleEndsWhereTheButtonComesUpAfterALateMoveReport)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    ct::SettledMove(100, 100);
    wt::MouseDown(100, 100);
    wt::MouseMove(120, 115);
    ct::SettledMove(140, 130);
    PostMessageA(session.overlay, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 129));
    PostMessageA(session.overlay, WM_LBUTTONUP, 0, MAKELPARAM(140, 130));
    ExpectGrab(Saved(1), {100, 100, 141, 131});
    wt::MouseUp(140, 130);   // the button, held since the press
}

TEST_F(CaptureSelect, PointingGrabsTheControlTheWindowOrItsOnScreenPart)
{
    HWND button = nullptr;
    dialog = ct::ShowDialogWindow(200, 150, 320, 220, &button);
    ASSERT_NE(button, nullptr);
    screen = ct::ReadScreen();
    RECT buttonRect, dialogRect;
    GetWindowRect(button, &buttonRect);
    GetWindowRect(dialog, &dialogRect);
    ASSERT_TRUE(session.Start(WindowMode, SaveAction, TwentyFourBit));

    screen = SettledScreen();
    ASSERT_NE(session.OpenOverlay(), nullptr);
    wt::MouseMove(buttonRect.left + 10, buttonRect.top + 10);
    wt::MouseMove(buttonRect.left + 12, buttonRect.top + 12);
    wt::PumpFor(300);
    wt::TakeScreenshot("capture_overlay_highlight");
    ct::SettledClick(buttonRect.left + 12, buttonRect.top + 12);
    ExpectGrab(Saved(1), buttonRect);

    screen = SettledScreen();
    ASSERT_NE(session.OpenOverlay(), nullptr);
    wt::MouseMove(dialogRect.left + 60, dialogRect.top + 8);   // on the caption
    ct::SettledClick(dialogRect.left + 61, dialogRect.top + 8);
    ExpectGrab(Saved(2), dialogRect);

    // Partly above and left of the screen: only its part on the screen.
    SetWindowPos(dialog, nullptr, -50, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    wt::PumpFor(300);
    ShowWindow(button, SW_HIDE);
    wt::PumpFor(300);
    GetWindowRect(dialog, &dialogRect);
    screen = SettledScreen();
    ASSERT_NE(session.OpenOverlay(), nullptr);
    wt::MouseMove(150, 120);
    ct::SettledClick(151, 120);
    ExpectGrab(Saved(3), {0, 0, dialogRect.right, dialogRect.bottom});
}

TEST_F(CaptureSelect, WindowModeClickWithNoWindowUnderTheCursorStoresNothing)
{
    // Over the bare desktop of the virtual screen no top-level window contains the cursor, so no
    // highlight is ever drawn and the Selection stays empty.
    ShowWindow(pattern, SW_HIDE);
    ASSERT_TRUE(session.Start(WindowMode, SaveAction, TwentyFourBit));
    ASSERT_TRUE(wt::MouseMove(400, 300));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    const ct::ScreenImage before = ct::ReadScreen();
    ASSERT_TRUE(wt::MouseMove(420, 310));
    wt::PumpFor(300);
    // Only the panel beside the pointer moved with it.
    const ct::ScreenImage after = ct::ReadScreen();
    EXPECT_EQ(ct::DifferingPixels(before, after, {0, 0, 380, before.height}), 0) << "no highlight";
    EXPECT_EQ(ct::DifferingPixels(before, after, {0, 520, before.width, before.height}), 0) << "no highlight";
    ct::SettledClick(420, 310);
    ASSERT_TRUE(session.WaitOverlayClosed());
    ExpectNothingSaved();
}

TEST_F(CaptureSelect, RightClickAndWheelSwitchModesAndTheLastIsSaved)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    const UINT wheel = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    ASSERT_NE(session.OpenOverlay(), nullptr);
    ASSERT_TRUE(wt::MouseMove(500, 400));
    wt::PumpFor(200);
    const ct::ScreenImage plain = ct::ReadScreen();
    const RECT whole = {0, 0, plain.width, plain.height};

    const auto rightClick = [] {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
        SendInput(2, input, sizeof(INPUT));
        wt::PumpFor(400);
    };
    rightClick();   // to Window mode: the window under the cursor (the pattern) is framed at once
    EXPECT_GT(ct::DifferingPixels(plain, ct::ReadScreen(), whole), 0);
    PostMessageA(session.overlay, wheel, 0, 0);   // back to Rectangle: the frame goes
    wt::PumpFor(400);
    EXPECT_EQ(ct::DifferingPixels(plain, ct::ReadScreen(), whole), 0);
    rightClick();   // Window again; this is the mode to keep
    EXPECT_GT(ct::DifferingPixels(plain, ct::ReadScreen(), whole), 0);
    wt::KeyPress(VK_ESCAPE);
    ASSERT_TRUE(session.WaitOverlayClosed());
    ASSERT_TRUE(session.Quit());
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode").Dword(), DWORD(WindowMode));
}

TEST_F(CaptureSelect, RightClickDuringARectangleSelectionDoesNothing)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    ct::SettledClick(50, 60);
    ct::SettledMove(70, 90);
    PostMessageA(session.overlay, WM_RBUTTONDOWN, 0, 0);
    wt::PumpFor(300);
    ct::SettledClick(70, 90);
    ExpectGrab(Saved(1), {50, 60, 71, 91});
    ASSERT_TRUE(session.Quit());
    EXPECT_EQ(wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode").Dword(), DWORD(RectangleMode));
}

TEST_F(CaptureSelect, EscapeAltF4AndTheHotKeyAgainLeaveNoCaptureAndRunNothing)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    for (ct::CancelWay way : {ct::CancelWay::Escape, ct::CancelWay::AltF4, ct::CancelWay::HotKeyAgain}) {
        SCOPED_TRACE(ct::CancelWayName(way));
        ASSERT_NE(session.OpenOverlay(), nullptr);
        ct::SettledClick(40, 40);   // a selection is open
        ASSERT_TRUE(wt::MouseMove(90, 90));
        ct::CancelOverlay(way);
        ASSERT_TRUE(session.WaitOverlayClosed());
        ExpectNothingSaved();
        EXPECT_FALSE(session.MainWindowVisible()) << "no action ran, so nothing opened the main window";
    }
}

TEST_F(CaptureSelect, TypedLettersChooseTheExtraAction)
{
    // Default action None: only a chosen 's' saves; no action at all opens the main window.
    const struct { const char* typed; bool saved; } cases[] = {
        {"s", true}, {"xs", true}, {"sx", false}, {"S", false},   // "S": what Caps Lock delivers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(session.Start(RectangleMode, NoAction, TwentyFourBit));
        ASSERT_NE(session.OpenOverlay(), nullptr);
        wt::TypeText(c.typed);
        wt::PumpFor(200);
        ct::SettledDrag(100, 100, 140, 130);
        ASSERT_TRUE(session.WaitOverlayClosed());
        if (c.saved) {
            ExpectGrab(Saved(1), {100, 100, 141, 131});
        } else {
            ExpectNothingSaved();
            EXPECT_TRUE(wt::WaitFor([&] { return session.MainWindowVisible(); }, 5000))
                << "with nothing run the main window opens";
        }
        EXPECT_TRUE(session.Quit());
    }
}

TEST_F(CaptureSelect, HoldingTheLetterDelaysTheActionUntilItIsReleased)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    ASSERT_TRUE(session.Start(RectangleMode, NoAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    ASSERT_TRUE(wt::XKey("keydown", "c"));   // types 'c': Copy (held in X, where Wine takes the key state from)
    wt::PumpFor(200);
    ct::SettledDrag(200, 200, 230, 220);
    wt::PumpFor(1000);
    EXPECT_TRUE(IsWindow(session.overlay)) << "the overlay waits while C is down";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(wt::XKey("keyup", "c"));
    ASSERT_TRUE(session.WaitOverlayClosed());
    EXPECT_TRUE(wt::WaitFor([] { return IsClipboardFormatAvailable(CF_DIB) != 0; }, 5000, 50));
}

}  // namespace
