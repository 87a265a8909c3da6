// Wine-side tests on two monitors: the program's DPI awareness, and captures on either monitor and across both.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/wine/actions_support.h"
#include "tests/wine/capture_common.h"

namespace {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

TEST(Scales, ManifestAsksForPerMonitorV2AndKeepsSystemAwarenessForOlderSystems)
{
    EXPECT_EQ("PerMonitorV2, PerMonitor",
              Narrow(wt::ManifestSetting(wt::PictroveExe(), L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                         L"dpiAwareness")));
    EXPECT_EQ("true", Narrow(wt::ManifestSetting(wt::PictroveExe(), nullptr, L"dpiAware")));
}

// Wine 8 has no per-monitor v2: the program runs on the fallback, and every monitor has one scale.
TEST(Scales, WithoutPerMonitorV2EveryMonitorHasTheScreensScale)
{
    typedef BOOL(WINAPI * ValidProc)(HANDLE);
    ValidProc valid = wt::SystemProc<ValidProc>("user32.dll", "IsValidDpiAwarenessContext");
    if (valid && valid(reinterpret_cast<HANDLE>(LONG_PTR(-4))))
        GTEST_SKIP() << "this system has per-monitor v2; the fallback is not what runs here";
    HDC screen = GetDC(nullptr);
    const int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    typedef LONG(WINAPI * DpiForMonitorProc)(HMONITOR, int, UINT*, UINT*);
    HMODULE shcore = LoadLibraryA("shcore.dll");
    DpiForMonitorProc dpiFor = shcore ? reinterpret_cast<DpiForMonitorProc>(reinterpret_cast<void*>(
                                            GetProcAddress(shcore, "GetDpiForMonitor")))
                                      : nullptr;
    ASSERT_NE(nullptr, dpiFor);
    const std::vector<wt::Monitor> monitors = wt::Monitors();
    ASSERT_EQ(wt::LayoutMonitors().size(), monitors.size());
    for (const wt::Monitor& monitor : monitors) {
        UINT x = 0, y = 0;
        HMONITOR handle = MonitorFromRect(&monitor.area, MONITOR_DEFAULTTONULL);
        ASSERT_EQ(0, dpiFor(handle, 0, &x, &y));
        EXPECT_EQ(UINT(logPixels), y);
    }
}

// ---- captures on two monitors ------------------------------------------------------------

RECT VirtualBox()
{
    return wt::VirtualScreen();
}

// On one of the run's monitors (the layout's, so no call to the system per pixel).
bool OnAMonitor(int x, int y)
{
    static const std::vector<RECT> monitors = wt::LayoutMonitors();
    const POINT point = {x, y};
    for (const RECT& monitor : monitors)
        if (PtInRect(&monitor, point))
            return true;
    return false;
}

// The pattern over the whole virtual screen, gaps between the monitors included: there it is what
// the screen returns, which the capture must not show.
LRESULT CALLBACK DesktopPatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        ct::PaintPattern(window, POINT{origin.x + 2000, origin.y + 2000}, true);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// One window per monitor, each a column short of covering it: Wine confines the pointer to the
// monitor of a foreground window that covers one whole (with Xinerama, to the wrong rows), and
// after a capture these would be the foreground. The pattern is of screen coordinates, so the
// windows join without a seam.
std::vector<HWND> ShowDesktopPattern()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DesktopPatternProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MonitorsTestPattern";
    RegisterClassA(&windowClass);
    std::vector<HWND> windows;
    for (const RECT& monitor : wt::LayoutMonitors()) {
        HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "MonitorsTestPattern", "Monitors test pattern",
                                      WS_POPUP | WS_VISIBLE, monitor.left, monitor.top, monitor.right - monitor.left - 1,
                                      monitor.bottom - monitor.top, nullptr, nullptr, windowClass.hInstance, nullptr);
        UpdateWindow(window);
        windows.push_back(window);
    }
    wt::PumpFor(300);
    return windows;
}

