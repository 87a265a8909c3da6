// Wine-side tests of the main window: hiding, the tray icon and menu, the command button, context help.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/shell_support.h"

using namespace shelltest;

namespace {

class MainWindow : public ::testing::Test {
protected:
    void TearDown() override {
        if (app.main && IsWindow(app.main)) QuitAndExpectZero(&app);
        wt::Close(&app);
    }
    bool Shown() const { return IsWindowVisible(app.main) != 0; }
    bool WaitShown(bool shown, DWORD timeoutMs = 3000) {
        return wt::WaitFor([&] { return Shown() == shown; }, timeoutMs);
    }
    // What Windows sends to a control clicked in help mode.
    void ClickInHelpMode(HWND control, int id) {
        RECT r;
        GetWindowRect(control, &r);
        HELPINFO info = {sizeof info, HELPINFO_WINDOW, id, control, 0, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }
    void Open() {
        SendMessageA(app.main, WM_COMMAND, OpenId, 0);
        ASSERT_TRUE(WaitShown(true));
        ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));
    }
    wt::App app;
};

TEST_F(MainWindow, HideButtonEscapeAndCloseBoxOnlyHide)
{
    StartFresh(&app);
    struct { const char* what; int way; } ways[] = {{"\"&Hide\"", 0}, {"Escape", 1}, {"Enter (default button)", 2},
                                                     {"the close box", 3}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        Open();
        switch (w.way) {
        case 0: wt::ClickCentre(GetDlgItem(app.main, HideId)); break;
        case 1: wt::KeyPress(VK_ESCAPE); break;
        case 2: wt::KeyPress(VK_RETURN); break;
        case 3: {
            POINT close;
            ASSERT_TRUE(CaptionButtonPoint(app.main, HTCLOSE, &close));
            wt::Click(close.x, close.y);
            break;
        }
        }
        EXPECT_TRUE(WaitShown(false));
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(app.process, 0)) << "hiding never ends the program";
    }
}

TEST_F(MainWindow, TrayLeftClickTogglesAndAlwaysOpensOnActionsPage)
{
    StartFresh(&app);
    ASSERT_TRUE(ClickTab(app.main, 1));
    EXPECT_EQ("&New", wt::TextOf(GetDlgItem(app.main, NewId)));
    POINT tray = TrayIconPoint();
    wt::Click(tray.x, tray.y);
    ASSERT_TRUE(WaitShown(false));
    wt::PumpFor(GetDoubleClickTime() + 100);   // two quick clicks are a double-click, which does nothing
    wt::Click(tray.x, tray.y);
    ASSERT_TRUE(WaitShown(true));
    EXPECT_EQ(0, SelectedTab(GetDlgItem(app.main, TabId)));
    std::vector<HWND> pages = Pages(app.main);
    EXPECT_TRUE(IsWindowVisible(pages[0]));
    EXPECT_FALSE(IsWindowVisible(pages[1]));
    EXPECT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));

    // The icon's notification number is also the dialog message DM_SETDEFID: mouse events over
    // the icon must leave "&Hide" the default button, so Enter still hides.
    wt::MouseMove(tray.x - 3, tray.y);
    wt::PumpFor(200);
    EXPECT_EQ(MAKELONG(HideId, DC_HASDEFID), SendMessageA(app.main, DM_GETDEFID, 0, 0));
    wt::KeyPress(VK_RETURN);
    EXPECT_TRUE(WaitShown(false));
}

// The tray menu's four items, reached by mnemonic and by position (the separator is skipped).
TEST_F(MainWindow, TrayMenuItemsByMnemonicAndPosition)
{
    enum Outcome { Opens, Captures, Delays, Quits };
    struct Row { const char* keys; std::vector<WORD> vks; Outcome outcome; };
    const Row rows[] = {
        {"o", {'O'}, Opens},
        {"Down Down Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, Opens},
        {"c", {'C'}, Captures},
        {"Down Enter", {VK_DOWN, VK_RETURN}, Captures},
        {"i", {'I'}, Delays},
        {"q", {'Q'}, Quits},
        {"Down Down Down Down Enter", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, Quits},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        StartFresh(&app);
        SendMessageA(app.main, WM_COMMAND, HideId, 0);
        ASSERT_TRUE(WaitShown(false));
        POINT tray = TrayIconPoint();
        wt::PumpFor(GetDoubleClickTime() + 100);   // not a double-click with the previous row's click
        RightClick(tray.x, tray.y);
        HWND menu = nullptr;
        ASSERT_TRUE(wt::WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); },
                                3000));
        for (WORD vk : row.vks) wt::KeyPress(vk);
        switch (row.outcome) {
        case Opens:
            EXPECT_TRUE(WaitShown(true));
            break;
        case Captures: {
            HWND overlay = WaitOverlay(app.pid, 3000);
            EXPECT_TRUE(overlay);
            EXPECT_FALSE(Shown());
            if (overlay) PostMessageA(app.main, WM_HOTKEY, 0, 0);   // a second press closes it
            EXPECT_TRUE(wt::WaitFor([&] { return !WaitOverlay(app.pid, 0); }, 3000));
            break;
        }
        case Delays: {
            // The delayed capture: the overlay opens when the count (5 s at first) has run out.
            EXPECT_FALSE(WaitOverlay(app.pid, 2000)) << "not before the count has run out";
            HWND overlay = WaitOverlay(app.pid, 8000);
            EXPECT_TRUE(overlay);
            if (overlay) PostMessageA(app.main, WM_HOTKEY, 0, 0);
            EXPECT_TRUE(wt::WaitFor([&] { return !WaitOverlay(app.pid, 0); }, 3000));
            break;
        }
        case Quits: {
            DWORD code = 12345;
            EXPECT_TRUE(wt::WaitExit(app, 10000, &code));
            EXPECT_EQ(0u, code);
            break;
        }
        }
        if (WaitForSingleObject(app.process, 0) == WAIT_TIMEOUT) QuitAndExpectZero(&app);
        wt::Close(&app);
    }
}

