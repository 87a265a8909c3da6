// Wine-side tests of the overlay's keyboard: whatever had the focus before the hot-key, Escape and the letters reach it.
#include <gtest/gtest.h>

#include "tests/wine/shell_support.h"

#include <shellapi.h>

using namespace shelltest;

namespace {

// Another program's window: the test's own, with an edit field that would take stray keys.
LRESULT CALLBACK OtherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Set to end the other program's menu: its thread checks it on a timer inside the menu's loop.
volatile LONG EndOtherMenu = 0;

// Runs on the menu's own thread: the timer belongs to a window of that thread, and the menu's
// modal loop dispatches its WM_TIMER. EndMenu closes the calling thread's menu only, so the test
// thread can't call it directly and sets the flag instead.
void CALLBACK CheckEndMenu(HWND, UINT, UINT_PTR, DWORD)
{
    if (EndOtherMenu)
        EndMenu();
}

// Another program's pop-up menu, open in a thread of its own, which holds the keyboard while open.
DWORD WINAPI OtherMenuThread(LPVOID)
{
    // TrackPopupMenu needs an owner window that belongs to the calling thread, so the fixture's
    // window can't serve here. The window class is shared by the whole process, and SetUp has
    // registered it before this thread starts.
    HWND owner = CreateWindowA("FocusTestOther", "Menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "First item");
    AppendMenuA(menu, MF_STRING, 2, "Second item");
    SetForegroundWindow(owner);
    // Must be set before the menu is tracked, because TrackPopupMenu doesn't return until the menu
    // is closed. The flag is then looked at about every 50 ms.
    SetTimer(owner, 1, 50, CheckEndMenu);
    TrackPopupMenu(menu, 0, 520, 330, 0, owner, nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
    return 0;
}

// Starts Pictrove beside a window of the test's own. A test walks through the starting points:
// take the focus somewhere, press the hot-key, send keys, check that the overlay got them, then
// clear up for the next round within the same program run.
class OverlayFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = OtherProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        windowClass.lpszClassName = "FocusTestOther";
        // The class is not unregistered between tests, so for a second test in the same process
        // this call fails and the window below uses the first registration.
        RegisterClassA(&windowClass);
        other = CreateWindowA("FocusTestOther", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 300,
                              200, nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_TRUE(other);
        field = CreateWindowA("Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, other, nullptr,
                              windowClass.hInstance, nullptr);
        // The test's own icon in the notification area, left of Pictrove's.
        icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
        icon.hWnd = other;
        icon.uID = 7;
        icon.uFlags = NIF_ICON | NIF_MESSAGE;
        icon.uCallbackMessage = WM_APP + 1;
        icon.hIcon = LoadIconA(nullptr, IDI_APPLICATION);

        // The settings are in place before the program starts, since it loads them at start-up.
        // With no hot-key value stored, it takes the default, Print Screen alone.
        wt::DeleteSettings();
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptStMin", 1);
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptCapMode", 0);   // Rectangle
        // With no default action, a picture on the clipboard can come only from the letter typed
        // on the overlay.
        wt::WriteDword(HKEY_CURRENT_USER, wt::SettingsKey, "OptDefAct", 0);    // None
        ASSERT_TRUE(StartReady(&app));
        ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000, 50));
        Shell_NotifyIconA(NIM_ADD, &icon);
    }
    void TearDown() override
    {
        // The icon is identified by its window and uID, so it is removed while the window still
        // exists.
        Shell_NotifyIconA(NIM_DELETE, &icon);
        // Still set only when a failed assertion left the test before EndMenuThread.
        if (menuThread) {
            EndOtherMenu = 1;
            WaitForSingleObject(menuThread, 3000);
            CloseHandle(menuThread);
        }
        DestroyWindow(other);
        // The program ends before the settings are deleted, so that values it writes on exit are
        // removed too.
        wt::Close(&app);
        wt::DeleteSettings();
    }