// The screen over the virtual screen, top row first, addressed in screen coordinates.
struct Desktop {
    RECT box = {};
    ct::ScreenImage image;
    const uint8_t* At(int x, int y) const { return image.At(x - box.left, y - box.top); }
};

Desktop ReadDesktop()
{
    Desktop desktop;
    desktop.box = VirtualBox();
    desktop.image = ct::ReadScreenArea(desktop.box);
    return desktop;
}

// A 24-bit file against the desktop area at (left, top): the screen's pixels on the monitors,
// black outside them. "" or the first difference.
std::string CompareWithDesktop(const ct::BitmapFile& file, const Desktop& desktop, int left, int top)
{
    if (!file.ok || file.bits != 24)
        return "not a readable 24-bit bitmap file";
    for (int row = 0; row < file.height; ++row) {
        const uint8_t* line = &file.pixels[size_t(file.height - 1 - row) * file.Stride()];
        for (int column = 0; column < file.width; ++column) {
            const int x = left + column, y = top + row;
            static const uint8_t black[3] = {0, 0, 0};
            const uint8_t* want = OnAMonitor(x, y) ? desktop.At(x, y) : black;
            const uint8_t* got = line + column * 3;
            if (memcmp(want, got, 3) != 0) {
                char text[200];
                snprintf(text, sizeof text, "pixel %d,%d of the file (screen %d,%d): %02x%02x%02x, expected %02x%02x%02x",
                         column, row, x, y, got[2], got[1], got[0], want[2], want[1], want[0]);
                return text;
            }
        }
    }
    return "";
}

// The resolution a capture on this monitor gets with the 17-inch row (32 x 24 cm): the monitor's
// reported size where it is not the primary and reports one, else the row.
void ExpectedResolution(const RECT& monitor, int32_t* horizontal, int32_t* vertical)
{
    MONITORINFOEXA info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&monitor, MONITOR_DEFAULTTONULL), &info);
    const int width = monitor.right - monitor.left, height = monitor.bottom - monitor.top;
    HDC display = CreateDCA("DISPLAY", info.szDevice, nullptr, nullptr);
    const int widthMm = display ? GetDeviceCaps(display, HORZSIZE) : 0;
    const int heightMm = display ? GetDeviceCaps(display, VERTSIZE) : 0;
    if (display)
        DeleteDC(display);
    const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    if (!primary && widthMm > 0 && heightMm > 0 && widthMm <= 10000 && heightMm <= 10000) {
        *horizontal = int32_t(int64_t(width) * 1000 / widthMm);
        *vertical = int32_t(int64_t(height) * 1000 / heightMm);
    } else {
        *horizontal = int32_t(width * 100 / 32.0);
        *vertical = int32_t(height * 100 / 24.0);
    }
}

