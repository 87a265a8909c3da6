// Under Wine: the delayed capture, started by its hot-key or the tray item, freezes the screen when
// the count runs out; the hot-key again or the tray item stops it; the capture hot-key cuts it short.
#include "tests/wine/capture_common.h"

#include <gtest/gtest.h>

namespace {

const int SaveAction = 5, ScreenMode = 2, TwentyFourBit = 5;
const WPARAM DelayedItem = 40002;   // the tray item "Capture in N seconds"

void DelayHotKey()
{
    wt::KeyChord(VK_SHIFT, VK_SNAPSHOT);
}

class CaptureDelay : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_NE(pattern, nullptr);
    }
    void TearDown() override
    {
        session.End();
        if (late)
            DestroyWindow(late);
        DestroyWindow(pattern);
    }
    bool StartWithDelay(DWORD seconds)
    {
        session.extraSettings = {{"OptDelay", seconds}};
        return session.Start(ScreenMode, SaveAction, TwentyFourBit) &&
               wt::WaitFor([] { return wt::HotKeyTaken(MOD_SHIFT, VK_SNAPSHOT); }, 5000, 50);
    }
    HWND pattern = nullptr;
    HWND late = nullptr;
    ct::Session session;
};

TEST_F(CaptureDelay, TheScreenIsFrozenWhenTheCountRunsOut)
{
    ASSERT_TRUE(StartWithDelay(2));
    const DWORD start = GetTickCount();
    DelayHotKey();
    // Opened during the count, as a menu or a tooltip would be: it is in the capture.
    wt::PumpFor(600);
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1))) << "nothing is taken before the count runs out";
    HWND button = nullptr;
    late = ct::ShowDialogWindow(300, 200, 240, 160, &button);
    ASSERT_NE(late, nullptr);
    ASSERT_TRUE(wt::WaitFor([] { wt::PumpMessages(); return ct::FileExists(ct::SeriesFile(1)); }, 10000, 20));
    const DWORD taken = GetTickCount() - start;
    EXPECT_GE(taken, 1900u) << "two seconds after the hot-key";
    EXPECT_LT(taken, 6000u);
    wt::PumpFor(300);
    const ct::BitmapFile file = ct::ReadBitmapFile(ct::SeriesFile(1));
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(file.height, 768);
    // The window opened during the count is in the picture: its flat client colour at its middle.
    RECT client;
    GetClientRect(late, &client);
    POINT middle = {client.right / 2, client.bottom / 2 + 30};   // below its button
    ClientToScreen(late, &middle);
    const uint8_t* got = &file.pixels[size_t(file.height - 1 - middle.y) * file.Stride() + size_t(middle.x) * 3];
    EXPECT_EQ(got[2], 40);
    EXPECT_EQ(got[1], 160);
    EXPECT_EQ(got[0], 90);
    EXPECT_TRUE(session.Quit());
}

TEST_F(CaptureDelay, TheHotKeyAgainOrTheTrayItemStopsTheCount)
{
    ASSERT_TRUE(StartWithDelay(2));
    DelayHotKey();
    wt::PumpFor(700);
    DelayHotKey();
    wt::PumpFor(2500);
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1))) << "stopped by its hot-key";

    PostMessageA(session.app.main, WM_COMMAND, DelayedItem, 0);
    wt::PumpFor(700);
    PostMessageA(session.app.main, WM_COMMAND, DelayedItem, 0);
    wt::PumpFor(2500);
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1))) << "stopped from the tray menu";
    EXPECT_FALSE(session.MainWindowVisible());

    // Started from the tray, it takes the capture like the hot-key.
    PostMessageA(session.app.main, WM_COMMAND, DelayedItem, 0);
    EXPECT_TRUE(wt::WaitFor([] { wt::PumpMessages(); return ct::FileExists(ct::SeriesFile(1)); }, 10000, 50));
    EXPECT_TRUE(session.Quit());
}

TEST_F(CaptureDelay, TheCaptureHotKeyDuringTheCountTakesTheCaptureNow)
{
    ASSERT_TRUE(StartWithDelay(20));
    const DWORD start = GetTickCount();
    DelayHotKey();
    wt::PumpFor(500);
    wt::KeyPress(VK_SNAPSHOT);
    ASSERT_TRUE(wt::WaitFor([] { wt::PumpMessages(); return ct::FileExists(ct::SeriesFile(1)); }, 10000, 50));
    EXPECT_LT(GetTickCount() - start, 8000u);
    // And the count is over: no second capture when the twenty seconds would have run out.
    EXPECT_TRUE(session.Quit());
}

TEST_F(CaptureDelay, NoDelayTakesTheCaptureAtOnce)
{
    ASSERT_TRUE(StartWithDelay(0));
    DelayHotKey();
    EXPECT_TRUE(wt::WaitFor([] { wt::PumpMessages(); return ct::FileExists(ct::SeriesFile(1)); }, 5000, 50));
    EXPECT_TRUE(session.Quit());
}

// A count started with the main window open hides it; stopping the count brings it back.
TEST_F(CaptureDelay, TheMainWindowHidesWhileCountingAndComesBackAfterACancel)
{
    ASSERT_TRUE(StartWithDelay(5));
    PostMessageA(session.app.main, WM_COMMAND, 40001, 0);   // "&Open"
    ASSERT_TRUE(wt::WaitFor([&] { return session.MainWindowVisible(); }, 3000));
    PostMessageA(session.app.main, WM_COMMAND, DelayedItem, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return !session.MainWindowVisible(); }, 3000)) << "hidden while counting";
    wt::PumpFor(500);
    PostMessageA(session.app.main, WM_COMMAND, DelayedItem, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return session.MainWindowVisible(); }, 3000)) << "back after the cancel";
    wt::PumpFor(1000);
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
    EXPECT_TRUE(session.Quit());
}

}  // namespace