    // The starting points: where the keyboard focus is when the hot-key is pressed.
    void FocusOtherProgram()
    {
        SetForegroundWindow(other);
        // SetFocus works only on windows of the calling thread; the field was created by this one.
        SetFocus(field);
        ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == other; }, 3000));
    }
    void ClickTaskbar()
    {
        RECT bar = {};
        GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &bar);
        FocusOtherProgram();
        wt::Click((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
        wt::PumpFor(300);
    }
    void ClickTestTrayIcon()
    {
        FocusOtherProgram();
        POINT at = TrayIconPoint();
        // With small icons 16 pixels wide this is 20 pixels to the left: from x 700 to x 680.
        wt::Click(at.x - GetSystemMetrics(SM_CXSMICON) - 4, at.y);   // the test's icon, left of Pictrove's
        wt::PumpFor(300);
    }
    void OpenOtherProgramsMenu()
    {
        FocusOtherProgram();
        // Left at 1 by an earlier round, the flag would close the new menu at its first timer
        // tick.
        EndOtherMenu = 0;
        menuThread = CreateThread(nullptr, 0, OtherMenuThread, nullptr, 0, nullptr);
        // The menu's own window, class #32768, shows when it is tracked.
        ASSERT_TRUE(wt::WaitFor([] { HWND m = FindWindowA("#32768", nullptr); return m && IsWindowVisible(m); }, 3000));
    }
    // This menu belongs to Pictrove's process, so menuThread stays null and EndMenuThread has
    // nothing to do after the round.
    void OpenPictroveTrayMenu()
    {
        FocusOtherProgram();
        POINT at = TrayIconPoint();
        RightClick(at.x, at.y);
        ASSERT_TRUE(wt::WaitFor([] { HWND m = FindWindowA("#32768", nullptr); return m && IsWindowVisible(m); }, 3000));
    }

    struct StartingPoint {
        const char* name;
        void (OverlayFocus::*take)();
    };
    // The table is built inside the fixture because its methods are protected: a test class
    // derived from it may not form pointers such as &OverlayFocus::ClickTaskbar.
    static const StartingPoint* StartingPoints(int* count)
    {
        static const StartingPoint points[] = {
            {"another program's window", &OverlayFocus::FocusOtherProgram},
            {"the taskbar", &OverlayFocus::ClickTaskbar},
            {"a tray icon of another program", &OverlayFocus::ClickTestTrayIcon},
            {"another program's menu", &OverlayFocus::OpenOtherProgramsMenu},
            {"Pictrove's tray menu", &OverlayFocus::OpenPictroveTrayMenu},
        };
        *count = int(sizeof points / sizeof points[0]);
        return points;
    }

    // Presses the hot-key and waits for the overlay; a user then needs a moment before the next key.
    HWND HotKeyOverlay()
    {
        wt::KeyPress(VK_SNAPSHOT);
        HWND overlay = WaitOverlay(app.pid, 5000);
        wt::PumpFor(400);
        return overlay;
    }
    // Returns at once for starting points without a menu thread. Clearing the handle keeps
    // TearDown from closing it a second time.
    void EndMenuThread()
    {
        if (!menuThread)
            return;
        EndOtherMenu = 1;
        EXPECT_EQ(WaitForSingleObject(menuThread, 3000), WAIT_OBJECT_0) << "the other program's menu closed";
        CloseHandle(menuThread);
        menuThread = nullptr;
    }

    wt::App app;
    HWND other = nullptr, field = nullptr;
    NOTIFYICONDATAA icon = {};
    HANDLE menuThread = nullptr;
};

TEST_F(OverlayFocus, EscapeClosesTheOverlayWhateverHadTheFocus)
{
    int count = 0;
    const StartingPoint* points = StartingPoints(&count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(points[i].name);
        (this->*points[i].take)();
        HWND overlay = HotKeyOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(GetForegroundWindow(), overlay) << "the overlay is in front";
        wt::KeyPress(VK_ESCAPE);
        EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 3000)) << "Escape reached the overlay";
        // Reached only if Escape failed; without it one failure would leave the overlay open and
        // spoil the rounds after it.
        if (IsWindow(overlay))
            PostMessageA(app.main, WM_HOTKEY, 0, 0);   // closes it for the next round
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 3000));
        EndMenuThread();
        wt::PumpFor(300);
    }
}

TEST_F(OverlayFocus, ALetterTypedOnTheOverlayChoosesItsActionWhateverHadTheFocus)
{
    int count = 0;
    const StartingPoint* points = StartingPoints(&count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(points[i].name);
        // Emptied in each round, so that a picture found later can't be left over from the round
        // before.
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        SetWindowTextA(field, "");
        (this->*points[i].take)();
        HWND overlay = HotKeyOverlay();
        ASSERT_TRUE(overlay);
        // Typed before the drag starts; the selection from 100,100 to 200,160 then completes the
        // capture with the chosen action.
        wt::TypeText("c");   // Copy
        wt::PumpFor(200);
        wt::MouseMove(100, 100);
        wt::MouseDown(100, 100);
        wt::MouseMove(150, 130);
        wt::PumpFor(200);
        wt::MouseMove(200, 160);
        wt::PumpFor(200);
        wt::MouseUp(200, 160);
        EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 5000));
        EXPECT_TRUE(wt::WaitFor([] { return IsClipboardFormatAvailable(CF_DIB) != 0; }, 5000))
            << "the letter reached the overlay and chose Copy";
        // Each starting point first gives this field the focus, so a letter that missed the
        // overlay could end up here.
        EXPECT_EQ(wt::TextOf(field), "") << "no key went to the window that had the focus";
        if (IsWindow(overlay))
            PostMessageA(app.main, WM_HOTKEY, 0, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(overlay); }, 3000));
        EndMenuThread();
        wt::PumpFor(300);
    }
}

}  // namespace