std::string Describe(const RECT& r)
{
    char text[80];
    snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

const int ModeRectangle = 0, ModeWindow = 1, ModeScreen = 2;
const int ActionNone = 0, ActionSave = 5;
const int Color24 = 5, Row17Inch = 4;

class TwoMonitorCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        monitors = wt::LayoutMonitors();
        ASSERT_EQ(2u, monitors.size()) << "run on two monitors (run-wine-test --monitors)";
        pattern = ShowDesktopPattern();
    }
    void TearDown() override
    {
        session.End();
        for (HWND window : pattern)
            DestroyWindow(window);
        wt::DeleteSettings();
    }
    // Starts Pictrove to save each capture as a 24-bit numbered file, with the 17-inch monitor row.
    void Start(int mode, int allMonitors = 0, int action = ActionSave)
    {
        session.extraSettings = {{"OptAllMon", DWORD(allMonitors)}};
        ASSERT_TRUE(session.Start(mode, action, Color24, Row17Inch));
        desktop = ReadDesktop();
    }
    // A Screen capture: the hot-key, and the overlay, shown only as long as the grab takes, may come
    // and go between two looks for it; the test waits for what the capture does instead.
    void CaptureAtOnce()
    {
        session.overlay = nullptr;
        wt::KeyPress(VK_SNAPSHOT);
    }
    // The file of the capture just made, checked against the desktop area it should hold.
    void ExpectFile(int number, const RECT& area)
    {
        ASSERT_TRUE(session.WaitOverlayClosed());
        ASSERT_TRUE(wt::WaitFor([&] { return ct::FileExists(ct::SeriesFile(number)); }, 10000));
        wt::PumpFor(300);
        ExpectFileShows(ct::SeriesFile(number), area);
    }
    // A bitmap file that holds the desktop area, with the resolution of the monitor holding most of it.
    void ExpectFileShows(const std::string& path, const RECT& area)
    {
        const ct::BitmapFile file = ct::ReadBitmapFile(path);
        ASSERT_TRUE(file.ok) << path;
        EXPECT_EQ(area.right - area.left, file.width) << Describe(area);
        EXPECT_EQ(area.bottom - area.top, file.height) << Describe(area);
        EXPECT_EQ("", CompareWithDesktop(file, desktop, area.left, area.top));
        // The monitor holding most of the area gives the resolution.
        RECT best = monitors[0];
        long bestShare = -1;
        for (const RECT& monitor : monitors) {
            RECT common;
            const long share = IntersectRect(&common, &monitor, &area)
                                   ? (common.right - common.left) * (common.bottom - common.top) : 0;
            if (share > bestShare) {
                best = monitor;
                bestShare = share;
            }
        }
        int32_t horizontal = 0, vertical = 0;
        ExpectedResolution(best, &horizontal, &vertical);
        EXPECT_EQ(horizontal, file.xPelsPerMeter) << "on " << Describe(best);
        EXPECT_EQ(vertical, file.yPelsPerMeter) << "on " << Describe(best);
    }
    std::vector<RECT> monitors;
    std::vector<HWND> pattern;
    ct::Session session;
    Desktop desktop;
};

TEST_F(TwoMonitorCapture, ScreenModeTakesTheMonitorUnderThePointer)
{
    Start(ModeScreen);
    int number = 1;
    for (const RECT& monitor : {monitors[1], monitors[0], monitors[1]}) {
        SCOPED_TRACE(Describe(monitor));
        // Near the top: after a Screen capture on the second monitor, Wine under Xephyr keeps the
        // pointer out of the primary's rows below the second monitor's bottom (left layout), even
        // once the program has ended; the test does not go there.
        ASSERT_TRUE(wt::MouseMove(monitor.left + 30, monitor.top + 30));
        CaptureAtOnce();
        ExpectFile(number++, monitor);
    }
}

TEST_F(TwoMonitorCapture, AllMonitorsTakesTheWholeDesktopBlackOutsideTheMonitors)
{
    Start(ModeScreen, 1);
    ASSERT_TRUE(wt::MouseMove(monitors[1].left + 10, monitors[1].top + 10));
    CaptureAtOnce();
    ExpectFile(1, VirtualBox());
}

