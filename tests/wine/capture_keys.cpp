// Under Wine: selecting from the keyboard, the last rectangle again, the magnifier key, and the keys
// typed right after the hot-key from another program's window.
#include "tests/wine/capture_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int NoAction = 0, SaveAction = 5;
const int RectangleMode = 0, ScreenMode = 2;
const int TwentyFourBit = 5;

INPUT Key(WORD vk, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = WORD(MapVirtualKeyA(vk, 0));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Presses (and releases) a key, with Shift held around the presses when asked. Shift is held in
// the X server: each arrow step moves the pointer, and on a mouse event Wine takes the key state
// from X, where a Shift held through SendInput alone is up.
void Press(WORD vk, int times = 1, bool shift = false)
{
    if (shift)
        wt::XKey("keydown", "Shift_L");
    for (int i = 0; i < times; ++i) {
        INPUT keys[2] = {Key(vk, false), Key(vk, true)};
        SendInput(2, keys, sizeof keys[0]);
    }
    if (shift)
        wt::XKey("keyup", "Shift_L");
}

class CaptureKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        pattern = ct::ShowPatternWindow();
        ASSERT_NE(pattern, nullptr);
        screen = ct::ReadScreen();
    }
    void TearDown() override
    {
        wt::XKey("keyup", "Shift_L");   // never leave a held key to the next test
        session.End();
        if (editor)
            DestroyWindow(editor);
        DestroyWindow(pattern);
    }
    // The n-th file of the series after a capture; fails the test when it does not come.
    ct::BitmapFile Saved(int number) { return ct::SavedSeriesFile(session, number); }
    void ExpectGrab(const ct::BitmapFile& file, RECT area) { ct::ExpectGrab(file, screen, area); }
    // Waits until the overlay's thread has handled everything sent so far: a sent message is
    // answered only after the input before it.
    void Settle()
    {
        wt::PumpFor(150);
        DWORD_PTR result;
        SendMessageTimeoutA(session.overlay, WM_NULL, 0, 0, SMTO_NORMAL, 3000, &result);
        wt::PumpFor(100);
    }
    // The overlay takes the pointer's place from the moves it sees: one plain move from elsewhere,
    // without the settling jiggle, whose late report under Wine can come last and leave the
    // pointer a pixel off. (A move to where the pointer already rests sends nothing.)
    void PlainMoveTo(int x, int y)
    {
        wt::MouseMove(x + 30, y - 30);
        Settle();
        wt::MouseMove(x, y);
        POINT cursor;
        EXPECT_TRUE(wt::WaitFor([&] { return GetCursorPos(&cursor) && cursor.x == x && cursor.y == y; }, 3000, 20));
        Settle();
    }
    DWORD Setting(const char* name)
    {
        const wt::RegValue value = wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, name);
        DWORD number = 0;
        if (value.data.size() == 4)
            memcpy(&number, value.data.data(), 4);
        return number;
    }

    HWND pattern = nullptr;
    HWND editor = nullptr;
    ct::ScreenImage screen;
    ct::Session session;
};

TEST_F(CaptureKeys, ARectangleIsTakenWithoutTheMouse)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    PlainMoveTo(100, 100);
    Press(VK_RETURN);                  // the first corner where the pointer is
    Settle();
    Press(VK_RIGHT, 5, true);          // 50 to the right
    Press(VK_RIGHT, 2);                // and 2 more
    Press(VK_DOWN, 4, true);           // 40 down
    Press(VK_UP);                      // one back
    Settle();
    POINT cursor;
    EXPECT_TRUE(wt::WaitFor([&] { return GetCursorPos(&cursor) && cursor.x == 152 && cursor.y == 139; }, 3000, 20))
        << "the pointer follows the arrow keys";
    wt::TakeScreenshot("capture_overlay_keyboard");
    Press(VK_RETURN);
    ExpectGrab(Saved(1), {100, 100, 153, 140});

    // Arrows stop at the screen's edges; from the corner there a rectangle is stretched back.
    ASSERT_NE(session.OpenOverlay(), nullptr);
    PlainMoveTo(1020, 765);
    Press(VK_RIGHT, 3, true);
    Press(VK_DOWN, 3, true);
    Settle();
    Press(VK_RETURN);
    Settle();
    Press(VK_LEFT, 2, true);
    Press(VK_UP, 1, true);
    Settle();
    Press(VK_RETURN);
    ExpectGrab(Saved(2), {1003, 757, 1024, 768});
    EXPECT_TRUE(session.Quit());
}