TEST_F(MainWindow, RightClickInWindowOpensTrayMenu)
{
    StartFresh(&app);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));
    wt::PumpFor(GetDoubleClickTime() + 100);
    RECT frame;
    GetWindowRect(GetDlgItem(app.main, QuitId), &frame);
    // Left of "&Quit", below the tabs: the bare dialog.
    RightClick(frame.left - 30, (frame.top + frame.bottom) / 2);
    HWND menu = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); }, 3000));
    RECT at;
    GetWindowRect(menu, &at);
    EXPECT_EQ(frame.left - 30, at.left) << "left-aligned at the click";
    wt::KeyPress('O');   // "&Open" on a shown window changes nothing
    EXPECT_TRUE(wt::WaitFor([&] { return !IsWindowVisible(menu); }, 3000));
    EXPECT_TRUE(Shown());
}

// A context menu asked for from the keyboard carries no point; it opens at the window, on the screen.
TEST_F(MainWindow, KeyboardContextMenuOpensAtTheWindow)
{
    StartFresh(&app);
    ASSERT_TRUE(wt::WaitFor([&] { return GetForegroundWindow() == app.main; }, 2000));
    PostMessageA(app.main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(app.main), static_cast<LPARAM>(-1));
    HWND menu = nullptr;
    ASSERT_TRUE(wt::WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); }, 3000));
    RECT at, frame;
    GetWindowRect(menu, &at);
    GetWindowRect(app.main, &frame);
    EXPECT_EQ(frame.left, at.left);
    EXPECT_EQ(frame.top, at.top);
    wt::KeyPress(VK_ESCAPE);
    EXPECT_TRUE(wt::WaitFor([&] { return !IsWindowVisible(menu); }, 3000));
}

// Command 1002 and its caption follow the page shown: a capture from most pages, but Edit and
// Print of the current capture from the Edit / Save and Print pages, also from the tray while hidden.
TEST_F(MainWindow, CommandButtonFollowsPageShown)
{
    struct Row { int tab; const char* caption; bool capture; };
    const Row rows[] = {
        {0, "&New", true}, {1, "&New", true}, {2, "&Edit", false}, {3, "&Print", false}, {4, "&New", true},
    };
    StartFresh(&app);
    for (bool fromTrayWhileHidden : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << "tab " << row.tab << (fromTrayWhileHidden ? ", tray" : ", button"));
            Open();
            if (row.tab != 0) {
                ASSERT_TRUE(ClickTab(app.main, row.tab));
            }
            EXPECT_EQ(row.caption, wt::TextOf(GetDlgItem(app.main, NewId)));
            if (!fromTrayWhileHidden) {
                std::string shot = "shell_page_" + std::to_string(row.tab);
                wt::TakeScreenshot(shot.c_str());   // for looking at the layout; not compared
            }
            if (fromTrayWhileHidden) {
                SendMessageA(app.main, WM_COMMAND, HideId, 0);
                PostMessageA(app.main, WM_COMMAND, NewId, 0);   // as "&Capture Now!" sends it
            } else {
                wt::ClickCentre(GetDlgItem(app.main, NewId));
            }
            HWND overlay = WaitOverlay(app.pid, row.capture ? 3000 : 800);
            EXPECT_EQ(row.capture, overlay != nullptr);
            if (overlay) {
                EXPECT_FALSE(Shown()) << "the main window hides before a capture";
                PostMessageA(app.main, WM_HOTKEY, 0, 0);
                ASSERT_TRUE(wt::WaitFor([&] { return !WaitOverlay(app.pid, 0); }, 3000));
            } else {
                EXPECT_EQ(!fromTrayWhileHidden, Shown());
            }
        }
    }
}