TEST_F(TwoMonitorCapture, OverlayCoversTheVirtualScreen)
{
    Start(ModeRectangle);
    // The panel opens beside the pointer and the hint at the top: both kept out of the pixels looked at.
    const POINT pointer = {monitors[0].left + 40, monitors[0].top + 120};
    ASSERT_TRUE(wt::MouseMove(pointer.x, pointer.y));
    ASSERT_NE(nullptr, session.OpenOverlay());
    RECT placed;
    GetWindowRect(session.overlay, &placed);
    const RECT box = VirtualBox();
    EXPECT_TRUE(EqualRect(&box, &placed)) << Describe(placed);
    // It shows the frozen desktop in place on every monitor, dimmed before the first corner.
    // (Outside them the X server keeps no pixels at all: what is read there is undefined, whatever
    // is drawn.)
    const Desktop shown = ReadDesktop();
    int wrong = 0, looked = 0;
    for (int y = box.top + 60; y < box.bottom; y += 7)
        for (int x = box.left; x < box.right; x += 7) {
            const bool nearPointer = x >= pointer.x - 20 && x < pointer.x + 300 && y >= pointer.y - 200 && y < pointer.y + 200;
            if (OnAMonitor(x, y) && !nearPointer) {
                const uint8_t* was = desktop.At(x, y);
                const uint8_t* now = shown.At(x, y);
                wrong += now[0] != was[0] >> 1 || now[1] != was[1] >> 1 || now[2] != was[2] >> 1;
                ++looked;
            }
        }
    EXPECT_EQ(0, wrong) << "of " << looked;
    wt::TakeScreenshot(("monitors-overlay-" + wt::MonitorLayout()).c_str());
    wt::KeyPress(VK_ESCAPE);
    EXPECT_TRUE(session.WaitOverlayClosed());
}

TEST_F(TwoMonitorCapture, RectangleOnTheSecondMonitorAndAcrossTheGap)
{
    Start(ModeRectangle);
    const RECT& second = monitors[1];
    // Wholly on the second monitor, at negative coordinates, dragged up and to the left.
    const RECT inside = {second.left + 50, second.top + 40, second.left + 251, second.top + 141};
    ASSERT_NE(nullptr, session.OpenOverlay());
    ct::SettledDrag(inside.right - 1, inside.bottom - 1, inside.left, inside.top);
    ExpectFile(1, inside);

    // From the second monitor onto the primary, over part of the desktop that no monitor shows:
    // below the second monitor (left layout) or beside it (above layout).
    RECT across;
    if (wt::MonitorLayout() == "left")
        across = {second.right - 120, second.bottom - 60, 80, second.bottom + 41};
    else
        across = {20, second.bottom - 50, 140, 60};
    ASSERT_NE(nullptr, session.OpenOverlay());
    ct::SettledDrag(across.left, across.top, across.right - 1, across.bottom - 1);
    ExpectFile(2, across);
}