// The keyboard's own keys come to Wine through the X server, to the window that has the X focus:
// every overlay must take it, not only the first. (A focus given to the overlay while it was still
// hidden never reached the X server; from the second capture on the keys went to the window the
// previous overlay had handed the focus back to, here the test's pattern.)
TEST_F(CaptureKeys, EveryOverlayTakesTheKeyboardsKeys)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(testing::Message() << "capture " << round);
        ASSERT_NE(session.OpenOverlay(), nullptr);
        PlainMoveTo(200, 200);
        wt::XKey("keydown", "Right");
        wt::XKey("keyup", "Right");
        POINT cursor = {};
        EXPECT_TRUE(wt::WaitFor([&] { return GetCursorPos(&cursor) && cursor.x == 201 && cursor.y == 200; }, 5000, 20))
            << "an arrow key moved the pointer to " << cursor.x << "," << cursor.y;
        wt::XKey("keydown", "Escape");
        wt::XKey("keyup", "Escape");
        const bool closed = session.WaitOverlayClosed(5000);
        EXPECT_TRUE(closed) << "Escape did not reach the overlay";
        if (!closed) {
            wt::KeyPress(VK_ESCAPE);   // through the system's input, for the next round
            ASSERT_TRUE(session.WaitOverlayClosed());
        }
        wt::PumpFor(300);
    }
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
    EXPECT_TRUE(session.Quit());
}

TEST_F(CaptureKeys, RTakesTheLastRectangleAgainClippedToTheScreen)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    // No rectangle yet: R does nothing and the selection goes on.
    ASSERT_NE(session.OpenOverlay(), nullptr);
    Press('R');
    Settle();
    EXPECT_TRUE(IsWindow(session.overlay));
    ct::SettledDrag(200, 150, 330, 240);
    ExpectGrab(Saved(1), {200, 150, 331, 241});

    // R alone takes it again, at once, and runs the actions as any capture does.
    ASSERT_NE(session.OpenOverlay(), nullptr);
    Press('R');
    ExpectGrab(Saved(2), {200, 150, 331, 241});
    EXPECT_TRUE(session.Quit());
    EXPECT_EQ(200u, Setting("OptLstRgnX"));
    EXPECT_EQ(150u, Setting("OptLstRgnY"));
    EXPECT_EQ(131u, Setting("OptLstRgnW"));
    EXPECT_EQ(91u, Setting("OptLstRgnH"));

    // A rectangle stored on a larger screen is cut to this one.
    session.extraSettings = {{"OptLstRgnX", 900}, {"OptLstRgnY", 700}, {"OptLstRgnW", 400}, {"OptLstRgnH", 300}};
    ASSERT_TRUE(session.Start(RectangleMode, NoAction, TwentyFourBit));
    ASSERT_NE(session.OpenOverlay(), nullptr);
    Press('S');   // s: the numbered save as well
    Press('R');
    ExpectGrab(Saved(1), {900, 700, 1024, 768});
    EXPECT_TRUE(session.Quit());
}

TEST_F(CaptureKeys, MKeySwitchesTheMagnifierIsRememberedAndKeepsTheLetter)
{
    ASSERT_TRUE(session.Start(RectangleMode, NoAction, TwentyFourBit));
    ct::SettledMove(400, 300);
    ASSERT_NE(session.OpenOverlay(), nullptr);
    // The magnifier is on at first: 8 x 8 blocks of one colour right of and below the pointer.
    const ct::ScreenImage with = ct::ReadScreen();
    wt::TakeScreenshot("capture_overlay_magnifier");
    Press('S');
    Press('M');
    Settle();
    const ct::ScreenImage without = ct::ReadScreen();
    wt::TakeScreenshot("capture_overlay_no_magnifier");
    const RECT magnifier = {421, 321, 421 + 120, 321 + 120};
    EXPECT_GT(ct::DifferingPixels(with, without, magnifier), 120 * 100) << "the magnifier went";
    // Where the magnifier was, the screen is dimmed as elsewhere.
    const RECT lower = {421, 321 + 60, 421 + 120, 321 + 120};
    int dimmed = 0;
    for (int y = lower.top; y < lower.bottom; ++y)
        for (int x = lower.left; x < lower.right; ++x)
            dimmed += without.At(x, y)[0] == screen.At(x, y)[0] >> 1 && without.At(x, y)[1] == screen.At(x, y)[1] >> 1;
    EXPECT_EQ(dimmed, 120 * 60);
    // M is no action letter: the s typed before still adds the numbered save.
    ct::SettledDrag(10, 10, 40, 30);
    ExpectGrab(Saved(1), {10, 10, 41, 31});
    EXPECT_TRUE(session.Quit());
    EXPECT_EQ(0u, Setting("OptMagnify"));
}