// With a help file "Manual.hlp" in the program's folder, help goes to Windows Help. WinHelpA
// hands its requests to the window of class "MS_WINHELP"; the test owns one, so it sees the
// command, the context number and the file asked for. The help file here is a stand-in that no
// viewer reads: only its presence counts. Wine draws no help button in the caption and has no
// help mode: the test sends what the button sends (SC_CONTEXTHELP) and then, as Windows does for
// a click in help mode, WM_HELP to the control clicked, which passes it up to the main window.
TEST_F(MainWindow, HelpFinderOnF1AndPopupTopicAfterHelpButtonWhileAHelpFileIsThere)
{
    struct { const char* appPath; const char* file; } rows[] = {
        {"C:\\Tools", "C:\\Tools\\Manual.hlp"},
        {"C:\\Tools\\", "C:\\Tools\\\\Manual.hlp"},   // composed as stored
    };
    CreateDirectoryA("C:\\Tools", NULL);
    HANDLE file = CreateFileA("C:\\Tools\\Manual.hlp", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.appPath);
        HelpViewer help;
        wt::DeleteSettings();
        wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath", row.appPath);
        ASSERT_TRUE(StartReady(&app));
        Open();

        wt::KeyPress(VK_F1);
        ASSERT_TRUE(wt::WaitFor([&] { return help.Requests().size() == 1; }, 3000));
        EXPECT_EQ(static_cast<UINT>(HELP_FINDER), help.Requests()[0].command);
        EXPECT_EQ(row.file, help.Requests()[0].file);

        // The caption's help button, then a click on "&Hide"; again, then on the Actions page's "Save As...".
        for (int control : {static_cast<int>(HideId), 1007}) {
            help.Clear();
            SendMessageA(app.main, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
            HWND target = GetDlgItem(app.main, control);
            if (!target) target = GetDlgItem(Pages(app.main)[0], control);
            ASSERT_TRUE(target);
            ClickInHelpMode(target, control);
            ASSERT_TRUE(wt::WaitFor([&] { return help.Requests().size() == 1; }, 3000)) << "control " << control;
            EXPECT_EQ(static_cast<UINT>(HELP_CONTEXTPOPUP), help.Requests()[0].command);
            EXPECT_EQ(static_cast<DWORD>(control), help.Requests()[0].data);
            EXPECT_EQ(row.file, help.Requests()[0].file);
            EXPECT_TRUE(Shown()) << "a click in help mode does not press the button";
        }

        // The mark is cleared: F1 asks for the finder again.
        help.Clear();
        wt::KeyPress(VK_F1);
        ASSERT_TRUE(wt::WaitFor([&] { return help.Requests().size() == 1; }, 3000));
        EXPECT_EQ(static_cast<UINT>(HELP_FINDER), help.Requests()[0].command);

        // The orderly end closes the help window.
        help.Clear();
        QuitAndExpectZero(&app);
        ASSERT_FALSE(help.Requests().empty());
        EXPECT_EQ(static_cast<UINT>(HELP_QUIT), help.Requests().back().command);
    }
    DeleteFileA("C:\\Tools\\Manual.hlp");
}

}  // namespace

namespace {

// Pixels of exactly this colour in a screen rectangle.
int ScreenPixelsOf(RECT area, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return count;
}

// Pixels of exactly this colour in picture `index` (16 x 16) of the program's tab strip (bitmap 203).
int StripPixelsOf(int index, COLORREF colour)
{
    HMODULE program = LoadLibraryExA(wt::PictroveExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HBITMAP strip = program ? static_cast<HBITMAP>(LoadImageA(program, MAKEINTRESOURCEA(203), IMAGE_BITMAP, 0, 0,
                                                              LR_CREATEDIBSECTION)) : nullptr;
    int count = -1;
    if (strip) {
        BITMAPINFOHEADER header = {sizeof header, 80, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        DWORD pixels[80 * 16];
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, strip, 0, 16, pixels, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == 16) {
            count = 0;
            const DWORD wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
            for (int y = 0; y < 16; ++y)
                for (int x = 16 * index; x < 16 * index + 16; ++x)
                    count += (pixels[y * 80 + x] & 0xFFFFFF) == wanted;
        }
        ReleaseDC(nullptr, screen);
        DeleteObject(strip);
    }
    if (program)
        FreeLibrary(program);
    return count;
}

}  // namespace

// The tab pictures sit on the tab itself: their background is the image list's mask grey exactly,
// so none of it is drawn, and the grey squares of a background one shade off are gone.
TEST_F(MainWindow, TabPicturesShowNoGreySquares)
{
    StartFresh(&app);
    ASSERT_TRUE(wt::WaitFor([&] { return Shown(); }, 3000));
    wt::PumpFor(300);
    wt::TakeScreenshot("shell_tabs");
    const COLORREF mask = RGB(191, 191, 191), silver = RGB(192, 192, 192);
    HWND tab = GetDlgItem(app.main, TabId);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "tab " << i);
        RECT item;
        ASSERT_TRUE(TabItemRect(tab, i, &item));
        MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&item), 2);
        EXPECT_GT(StripPixelsOf(i, mask), 0) << "the picture's background is the mask colour";
        EXPECT_EQ(ScreenPixelsOf(item, mask), 0) << "and none of it is drawn";
        EXPECT_EQ(ScreenPixelsOf(item, silver), StripPixelsOf(i, silver)) << "grey only where the picture has it";
    }
}