TEST_F(TwoMonitorCapture, WindowModeTakesAButtonOnTheSecondMonitor)
{
    const RECT& second = monitors[1];
    HWND button = nullptr;
    HWND dialog = ct::ShowDialogWindow(second.left + 120, second.top + 90, 300, 200, &button);
    ASSERT_NE(nullptr, button);
    Start(ModeWindow);
    RECT target;
    GetWindowRect(button, &target);
    ASSERT_NE(nullptr, session.OpenOverlay());
    ct::SettledMove((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    wt::PumpFor(300);
    ct::SettledClick((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    ExpectFile(1, target);
    DestroyWindow(dialog);
}

int32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return int32_t(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                   uint32_t(bytes[at + 3]) << 24);
}

// The letters typed while selecting on the second monitor reach the overlay there: 's' saves the
// next numbered file, 'c' copies, each with the second monitor's resolution.
TEST_F(TwoMonitorCapture, LetterTypedOnTheSecondMonitorRunsItsAction)
{
    const RECT& second = monitors[1];
    const RECT area = {second.left + 10, second.top + 10, second.left + 71, second.top + 41};
    for (const char* letter : {"s", "c"}) {
        SCOPED_TRACE(letter);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        // Default action None: only the typed letter acts.
        Start(ModeRectangle, 0, ActionNone);
        ASSERT_TRUE(wt::MouseMove(area.left + 5, area.top + 5));
        ASSERT_NE(nullptr, session.OpenOverlay());
        wt::TypeText(letter);
        wt::PumpFor(200);
        ct::SettledDrag(area.left, area.top, area.right - 1, area.bottom - 1);
        if (letter[0] == 's') {
            ExpectFile(1, area);
        } else {
            ASSERT_TRUE(session.WaitOverlayClosed());
            const std::vector<uint8_t> dib = acttest::WaitClipboardDib(10000);
            ASSERT_GE(dib.size(), 40u);
            EXPECT_EQ(area.right - area.left, Le32(dib, 4));
            EXPECT_EQ(area.bottom - area.top, Le32(dib, 8));
            int32_t horizontal = 0, vertical = 0;
            ExpectedResolution(second, &horizontal, &vertical);
            EXPECT_EQ(horizontal, Le32(dib, 24));
            EXPECT_EQ(vertical, Le32(dib, 28));
            EXPECT_FALSE(ct::FileExists(ct::SeriesFile(1)));
        }
        EXPECT_FALSE(session.MainWindowVisible());
        session.End();
    }
}

// The other letters on the second monitor: 'e' hands the editor a file, 'a' saves through the
// Save As dialog; each file holds the area with that monitor's resolution. ('p' needs the print
// spool, which the two-monitor runs do not have; the printed size's monitor is host-tested.)
TEST_F(TwoMonitorCapture, EditAndSaveAsLettersOnTheSecondMonitorWriteItsResolution)
{
    const RECT& second = monitors[1];
    const RECT area = {second.left + 12, second.top + 8, second.left + 75, second.top + 45};
    const std::string editor = acttest::InstallEditor("C:\\monitor-editor");
    ASSERT_FALSE(editor.empty());
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    const std::string handedOver = std::string(temp) + "Pictrove.BMP", saved = "C:\\capture-tests\\second.BMP";
    for (const char* letter : {"e", "a"}) {
        SCOPED_TRACE(letter);
        DeleteFileA(handedOver.c_str());
        DeleteFileA((editor + ".txt").c_str());
        // Default action None: only the typed letter acts; bitmaps for the editor.
        session.extraSettings = {{"EdtFmt", 0}};
        session.extraTexts = {{"EdtPrgPath", editor}};
        ASSERT_TRUE(session.Start(ModeRectangle, ActionNone, Color24, Row17Inch));
        desktop = ReadDesktop();
        ASSERT_TRUE(wt::MouseMove(area.left + 5, area.top + 5));
        ASSERT_NE(nullptr, session.OpenOverlay());
        wt::TypeText(letter);
        wt::PumpFor(200);
        ct::SettledDrag(area.left, area.top, area.right - 1, area.bottom - 1);
        ASSERT_TRUE(session.WaitOverlayClosed());
        if (letter[0] == 'e') {
            // The editor's record says it was started with the file: the file is complete.
            ASSERT_TRUE(wt::WaitFor([&] { return ct::FileExists(editor + ".txt"); }, 10000));
            ExpectFileShows(handedOver, area);
        } else {
            HWND dialog = acttest::WaitSaveDialog(session.app);
            ASSERT_NE(nullptr, dialog);
            acttest::TypeFileName(dialog, "C:\\capture-tests\\second");
            ASSERT_TRUE(wt::WaitFor([&] { return ct::FileExists(saved); }, 10000));
            wt::PumpFor(300);
            ExpectFileShows(saved, area);
            EXPECT_FALSE(ct::FileExists(handedOver));
        }
        EXPECT_FALSE(session.MainWindowVisible()) << "the action was done";
        session.End();
    }
    acttest::RemoveTree("C:\\monitor-editor");
}

// Inside the work area of the monitor: the test's own layout rectangle minus what Windows
// reserves there (its work area, read here).
bool InsideWorkAreaOf(const RECT& monitor, HWND window)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&monitor, MONITOR_DEFAULTTONULL), &info);
    RECT placed, common;
    GetWindowRect(window, &placed);
    return IntersectRect(&common, &placed, &info.rcWork) && EqualRect(&common, &placed);
}

// The page of the main window that has a control of this id.
HWND PageWith(HWND main, int id)
{
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, id))
            return child;
    return nullptr;
}