// The keys typed right after the hot-key, while another program's window still has the focus,
// reach the overlay and not that window: letters choose the action, Escape cancels.
class TypeAhead : public CaptureKeys {
protected:
    // A focused edit field of this test program, standing for the window the user typed in.
    void ShowEditor()
    {
        editor = CreateWindowExA(WS_EX_TOPMOST, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 300, 300,
                                 300, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(editor, nullptr);
        SetForegroundWindow(editor);
        SetFocus(editor);
        ASSERT_TRUE(wt::WaitFor([&] { wt::PumpMessages(); return GetForegroundWindow() == editor && GetFocus() == editor; }, 3000));
    }
    // The hot-key, a pause of gapMs, then the key, pressed and released.
    static void HotKeyThen(WORD vk, DWORD gapMs)
    {
        INPUT hotKey[2] = {Key(VK_SNAPSHOT, false), Key(VK_SNAPSHOT, true)};
        INPUT key[2] = {Key(vk, false), Key(vk, true)};
        SendInput(2, hotKey, sizeof hotKey[0]);
        if (gapMs)
            Sleep(gapMs);
        SendInput(2, key, sizeof key[0]);
    }
    std::string EditorText()
    {
        wt::PumpMessages();
        char text[256] = "";
        GetWindowTextA(editor, text, sizeof text);
        return text;
    }
};

TEST_F(TypeAhead, LettersRightAfterTheHotKeyChooseTheAction)
{
    ASSERT_TRUE(session.Start(ScreenMode, NoAction, TwentyFourBit));
    ShowEditor();
    const DWORD gaps[] = {0, 5, 10, 20, 30, 40, 50, 0, 15, 25, 35, 45};
    int number = 0;
    for (DWORD gap : gaps) {
        SCOPED_TRACE(testing::Message() << "s " << gap << " ms after the hot-key");
        ASSERT_TRUE(wt::WaitFor([&] { wt::PumpMessages(); SetForegroundWindow(editor); return GetForegroundWindow() == editor; }, 3000));
        HotKeyThen('S', gap);
        const std::string path = ct::SeriesFile(++number);
        EXPECT_TRUE(wt::WaitFor([&] { wt::PumpMessages(); return ct::FileExists(path); }, 10000, 50)) << path;
        EXPECT_EQ("", EditorText()) << "the letter went to the window in front";
        if (!ct::FileExists(path))
            --number;
        wt::PumpFor(300);
    }
    EXPECT_TRUE(session.Quit());
}

TEST_F(TypeAhead, EscapeRightAfterTheHotKeyCancels)
{
    ASSERT_TRUE(session.Start(RectangleMode, SaveAction, TwentyFourBit));
    ShowEditor();
    SetWindowTextA(editor, "");
    const DWORD gaps[] = {0, 5, 10, 20, 30, 40, 50, 0, 15, 25, 35, 45};
    for (DWORD gap : gaps) {
        SCOPED_TRACE(testing::Message() << "Escape " << gap << " ms after the hot-key");
        ASSERT_TRUE(wt::WaitFor([&] { wt::PumpMessages(); SetForegroundWindow(editor); return GetForegroundWindow() == editor; }, 3000));
        // A key the edit field would show, so that a lost Escape and a lost letter both show.
        HotKeyThen(VK_ESCAPE, gap);
        // The overlay opened (or is opening) and must close again by itself.
        wt::PumpFor(300);
        EXPECT_TRUE(wt::WaitFor([&] {
            wt::PumpMessages();
            HWND overlay = wt::FindTopWindow(session.app.pid, "PictroveCaptureWnd", "Pictrove Capture Window");
            return overlay == nullptr || !IsWindowVisible(overlay);
        }, 3000, 20)) << "Escape did not reach the overlay";
        HWND left = wt::FindTopWindow(session.app.pid, "PictroveCaptureWnd", "Pictrove Capture Window");
        if (left && IsWindowVisible(left))
            wt::KeyPress(VK_ESCAPE);   // close it for the next round
    }
    EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
    EXPECT_TRUE(session.Quit());
}

}  // namespace