TEST_F(TwoMonitorCapture, MainWindowAndAdjustDialogOpenOnThePointersMonitor)
{
    // No action: after the capture the main window opens with it, where the pointer is.
    Start(ModeScreen, 0, ActionNone);
    for (const RECT& monitor : {monitors[1], monitors[0]}) {
        SCOPED_TRACE(Describe(monitor));
        ASSERT_TRUE(wt::MouseMove(monitor.left + 40, monitor.top + 40));
        CaptureAtOnce();
        ASSERT_TRUE(session.WaitOverlayClosed());
        ASSERT_TRUE(wt::WaitFor([&] { return session.MainWindowVisible(); }, 10000));
        wt::PumpFor(300);
        RECT placed;
        GetWindowRect(session.app.main, &placed);
        EXPECT_TRUE(InsideWorkAreaOf(monitor, session.app.main)) << Describe(placed);

        const int AdjustId = 1006;
        HWND page = PageWith(session.app.main, AdjustId);
        ASSERT_NE(nullptr, page);
        PostMessageA(page, WM_COMMAND, AdjustId, 0);
        HWND adjust = acttest::WaitDialogOtherThan(session.app, nullptr);
        ASSERT_NE(nullptr, adjust);
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(adjust) != 0; }, 5000));
        RECT dialog;
        GetWindowRect(adjust, &dialog);
        EXPECT_TRUE(InsideWorkAreaOf(monitor, adjust)) << Describe(dialog);
        // With the picture of that monitor: the whole of it, at its size.
        const int DimensionsId = 1059;
        const std::string size =
            std::to_string(monitor.right - monitor.left) + " x " + std::to_string(monitor.bottom - monitor.top);
        EXPECT_TRUE(wt::WaitFor([&] { return wt::TextOf(GetDlgItem(adjust, DimensionsId)) == size; }, 5000))
            << wt::TextOf(GetDlgItem(adjust, DimensionsId)) << ", not " << size;
        PostMessageA(adjust, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !IsWindow(adjust); }, 5000));
        // "Hide", as the user would, before the next capture.
        const int HideId = 1004;
        PostMessageA(session.app.main, WM_COMMAND, HideId, 0);
        ASSERT_TRUE(wt::WaitFor([&] { return !session.MainWindowVisible(); }, 5000));
        wt::PumpFor(300);
    }
}

TEST_F(TwoMonitorCapture, MessageOfAFailedSaveOpensOnThePointersMonitor)
{
    // A series folder without a base name: the Save fails with its message, and the main window
    // (hidden during the capture) opens after it.
    session.extraSettings = {{"OptAllMon", 0}};
    ASSERT_TRUE(session.Start(ModeScreen, ActionSave, Color24, Row17Inch));
    ASSERT_TRUE(session.Quit());   // it saves its settings as it ends: the path is written after
    wt::WriteString(HKEY_CURRENT_USER, wt::SettingsKey, "EdtTmpPath", "C:\\capture-tests\\");
    ASSERT_TRUE(wt::StartPictrove(&session.app));
    ASSERT_TRUE(wt::WaitFor([] { return wt::HotKeyTaken(0, VK_SNAPSHOT); }, 10000, 50));
    const RECT& second = monitors[1];
    ASSERT_TRUE(wt::MouseMove(second.left + 40, second.top + 40));
    CaptureAtOnce();
    ASSERT_TRUE(session.WaitOverlayClosed());
    HWND box = acttest::WaitDialogOtherThan(session.app, nullptr);
    ASSERT_NE(nullptr, box);
    RECT placed;
    GetWindowRect(box, &placed);
    EXPECT_TRUE(InsideWorkAreaOf(second, box)) << Describe(placed);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(wt::WaitFor([&] { return session.MainWindowVisible(); }, 10000));
    wt::PumpFor(300);
    EXPECT_TRUE(InsideWorkAreaOf(second, session.app.main));
}

}  // namespace
